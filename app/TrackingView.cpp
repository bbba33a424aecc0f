// SPDX-License-Identifier: GPL-3.0-or-later
#include "TrackingView.h"

#include "ScaledLayoutWidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "AppState.h"
#include "Clock.h"
#include "ElidedLabelWidget.h"
#include "RotctldSession.h"
#include "TrackingPanelTexts.h"
#include "TrackingTarget.h"

TrackingView::TrackingView(AppState& state, QWidget* parent) : QFrame(parent), state_(state)
{
    setObjectName(QStringLiteral("TrackingView"));
    // Its parts scale with the main window like every other row, so that
    // their texts, whose font scales, keep fitting.
    setProperty(ScaledLayout::ScaleChildrenProperty, true);
    setToolTip(QStringLiteral("Steer the home antenna to the Moon through Hamlib's rotctld"));
    TrackButton = new QPushButton(QStringLiteral("Track"), this);
    TrackButton->setObjectName(QStringLiteral("TrackButton"));
    TrackButton->setCheckable(true);
    // One row: the switch; the daemon's address while tracking is off, the
    // antenna's read-back while it is on; the status, whole in its tool tip.
    TrackButton->setGeometry(0, 0, 46, 22);
    RotctldEdit = new QLineEdit(this);
    RotctldEdit->setObjectName(QStringLiteral("RotctldEdit"));
    // The address box and the antenna label share one place; TrackButtonToggled shows one and
    // hides the other.
    RotctldEdit->setGeometry(49, 0, 98, 22);
    RotctldEdit->setToolTip(QStringLiteral("rotctld's host and port"));
    QFont small = font();
    // Read-back and status use 80 % of the view's font, for example 10 pt becomes 8 pt.
    small.setPointSizeF(small.pointSizeF() * 0.8);
    AntennaLabel = new QLabel(this);
    AntennaLabel->setObjectName(QStringLiteral("AntennaLabel"));
    AntennaLabel->setGeometry(49, 0, 98, 22);
    AntennaLabel->setFont(small);
    AntennaLabel->setToolTip(QStringLiteral("Where rotctld says the antenna points"));
    AntennaLabel->hide();
    TrackStatusLabel = new ElidedLabel(this);
    TrackStatusLabel->setObjectName(QStringLiteral("TrackStatusLabel"));
    TrackStatusLabel->setGeometry(150, 0, 72, 22);
    TrackStatusLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    TrackStatusLabel->setFont(small);

    QStringList problems;
    // Settings are read once here; later address changes go through settings_ and
    // WriteTrackingEndpoint.
    settings_ = ReadTrackingSettings(&problems);
    RotctldEdit->setText(EndpointText(settings_.Host, settings_.Port));
    ShowStatus();
    // Read problems replace the status text set just before, while the tool tip keeps the status.
    if (!problems.isEmpty())
        TrackStatusLabel->setText(problems.join(u'\n'));

    connect(TrackButton, &QPushButton::toggled, this, &TrackingView::TrackButtonToggled);
}

TrackingView::~TrackingView()
{
    // The session is also a child of this view, but deleting it here stops it before the view's
    // own widgets are destroyed.
    StopSession();
}

void TrackingView::TrackButtonToggled(bool on)
{
    if (!on) {
        // StopSession nulls session_, so ShowStatus then shows the texts of a default
        // TrackingStatus.
        StopSession();
        RotctldEdit->setEnabled(true);
        RotctldEdit->show();
        AntennaLabel->hide();
        ShowStatus();
        return;
    }
    QString host, error;
    int port = 0;
    if (!ParseEndpoint(RotctldEdit->text(), &host, &port, &error)) {
        // Blocks toggled while unchecking, so this slot does not run again with on false and
        // replace the parse error with the idle status.
        const QSignalBlocker block(TrackButton);
        TrackButton->setChecked(false);
        TrackStatusLabel->setText(error);
        return;
    }
    settings_.Host = host;
    settings_.Port = port;
    QString saveError;
    // Saved before the session starts; a failed save does not stop tracking, it only adds a note
    // to the status below.
    const bool saved = WriteTrackingEndpoint(host, port, &saveError);

    TrackingOptions options;
    options.Endpoint = EndpointText(host, port);
    options.DeadBandDeg = settings_.DeadBandDeg;
    options.MinElevationDeg = settings_.MinElevationDeg;
    // Both lambdas capture this; the view is the session's parent and deletes it in StopSession,
    // from the off toggle and the destructor, so the session does not outlive it.
    session_ = new RotctldSession(
        host, quint16(port), options,
        [this](const QDateTime& utc) { return HomeMoonDirectionKeepingLiveContext(state_, utc); },
        [this] {
            // The live display's clock, to the whole second the library takes.
            const DecodedDateTime t = DecodeDateTime(CurrentUtc(state_));
            return QDateTime(QDate(t.Year, t.Month, t.Day), QTime(t.Hour, t.Minute, t.Second),
                             Qt::UTC);
        },
        this);
    // From here every status change of the session refreshes the three texts.
    connect(session_, &RotctldSession::changed, this, &TrackingView::ShowStatus);
    RotctldEdit->setEnabled(false);
    RotctldEdit->hide();
    AntennaLabel->show();
    session_->Start();
    // Appended after Start, so the note follows whatever status Start left in the label.
    if (!saved)
        TrackStatusLabel->setText(TrackStatusLabel->text() +
                                  QStringLiteral("\nSettings not saved: ") + saveError);
}

void TrackingView::StopSession()
{
    delete session_;
    session_ = nullptr;
}

void TrackingView::ShowStatus()
{
    // Without a session, as after stopping or before the first start, a default status is shown.
    const TrackingPanelTexts t = PanelTexts(session_ ? session_->Status() : TrackingStatus{});
    TrackStatusLabel->setText(t.Status);
    // The whole status, and the Moon being followed, when the line is too short.
    TrackStatusLabel->setToolTip(t.Moon.isEmpty() ? t.Status : t.Status + u'\n' + t.Moon);
    // Written even while the label is hidden, so it holds the latest read-back whenever it is
    // shown.
    AntennaLabel->setText(t.Antenna);
}
