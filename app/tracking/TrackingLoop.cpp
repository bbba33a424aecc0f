// SPDX-License-Identifier: GPL-3.0-or-later
#include "TrackingLoop.h"

#include <algorithm>
#include <cmath>

#include "RotctldProtocol.h"

namespace
{

// Two decimals and a degree sign: 5.0 gives "5.00°".
QString Degrees(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral("\u00b0");
}

QString DirectionText(const SkyDirection& d)
{
    return QStringLiteral("az %1 el %2").arg(Degrees(d.AzimuthDeg), Degrees(d.ElevationDeg));
}

// Seconds to four significant digits: 5000 gives "5 s", 1500 gives "1.5 s".
QString SecondsText(int ms)
{
    return QString::number(ms / 1000.0, 'g', 4) + QStringLiteral(" s");
}

} // namespace

// The azimuth difference is folded onto 0..180: 350 and 10 give fmod(340, 360) = 340, then 360 -
// 340 = 20. Taking the larger of that and the elevation difference lets either axis alone exceed
// the dead band.
double DirectionChange(const SkyDirection& a, const SkyDirection& b)
{
    double az = std::fmod(std::fabs(a.AzimuthDeg - b.AzimuthDeg), 360.0);
    if (az > 180.0)
        az = 360.0 - az;
    return std::max(az, std::fabs(a.ElevationDeg - b.ElevationDeg));
}

TrackingLoop::TrackingLoop(TrackingOptions options) : options_(std::move(options)) {}

// Message always holds the latest line logged through here; lines appended straight to Log leave
// it unchanged.
void TrackingLoop::Note(TrackingActions& actions, const QString& message)
{
    status_.Message = message;
    actions.Log.append(message);
}

// Ignored unless stopped, so a second Start while running does nothing; otherwise the whole status
// is reset, clearing the previous session's positions, refusal and count.
TrackingActions TrackingLoop::Start(qint64 nowMs)
{
    TrackingActions out;
    if (status_.Link != LinkState::Stopped)
        return out;
    status_ = TrackingStatus{};
    status_.Link = LinkState::Connecting;
    connectStartedMs_ = nowMs;
    out.Connect = true;
    Note(out, QStringLiteral("Connecting to rotctld at %1").arg(options_.Endpoint));
    return out;
}

// Pending answers are forgotten and the socket is to be closed; a stopped loop ignores ticks and
// lines until Start.
TrackingActions TrackingLoop::Stop()
{
    TrackingActions out;
    if (status_.Link == LinkState::Stopped)
        return out;
    status_.Link = LinkState::Stopped;
    pending_.clear();
    out.Close = true;
    Note(out, QStringLiteral("Tracking stopped"));
    return out;
}

// Only a connect the loop asked for counts; setting nextCycleMs_ to now makes the first cycle due
// at once.
TrackingActions TrackingLoop::Connected(qint64 nowMs)
{
    TrackingActions out;
    if (status_.Link != LinkState::Connecting)
        return out;
    status_.Link = LinkState::Connected;
    // A new connection may lead to a rotator moved meanwhile: send afresh.
    status_.Commanded.reset();
    status_.Parked = false;
    pending_.clear();
    nextCycleMs_ = nowMs;
    Note(out, QStringLiteral("Connected to rotctld at %1").arg(options_.Endpoint));
    return out;
}

// Shared end of a failed connect, a drop and a silent daemon: it always closes, then either stops
// (negative RetryMs) or waits; a loss at 10000 ms with RetryMs 5000 retries at 15000.
TrackingActions TrackingLoop::Lost(qint64 nowMs, const QString& message)
{
    TrackingActions out;
    pending_.clear();
    out.Close = true;
    if (options_.RetryMs < 0) {
        status_.Link = LinkState::Stopped;
        Note(out, message);
        return out;
    }
    status_.Link = LinkState::WaitingToRetry;
    retryAtMs_ = nowMs + options_.RetryMs;
    Note(out, message + QStringLiteral("; retrying in ") + SecondsText(options_.RetryMs));
    return out;
}

// Outside Connecting a failure report changes nothing.
TrackingActions TrackingLoop::ConnectFailed(qint64 nowMs, const QString& reason)
{
    if (status_.Link != LinkState::Connecting)
        return {};
    return Lost(
        nowMs, QStringLiteral("No connection to rotctld at %1: %2").arg(options_.Endpoint, reason));
}

