// SPDX-License-Identifier: GPL-3.0-or-later
// tavrel-cli now: the operator's figures of one moment for the home and the
// Dx station, from the precise Moon (default) or the library.

#include "CliCommands.h"
#include "CliSupport.h"
#include "StationOptions.h"

#include "AppState.h"
#include "FormatFixed.h"
#include "NowFigures.h"
#include "SettingsFile.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>

namespace
{

// The subcommand's name, used as the prefix of every usage error and help hint below.
const QString Command = QStringLiteral("now");

// Turns the --at text into seconds since the Unix epoch, read as UTC. The trailing Z is optional,
// and fields of another width or a fractional second fail the pattern. For example,
// 1970-01-02T00:00:00 gives 86400.
std::optional<int64_t> ParseAt(const QString& text, QString& error)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})Z?$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch()) {
        error = QStringLiteral("'%1' is not an instant of the form YYYY-MM-DDTHH:MM:SSZ").arg(text);
        return std::nullopt;
    }
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // QDate refuses dates such as 2023-02-30, and QTime refuses 24:00:00 and second 60, so both
    // give the calendar error.
    if (!date.isValid() || !time.isValid()) {
        error = QStringLiteral("'%1' is not a date and time of the calendar").arg(text);
        return std::nullopt;
    }
    return QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
}

// An instant that is absent, such as a moonrise not found, becomes null instead of a time.
QJsonValue JsonTime(const std::optional<int64_t>& t)
{
    return t ? QJsonValue(NowIsoUtc(*t)) : QJsonValue(QJsonValue::Null);
}

// The request values are written as they are, while every computed figure goes through JsonNumber,
// so a non-finite figure becomes null. Refraction is written as the number 0 or 1, not as a
// boolean.
QJsonObject FiguresJson(const NowRequest& q, const NowFigures& f)
{
    return QJsonObject{
        {"utc", NowIsoUtc(q.UtcSeconds)},
        {"ephemeris", NowEphemerisName(q.Ephemeris)},
        {"frequency_mhz", q.FrequencyMHz},
        {"refraction", q.Refraction ? 1 : 0},
        {"dut1_s", q.Ut1MinusUtcS},
        {"home_az", JsonNumber(f.HomeAzimuthDeg)},
        {"home_el", JsonNumber(f.HomeElevationDeg)},
        {"dx_az", JsonNumber(f.DxAzimuthDeg)},
        {"dx_el", JsonNumber(f.DxElevationDeg)},
        {"home_doppler_hz", JsonNumber(f.HomeDopplerHz)},
        {"dx_doppler_hz", JsonNumber(f.DxDopplerHz)},
        {"path_doppler_hz", JsonNumber(f.PathDopplerHz)},
        {"echo_delay_s", JsonNumber(f.EchoDelayS)},
        {"distance_km", JsonNumber(f.DistanceKm)},
        {"db", JsonNumber(f.PathLossDb)},
        {"sun_moon_deg", JsonNumber(f.SunMoonDeg)},
        {"home_moonrise", JsonTime(f.HomeMoonrise)},
        {"home_moonset", JsonTime(f.HomeMoonset)},
        {"dx_moonrise", JsonTime(f.DxMoonrise)},
        {"dx_moonset", JsonTime(f.DxMoonset)},
    };
}

// An absent rise or set reads "none within 48 h". Otherwise the line shows the UTC instant and the
// clock time at the station's own UTC offset.
QString TimeText(const std::optional<int64_t>& t, double offsetH)
{
    if (!t)
        return QStringLiteral("none within 48 h");
    return QStringLiteral("%1  (local %2)").arg(NowIsoUtc(*t), NowClockText(*t, offsetH));
}

