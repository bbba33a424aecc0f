// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>

#include <functional>

#include "TrackingLoop.h"

// Runs a TrackingLoop over a TCP connection to rotctld, entirely through Qt's
// event loop: connecting, sending and waiting never block the thread, so the
// window stays live while a daemon is missing or slow.
class RotctldSession : public QObject
{
    Q_OBJECT
public:
    // The UTC instant to track for; the system clock unless a test or a
    // rehearsal sets another.
    using UtcClock = std::function<QDateTime()>;
    using MoonSource = std::function<SkyDirection(const QDateTime& utc)>;

    RotctldSession(QString host, quint16 port, TrackingOptions options, MoonSource moon,
                   UtcClock clock = {}, QObject* parent = nullptr);
    ~RotctldSession() override;

    void Start();
    void Stop();
    const TrackingStatus& Status() const { return loop_.Status(); }
    // The tracking clock's present instant.
    QDateTime Now() const { return clock_(); }

Q_SIGNALS:
    // Status() changed; each line of what happened comes with `logged`.
    void changed();
    void logged(const QDateTime& utc, const QString& line);

private:
    void Apply(const TrackingActions& actions);
    void Wake();
    void ReadLines();
    void Reschedule();
    qint64 Ms() const { return monotonic_.elapsed(); }

    QString host_;
    quint16 port_;
    TrackingLoop loop_;
    MoonSource moon_;
    UtcClock clock_;
    QTcpSocket socket_;
    QTimer timer_;
    QElapsedTimer monotonic_;
    bool closing_ = false;
};