// A drop while connecting counts as a failed connect; in Stopped or WaitingToRetry it is ignored,
// which absorbs the socket events that follow the loop's own close.
TrackingActions TrackingLoop::Dropped(qint64 nowMs, const QString& reason)
{
    if (status_.Link == LinkState::Connecting)
        return ConnectFailed(nowMs, reason);
    if (status_.Link != LinkState::Connected)
        return {};
    return Lost(
        nowMs,
        QStringLiteral("Connection to rotctld at %1 lost: %2").arg(options_.Endpoint, reason));
}

// The next Tick falls at the connect deadline, the retry time, the next cycle, or the reply
// deadline, depending on the link.
qint64 TrackingLoop::NextWakeMs() const
{
    switch (status_.Link) {
    case LinkState::Stopped:
        return -1;
    case LinkState::Connecting:
        return connectStartedMs_ + options_.ReplyTimeoutMs;
    case LinkState::WaitingToRetry:
        return retryAtMs_;
    case LinkState::Connected:
        // While answers are awaited the only thing due is giving up on them.
        return pending_.empty() ? nextCycleMs_ : pendingSinceMs_ + options_.ReplyTimeoutMs;
    }
    return -1;
}

// The Moon is recorded on every tick in any state, so the panel shows it even while stopped or
// disconnected.
TrackingActions TrackingLoop::Tick(qint64 nowMs, const SkyDirection& moon)
{
    status_.Moon = moon;
    switch (status_.Link) {
    case LinkState::Stopped:
        return {};
    case LinkState::Connecting:
        // The connect timeout reuses ReplyTimeoutMs: with 5000, a connect started at 1000 fails on
        // a tick at 6000 or later.
        if (nowMs - connectStartedMs_ < options_.ReplyTimeoutMs)
            return {};
        return ConnectFailed(nowMs, QStringLiteral("no answer within ") +
                                        SecondsText(options_.ReplyTimeoutMs));
    // Switches back to Connecting and restarts the connect timer; the session carries out the
    // actual connect.
    case LinkState::WaitingToRetry: {
        if (nowMs < retryAtMs_)
            return {};
        TrackingActions out;
        status_.Link = LinkState::Connecting;
        connectStartedMs_ = nowMs;
        out.Connect = true;
        Note(out, QStringLiteral("Retrying rotctld at %1").arg(options_.Endpoint));
        return out;
    }
    case LinkState::Connected:
        if (!pending_.empty()) {
            // Answers awaited for ReplyTimeoutMs or longer count as a lost daemon.
            if (nowMs - pendingSinceMs_ >= options_.ReplyTimeoutMs)
                return Lost(nowMs,
                            QStringLiteral("rotctld at %1 gave no answer within %2")
                                .arg(options_.Endpoint, SecondsText(options_.ReplyTimeoutMs)));
            return {}; // a slow daemon: no new command until it has answered
        }
        if (nowMs < nextCycleMs_)
            return {};
        return Cycle(nowMs, moon);
    }
    return {};
}

// The next cycle and the reply timer are set before deciding what to send, so a cycle that only
// reads still times out.
TrackingActions TrackingLoop::Cycle(qint64 nowMs, const SkyDirection& moon)
{
    TrackingActions out;
    nextCycleMs_ = nowMs + options_.IntervalMs;
    pendingSinceMs_ = nowMs;
    cycleHadSet_ = false;

    std::optional<SkyDirection> wanted;
    bool park = false;
    // Below MinElevationDeg the antenna parks: at the configured azimuth if there is one, else
    // where the last accepted park put it, else at the read-back azimuth with the park elevation.
    if (moon.ElevationDeg >= options_.MinElevationDeg) {
        wanted = moon;
    } else {
        park = true;
        const double parkEl = options_.ParkElevationDeg.value_or(options_.MinElevationDeg);
        if (options_.ParkAzimuthDeg)
            wanted = SkyDirection{*options_.ParkAzimuthDeg, parkEl};
        else if (status_.Parked && status_.Commanded)
            wanted = status_.Commanded; // stay where the last park put it
        else if (status_.Antenna)
            wanted = SkyDirection{status_.Antenna->AzimuthDeg, parkEl};
        // else: the present azimuth is not known yet; this cycle only reads it.
    }

    // A set command goes out when nothing is accepted yet on this connection, when switching
    // between tracking and parking, or when the target moved beyond the dead band; a 0.05° move
    // with DeadBandDeg 0.1 sends only the read.
    if (wanted && (!status_.Commanded || status_.Parked != park ||
                   DirectionChange(*wanted, *status_.Commanded) > options_.DeadBandDeg)) {
        out.Send += SetPositionCommand(wanted->AzimuthDeg, wanted->ElevationDeg);
        pending_.push_back({Expect::SetReply, *wanted, park});
        cycleHadSet_ = true;
        const QString why = park ? QStringLiteral("Moon %1 below %2: park at %3")
                                       .arg(DirectionText(moon), Degrees(options_.MinElevationDeg),
                                            DirectionText(*wanted))
                                 : QStringLiteral("Moon %1").arg(DirectionText(moon));
        out.Log.append(why + QStringLiteral(": sending ") +
                       QString::fromLatin1(
                           SetPositionCommand(wanted->AzimuthDeg, wanted->ElevationDeg).trimmed()));
    }
    // Every cycle ends with a read-back, queued after any set reply in the order the daemon
    // answers.
    out.Send += GetPositionCommand();
    pending_.push_back({Expect::Azimuth, {}, false});
    return out;
}

