// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

#include "TrackingTarget.h"

// How the antenna follows the Moon.
struct TrackingOptions {
    QString Endpoint = QStringLiteral("127.0.0.1:4533"); // host:port, for messages
    int IntervalMs = 1000;                               // one position a second
    double DeadBandDeg = 0.1;               // a new position only when it moves more than this
    double MinElevationDeg = 0.0;           // never point lower; park instead
    std::optional<double> ParkAzimuthDeg;   // none: wherever the antenna points now
    std::optional<double> ParkElevationDeg; // none: MinElevationDeg
    int RetryMs = 5000;        // after a failed or dropped connection; negative: stop instead
    int ReplyTimeoutMs = 5000; // a daemon silent this long counts as gone
};

enum class LinkState { Stopped, Connecting, Connected, WaitingToRetry };

// What the operator is shown.
struct TrackingStatus {
    LinkState Link = LinkState::Stopped;
    QString Message;                       // the latest thing that happened
    std::optional<SkyDirection> Moon;      // at the last tick
    std::optional<SkyDirection> Commanded; // last position rotctld accepted
    std::optional<SkyDirection> Antenna;   // last position rotctld read back
    bool Parked = false;                   // the accepted position is the park position
    std::optional<int> LastRefusal;        // RPRT code of the last refused command
    int CompletedSets = 0; // cycles whose position command and read-back were both answered
};

// What the connection must do after an event. Log holds one line per thing
// that happened, in order.
struct TrackingActions {
    bool Connect = false;
    bool Close = false;
    QByteArray Send;
    QStringList Log;
};

// The tracking state machine. It owns no socket and no clock: the caller feeds
// it the time (milliseconds on a monotonic clock), the Moon's direction and
// what the connection reports, and carries out the actions it returns.
class TrackingLoop
{
public:
    explicit TrackingLoop(TrackingOptions options);

    TrackingActions Start(qint64 nowMs);
    TrackingActions Stop();
    // Due at NextWakeMs(): sends the next position, retries, or gives up on a
    // silent daemon.
    TrackingActions Tick(qint64 nowMs, const SkyDirection& moon);
    TrackingActions Connected(qint64 nowMs);
    TrackingActions ConnectFailed(qint64 nowMs, const QString& reason);
    TrackingActions Dropped(qint64 nowMs, const QString& reason);
    // One line from rotctld, without its line end.
    TrackingActions Received(qint64 nowMs, const QByteArray& line);

    // When Tick is due next; -1 when stopped.
    qint64 NextWakeMs() const;
    const TrackingStatus& Status() const { return status_; }
    const TrackingOptions& Options() const { return options_; }

private:
    enum class Expect { SetReply, Azimuth, Elevation };
    struct Pending {
        Expect What;
        SkyDirection Position; // the position sent, for SetReply
        bool Park = false;
    };

    TrackingActions Cycle(qint64 nowMs, const SkyDirection& moon);
    TrackingActions Lost(qint64 nowMs, const QString& message);
    void Note(TrackingActions& actions, const QString& message);

    TrackingOptions options_;
    TrackingStatus status_;
    std::deque<Pending> pending_;
    qint64 pendingSinceMs_ = 0;
    qint64 nextCycleMs_ = 0;
    qint64 connectStartedMs_ = 0;
    qint64 retryAtMs_ = 0;
    double readAzimuth_ = 0;
    bool cycleHadSet_ = false;
};

// The larger of the azimuth change (the short way round) and the elevation change.
double DirectionChange(const SkyDirection& a, const SkyDirection& b);
