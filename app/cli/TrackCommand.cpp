// SPDX-License-Identifier: GPL-3.0-or-later
// tavrel-cli track: steers the home station's antenna to the Moon through
// Hamlib's rotator daemon rotctld.

#include "CliCommands.h"
#include "CliSupport.h"
#include "StationOptions.h"

#include "AppState.h"
#include "RotctldSession.h"
#include "TrackingSettings.h"
#include "TrackingTarget.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

namespace
{

// Used in every usage message below and as the parser's command name.
const QString Command = QStringLiteral("track");
// Kept apart from ExitUsage so that a script can tell bad options from a rotator run that did not
// complete.
constexpr int ExitFailed = 1;      // --once: no connection, a refusal or no answer
constexpr int OnceLimitMs = 15000; // --once gives up after this

// Takes only ISO text that ends in 'Z'; text with an offset such as +01:00, or with no zone at
// all, is refused even when Qt can read it, so --at is always read as UTC.
std::optional<QDateTime> ParseInstant(const QString& text)
{
    QDateTime t = QDateTime::fromString(text, Qt::ISODate);
    if (!t.isValid() || !text.endsWith(u'Z'))
        return std::nullopt;
    return t.toUTC();
}

// Each line starts with the ISO UTC instant and two spaces; the flush makes each line appear at
// once when stdout goes to a pipe or file, where the C library buffers it.
void PrintLine(const QDateTime& utc, const QString& line)
{
    PrintOut(utc.toString(Qt::ISODate) + QStringLiteral("  ") + line + u'\n');
    std::fflush(stdout);
}

} // namespace

int RunTrackCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Sends the home station's Moon azimuth and elevation to Hamlib's rotator daemon "
        "rotctld (\"P az el\") once every interval when the change exceeds the dead band, and "
        "reads the position back (\"p\"). Below the minimum elevation the antenna goes to the "
        "park position. A connection that fails or drops is retried every 5 s. Runs until "
        "interrupted, for --duration seconds, or for one position with --once (exit code 1 "
        "when that fails)."));
    AddStationOptions(parser);
    parser.addOptions({
        {"rotctld", "The rotator daemon (required), e.g. 127.0.0.1:4533.", "HOST:PORT"},
        {"once", "Send one position, read it back and stop."},
        {"interval", "Seconds between positions (default 1).", "S"},
        {"dead-band", "Send a new position only when it moves more than this (default 0.1).",
         "DEG"},
        {"min-el", "Never point below this elevation (default 0).", "DEG"},
        {"park",
         "Where the antenna waits while the Moon is below --min-el (default: its present "
         "azimuth at --min-el).",
         "AZ,EL"},
        {"at", "Start the tracking clock at this UTC instant instead of now (rehearsals).",
         "YYYY-MM-DDTHH:MM:SSZ"},
        {"duration", "Stop after this many seconds.", "S"},
        {"ephemeris", "Moon from the precise ephemeris (default) or the library.",
         "library|precise"},
        {"dut1",
         "UT1-UTC in seconds, -1 to 1, for the precise Moon (default: key UT1-UTC of section "
         "[Time] in TavrelS.ini).",
         "S"},
    });
    if (!ParseArguments(parser, arguments, Command))
        return ExitUsage;

    const auto endpointText = RequiredValue(parser, "rotctld", Command);
    if (!endpointText)
        return ExitUsage;
    QString host, error;
    int port = 0;
    if (!ParseEndpoint(*endpointText, &host, &port, &error))
        return UsageError(Command, "--rotctld: " + error);

    TrackingOptions options;
    // Built from the parsed host and port, so the options hold the endpoint in one form whatever
    // spacing the user typed.
    options.Endpoint = QStringLiteral("%1:%2").arg(host).arg(port);
    if (parser.isSet("once"))
        options.RetryMs = -1; // one attempt
    if (parser.isSet("interval")) {
        const auto s = ParseNumber(parser.value("interval"), 0.1L, 3600, error);
        if (!s)
            return UsageError(Command, "--interval: " + error);
        // Rounds to the nearest millisecond: 0.1 s gives 100 ms and 2.5 s gives 2500 ms; the 3600
        // s ceiling keeps the result well inside an int.
        options.IntervalMs = int(*s * 1000 + 0.5L);
    }
    if (parser.isSet("dead-band")) {
        const auto d = ParseNumber(parser.value("dead-band"), 0, 180, error);
        if (!d)
            return UsageError(Command, "--dead-band: " + error);
        options.DeadBandDeg = double(*d);
    }
    if (parser.isSet("min-el")) {
        const auto e = ParseNumber(parser.value("min-el"), -90, 90, error);
        if (!e)
            return UsageError(Command, "--min-el: " + error);
        options.MinElevationDeg = double(*e);
    }
    if (parser.isSet("park")) {
        const QStringList parts = parser.value("park").split(u',');
        if (parts.size() != 2)
            return UsageError(
                Command, QStringLiteral("--park: '%1' is not AZ,EL").arg(parser.value("park")));
        // The azimuth range is wider than one turn, -360 to 720 degrees.
        const auto az = ParseNumber(parts[0].trimmed(), -360, 720, error);
        if (!az)
            return UsageError(Command, "--park: azimuth: " + error);
        const auto el = ParseNumber(parts[1].trimmed(), -90, 90, error);
        if (!el)
            return UsageError(Command, "--park: elevation: " + error);
        options.ParkAzimuthDeg = double(*az);
        options.ParkElevationDeg = double(*el);
    }
    std::optional<QDateTime> at;
    if (parser.isSet("at")) {
        at = ParseInstant(parser.value("at"));
        if (!at)
            return UsageError(
                Command,
                QStringLiteral("--at: '%1' is not YYYY-MM-DDTHH:MM:SSZ").arg(parser.value("at")));
    }
    // -1 means no time limit, in which case no stop timer is armed below.
    int durationMs = -1;
    if (parser.isSet("duration")) {
        const auto s = ParseNumber(parser.value("duration"), 0, 1e7L, error);
        if (!s)
            return UsageError(Command, "--duration: " + error);
        durationMs = int(*s * 1000);
    }

    AppState state;
    if (!PrepareState(state, parser, Command))
        return ExitUsage;
    TrackingStation station = HomeTrackingStation(state);
    if (parser.isSet("ephemeris")) {
        const auto e = NowEphemerisFromName(parser.value("ephemeris"));
        if (!e)
            return UsageError(Command, QStringLiteral("--ephemeris: '%1' is not library or precise")
                                           .arg(parser.value("ephemeris")));
        station.Ephemeris = *e;
    }
    if (parser.isSet("dut1")) {
        const auto dut1 = ParseNumber(parser.value("dut1"), -1, 1, error);
        if (!dut1)
            return UsageError(Command, "--dut1: " + error);
        station.Ut1MinusUtcS = double(*dut1);
    }

    // Started before the clock is built, so a --at clock begins at the given instant and then runs
    // on at real speed.
    QElapsedTimer elapsed;
    elapsed.start();
    // Left empty unless --at is given; wholeSeconds then falls back to the system's UTC.
    RotctldSession::UtcClock clock;
    if (at)
        clock = [start = *at, &elapsed] { return start.addMSecs(elapsed.elapsed()); };
    // The library takes whole seconds; so does the tracking clock.
    RotctldSession::UtcClock wholeSeconds = [clock] {
        QDateTime t = clock ? clock() : QDateTime::currentDateTimeUtc();
        return t.addMSecs(-t.time().msec());
    };

    // The Moon function takes a copy of station, so options changed after this point do not reach
    // the session.
    RotctldSession session(
        host, quint16(port), options,
        [station](const QDateTime& utc) { return MoonDirection(station, utc); }, wholeSeconds);
    const bool once = parser.isSet("once");
    int exitCode = ExitOk;
    QObject::connect(&session, &RotctldSession::logged, &PrintLine);
    // Only --once reacts to changes: a stopped link ends with exit code 1, and the first completed
    // set ends with 1 if it was refused or 0 if not.
    QObject::connect(&session, &RotctldSession::changed, [&] {
        if (!once)
            return;
        const TrackingStatus& s = session.Status();
        if (s.Link == LinkState::Stopped) {
            exitCode = ExitFailed;
            // exit(0) only leaves the event loop; the process's exit code is exitCode, returned
            // after exec().
            QCoreApplication::exit(0);
        } else if (s.CompletedSets > 0) {
            exitCode = s.LastRefusal ? ExitFailed : ExitOk;
            QCoreApplication::exit(0);
        }
    });
    // --once is always capped at 15 s; otherwise the cap is --duration, and without it the run
    // goes on until interrupted.
    const int limit = once ? OnceLimitMs : durationMs;
    if (limit >= 0)
        QTimer::singleShot(limit, [&] {
            if (once) {
                PrintLine(session.Now(),
                          QStringLiteral("No complete answer from rotctld within %1 s")
                              .arg(OnceLimitMs / 1000));
                exitCode = ExitFailed;
            }
            QCoreApplication::exit(0);
        });
    // Posted with no delay, so Start runs inside the event loop after every connection above is in
    // place.
    QTimer::singleShot(0, &session, &RotctldSession::Start);
    QCoreApplication::exec();
    return exitCode;
}