// Lines are matched to pending_ strictly in the order the commands were queued.
TrackingActions TrackingLoop::Received(qint64 nowMs, const QByteArray& raw)
{
    TrackingActions out;
    const QByteArray line = raw.trimmed();
    // Lines arriving while not connected, or empty after trimming, are dropped.
    if (status_.Link != LinkState::Connected || line.isEmpty())
        return out;
    if (pending_.empty()) {
        out.Log.append(QStringLiteral("Ignored an unasked line from rotctld: ") +
                       QString::fromLatin1(line));
        return out;
    }
    const Pending expected = pending_.front();
    pending_.pop_front();
    const std::optional<int> code = ReportCode(line);
    // The third placeholder is left open for each case to name what was expected.
    const QString unexpected = QStringLiteral("rotctld at %1 answered '%2', not %3")
                                   .arg(options_.Endpoint, QString::fromLatin1(line.left(60)));

    switch (expected.What) {
    case Expect::SetReply: {
        if (!code)
            return Lost(nowMs, unexpected.arg(QStringLiteral("RPRT")));
        const QString sent = QString::fromLatin1(
            SetPositionCommand(expected.Position.AzimuthDeg, expected.Position.ElevationDeg)
                .trimmed());
        // Only an accepted command updates Commanded, so the dead band compares against what the
        // rotator took.
        if (*code == 0) {
            status_.Commanded = expected.Position;
            status_.Parked = expected.Park;
            status_.LastRefusal.reset();
            Note(out, QStringLiteral("%1 %2: ").arg(expected.Park ? QStringLiteral("Parking")
                                                                  : QStringLiteral("Tracking"),
                                                    DirectionText(expected.Position)) +
                          ReportText(0));
        } else {
            // Left uncommanded, so the next cycle tries again.
            status_.LastRefusal = *code;
            Note(out, QStringLiteral("rotctld refused %1: %2").arg(sent, ReportText(*code)));
        }
        break;
    }
    case Expect::Azimuth: {
        // An RPRT in place of a number means the read failed, and no elevation line follows; the
        // cycle's set still counts as completed because both commands were answered.
        if (code) {
            Note(out, QStringLiteral("rotctld could not read the position: ") + ReportText(*code));
            if (cycleHadSet_)
                ++status_.CompletedSets;
            break;
        }
        const std::optional<double> az = PositionValue(line);
        if (!az)
            return Lost(nowMs, unexpected.arg(QStringLiteral("an azimuth")));
        readAzimuth_ = *az;
        // Pushed to the front so that the very next line is matched as the elevation.
        pending_.push_front({Expect::Elevation, {}, false});
        break;
    }
    case Expect::Elevation: {
        const std::optional<double> el = PositionValue(line);
        if (!el)
            return Lost(nowMs, unexpected.arg(QStringLiteral("an elevation")));
        // The antenna position is stored only once both lines have parsed.
        status_.Antenna = SkyDirection{readAzimuth_, *el};
        out.Log.append(QStringLiteral("Antenna at ") + DirectionText(*status_.Antenna));
        if (cycleHadSet_)
            ++status_.CompletedSets;
        break;
    }
    }
    return out;
}
