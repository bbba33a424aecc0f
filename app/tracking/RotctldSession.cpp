// SPDX-License-Identifier: GPL-3.0-or-later
#include "RotctldSession.h"

#include <algorithm>

RotctldSession::RotctldSession(QString host, quint16 port, TrackingOptions options, MoonSource moon,
                               UtcClock clock, QObject* parent)
    : QObject(parent), host_(std::move(host)), port_(port), loop_(std::move(options)),
      moon_(std::move(moon)), clock_(std::move(clock))
{
    // An empty clock falls back to the system's UTC time, so clock_ can be called unchecked
    // afterwards.
    if (!clock_)
        clock_ = [] { return QDateTime::currentDateTimeUtc(); };
    // Ms() counts from here; every time the loop is given is relative to this start.
    monotonic_.start();
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &RotctldSession::Wake);
    connect(&socket_, &QTcpSocket::connected, this, [this] { Apply(loop_.Connected(Ms())); });
    connect(&socket_, &QTcpSocket::readyRead, this, &RotctldSession::ReadLines);
    // An error or disconnect while closing_ is set comes from the session's own abort and is not
    // fed to the loop as a drop.
    connect(&socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (!closing_)
            Apply(loop_.Dropped(Ms(), socket_.errorString()));
    });
    connect(&socket_, &QTcpSocket::disconnected, this, [this] {
        if (!closing_)
            Apply(loop_.Dropped(Ms(), QStringLiteral("closed by rotctld")));
    });
}

RotctldSession::~RotctldSession()
{
    closing_ = true;
    socket_.abort();
}

void RotctldSession::Start()
{
    Apply(loop_.Start(Ms()));
}

void RotctldSession::Stop()
{
    Apply(loop_.Stop());
}

void RotctldSession::Wake()
{
    const QDateTime now = clock_();
    Apply(loop_.Tick(Ms(), moon_(now)));
}

void RotctldSession::ReadLines()
{
    // Stops as soon as the loop's actions have closed the socket, so no buffered line is fed after
    // a drop or a stop.
    while (socket_.canReadLine()) {
        const QByteArray line = socket_.readLine();
        Apply(loop_.Received(Ms(), line));
        if (socket_.state() != QAbstractSocket::ConnectedState)
            return;
    }
}

void RotctldSession::Apply(const TrackingActions& actions)
{
    if (actions.Close) {
        // Our own close is not a drop to report.
        closing_ = true;
        socket_.abort();
        closing_ = false;
    }
    if (actions.Connect) {
        // Queued, so that a failure the socket reports at once arrives after
        // this step's log lines, as a new event.
        QTimer::singleShot(0, this, [this] {
            // A Stop or a drop between queueing and running leaves the link no longer Connecting,
            // and the stale connect is skipped.
            if (loop_.Status().Link != LinkState::Connecting)
                return;
            // Aborting first resets any leftover socket; closing_ keeps that abort from being
            // reported as a drop.
            closing_ = true;
            socket_.abort();
            closing_ = false;
            socket_.connectToHost(host_, port_);
        });
    }
    // Nothing is written unless the socket is connected.
    if (!actions.Send.isEmpty() && socket_.state() == QAbstractSocket::ConnectedState)
        socket_.write(actions.Send);
    const QDateTime now = clock_();
    for (const QString& line : actions.Log)
        Q_EMIT logged(now, line);
    // Every event reschedules the single-shot timer, since any action can change when the loop is
    // next due.
    Reschedule();
    Q_EMIT changed();
}

void RotctldSession::Reschedule()
{
    const qint64 due = loop_.NextWakeMs();
    if (due < 0) {
        timer_.stop();
        return;
    }
    // The delay is clamped to between zero and one day, so an overdue wake fires at once and the
    // conversion to int cannot overflow.
    timer_.start(int(std::clamp<qint64>(due - Ms(), 0, 24 * 3600 * 1000)));
}