QString FiguresText(const NowRequest& q, const NowFigures& f)
{
    // Every figure is right-aligned in 12 characters, each with its own number of decimals; for
    // example, distance has none and Doppler has one.
    auto n = [](double v, int decimals) { return FormatFixed(v, 12, decimals); };
    QString out;
    out +=
        QStringLiteral("Now %1  ephemeris %2  %3 MHz  refraction %4  UT1-UTC %5 s\n")
            .arg(NowIsoUtc(q.UtcSeconds), NowEphemerisName(q.Ephemeris), n(q.FrequencyMHz, 1),
                 q.Refraction ? QStringLiteral("on") : QStringLiteral("off"), n(q.Ut1MinusUtcS, 3));
    out += QStringLiteral("Home Moon     az %1°  el %2°\n")
               .arg(n(f.HomeAzimuthDeg, 3), n(f.HomeElevationDeg, 3));
    out += QStringLiteral("Dx Moon       az %1°  el %2°\n")
               .arg(n(f.DxAzimuthDeg, 3), n(f.DxElevationDeg, 3));
    out += QStringLiteral("Doppler       home echo %1 Hz  Dx echo %2 Hz  Dx to home %3 Hz\n")
               .arg(n(f.HomeDopplerHz, 1), n(f.DxDopplerHz, 1), n(f.PathDopplerHz, 1));
    out += QStringLiteral("Echo delay    %1 s\n").arg(n(f.EchoDelayS, 3));
    out += QStringLiteral("Distance      %1 km\n").arg(n(f.DistanceKm, 0));
    out += QStringLiteral("Path loss     %1 dB\n").arg(n(f.PathLossDb, 2));
    out += QStringLiteral("Sun-Moon      %1°\n").arg(n(f.SunMoonDeg, 2));
    out += QStringLiteral("Home moonrise %1\n").arg(TimeText(f.HomeMoonrise, q.Home.UtcOffsetH));
    out += QStringLiteral("Home moonset  %1\n").arg(TimeText(f.HomeMoonset, q.Home.UtcOffsetH));
    out += QStringLiteral("Dx moonrise   %1\n").arg(TimeText(f.DxMoonrise, q.Dx.UtcOffsetH));
    out += QStringLiteral("Dx moonset    %1\n").arg(TimeText(f.DxMoonset, q.Dx.UtcOffsetH));
    return out;
}

} // namespace

int RunNowCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    // The description also serves as the --help text, so the defaults it states are the ones the
    // user sees.
    parser.setApplicationDescription(QStringLiteral(
        "The figures of one moment: Moon azimuth and elevation at the home and the Dx station, "
        "own-echo Doppler at both, the Dx-to-home echo Doppler, echo delay, distance, path "
        "loss, Sun-Moon separation and the next moonrise and moonset at each station.\n"
        "Stations and band come from Tavrel.DAT in the current directory; --home and --dx "
        "replace them and are written LAT,LON,HEIGHT: decimal degrees, north and east "
        "positive, and metres above sea level, e.g. --home 52.1,5.1,10 --dx -33.9,18.4,0.\n"
        "Without a band the figures are at 10368 MHz; the 10.4 GHz band is taken as 10368 MHz."));
    parser.addOptions({
        {"home",
         "Home station: latitude and longitude in decimal degrees (north and east positive) "
         "and height in metres, e.g. 52.1,5.1,10.",
         "LAT,LON,HEIGHT"},
        {"dx", "Dx station, written as --home, e.g. -33.9,18.4,0.", "LAT,LON,HEIGHT"},
        {"band",
         "Band by its frequency in GHz: 0.432, 1.3, 2.3, 3.4, 5.7, 10.4, 24, 47, 78 or 122.",
         "GHZ"},
        {"at",
         "The instant, UTC; the Z may be left out (default: now, at second 0 unless "
         "--second).",
         "YYYY-MM-DDTHH:MM:SSZ"},
        {"second", "Second of the present minute when --at is not given (default 0).", "S"},
        {"refraction", "Elevations with (1) or without (0) refraction (default: the set-up file).",
         "0|1"},
        {"ephemeris", "Moon from the precise ephemeris (default) or the library.",
         "library|precise"},
        {"dut1",
         "UT1-UTC in seconds, -1 to 1 (default: key UT1-UTC of section [Time] in TavrelS.ini, "
         "else 0).",
         "S"},
        {"frequency", "Frequency of the Doppler figures, MHz (default: the band's).", "MHZ"},
        {"json", "Write JSON instead of text."},
    });
    // The chart reports' other options, known so that they can be refused by name.
    for (const char* name : {"date", "sun", "all-samples", "station-a-only"}) {
        // The chart options are registered hidden, so the parser accepts them and the check below
        // can refuse each one by name instead of giving an unknown-option error. Only date takes a
        // value; the others are flags.
        QCommandLineOption o(QString::fromLatin1(name));
        if (QLatin1String(name) == QLatin1String("date"))
            o.setValueName(QStringLiteral("YYYY-MM-DD"));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
    if (!ParseArguments(parser, arguments, Command))
        return ExitUsage;
    // This runs right after parsing and before any settings are read, so a chart option fails even
    // when everything else is valid.
    for (const char* unused : {"date", "sun", "all-samples", "station-a-only"})
        if (parser.isSet(unused))
            return UsageError(Command, QStringLiteral("--%1 is not used by now; give the instant "
                                                      "with --at")
                                           .arg(QLatin1String(unused)));
    // --second only picks a second of the present minute, so it has no meaning next to a full
    // instant.
    if (parser.isSet("at") && parser.isSet("second"))
        return UsageError(Command, QStringLiteral("--second and --at exclude each other"));

    AppState s;
    // The state prepared here supplies the live second, band, refraction flag, stations and
    // offsets read below. A false result ends the command with the usage code.
    if (!PrepareState(s, parser, Command))
        return ExitUsage;

    NowRequest q;
    QString error;
    if (parser.isSet("at")) {
        // --at is parsed only after the state is prepared, so a state failure is reported before a
        // bad instant.
        const auto at = ParseAt(parser.value("at"), error);
        if (!at)
            return UsageError(Command, "--at: " + error);
        q.UtcSeconds = *at;
    } else {
        // Without --at, the instant is the start of the present minute plus s.LiveSecond. For
        // example, a clock at 1000000 seconds has 40 past the minute, giving 999960 plus
        // LiveSecond.
        const int64_t now = QDateTime::currentSecsSinceEpoch();
        q.UtcSeconds = now - now % 60 + s.LiveSecond;
    }
    // Unless --ephemeris is given, the NowRequest default stays. Any name that
    // NowEphemerisFromName does not map is refused.
    if (parser.isSet("ephemeris")) {
        const auto e = NowEphemerisFromName(parser.value("ephemeris"));
        if (!e)
            return UsageError(Command, QStringLiteral("--ephemeris: '%1' is not library or precise")
                                           .arg(parser.value("ephemeris")));
        q.Ephemeris = *e;
    }
    // An explicit --dut1 within -1 to 1 takes precedence over the settings file. Otherwise the
    // setting is read, and when it is flagged invalid a warning goes to stderr but the command
    // carries on with the value returned.
    if (parser.isSet("dut1")) {
        const auto dut1 = ParseNumber(parser.value("dut1"), -1, 1, error);
        if (!dut1)
            return UsageError(Command, "--dut1: " + error);
        q.Ut1MinusUtcS = static_cast<double>(*dut1);
    } else {
        bool invalid = false;
        q.Ut1MinusUtcS = ReadUt1MinusUtcSetting(&invalid);
        if (invalid)
            std::fputs("tavrel-cli now: TavrelS.ini: UT1-UTC is not a number within -1..1 s; "
                       "0 is used\n",
                       stderr);
    }
    // A band of 0 or less means none is set, so 10368 MHz is used; a positive band goes through
    // NowFrequencyMHz. --frequency then overrides either one with any value from 0 to 10 million
    // MHz.
    q.FrequencyMHz = s.FrequencyMHz > 0 ? NowFrequencyMHz(s.FrequencyMHz) : 10368.0;
    if (parser.isSet("frequency")) {
        const auto mhz = ParseNumber(parser.value("frequency"), 0, 1e7L, error);
        if (!mhz)
            return UsageError(Command, "--frequency: " + error);
        q.FrequencyMHz = static_cast<double>(*mhz);
    }
    // Only a flag of exactly 1 turns refraction on; every other value means off.
    q.Refraction = s.RefractionFlag == 1;
    // Each station is passed as latitude, longitude, height and UTC offset, narrowed from long
    // double to double.
    q.Home = {static_cast<double>(s.HomeLatitude), static_cast<double>(s.HomeLongitude),
              static_cast<double>(s.HomeHeightM), static_cast<double>(s.HomeUtcOffset)};
    q.Dx = {static_cast<double>(s.DxLatitude), static_cast<double>(s.DxLongitude),
            static_cast<double>(s.DxHeightM), static_cast<double>(s.DxUtcOffset)};

    // When the figures report themselves invalid, their own error text becomes a usage error with
    // exit code 2.
    const NowFigures f = ComputeNowFigures(q);
    if (!f.Valid)
        return UsageError(Command, f.Error);
    if (parser.isSet("json"))
        PrintOut(
            QString::fromUtf8(QJsonDocument(FiguresJson(q, f)).toJson(QJsonDocument::Indented)));
    else
        PrintOut(FiguresText(q, f));
    return ExitOk;
}
