// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

namespace
{

// Outcome of one run: exitCode stays -1, and both texts stay empty, when the process times out or
// does not exit normally.
struct NowRun {
    int exitCode = -1;
    QString out, err;
};

// Runs tavrel-cli now in an empty folder (no Tavrel.DAT), with an optional TavrelS.ini.
NowRun Now(QStringList arguments, const QByteArray& settings = {})
{
    // The folder starts empty and is removed when Now returns, after the process has finished, so
    // no run sees another run's files.
    QTemporaryDir dir;
    if (!settings.isEmpty()) {
        // The command is started in this folder, so this is where the UT1-UTC test expects it to
        // find the settings file.
        QFile f(dir.filePath("TavrelS.ini"));
        if (f.open(QIODevice::WriteOnly))
            f.write(settings);
    }
    // "now" goes first because it selects the command; the caller's options follow it.
    arguments.prepend("now");
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral(TAVREL_CLI_PATH), arguments);
    NowRun r;
    // A run that passes 60 s or crashes returns exit code -1, which fails every caller's check for
    // 0 or 2.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Parses standard output as one JSON object; on a parse error the EXPECT records the failure with
// the raw output, and an empty object is returned, so the test goes on and every key reads as
// undefined.
QJsonObject Json(const NowRun& r)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    return doc.object();
}

// Smallest angle between two bearings in degrees, 0 to 180, across the 0/360 wrap. Example: a =
// 359, b = 1 gives 898 mod 360 = 178, then |178 - 180| = 2.
double AzimuthDifference(double a, double b)
{
    // Adding 540 (180 plus a full turn) keeps the left operand of fmod from going negative for any
    // a - b of -540 or more.
    return std::fabs(std::fmod(a - b + 540.0, 360.0) - 180.0);
}

// Rows of tests/data/precise/moon-truth-de405.csv (DE405, UT1 = UTC, airless,
// own echo heard at the instant at 10368 MHz), through the command line.
TEST(CliNow, PreciseFiguresMatchTheReferenceEphemeris)
{
    // One reference row: UTC instant, home as LAT,LON,HEIGHT, and the expected elevation and
    // azimuth (degrees), distance (km) and own-echo Doppler (Hz).
    struct Case {
        const char *at, *home;
        double el, az, distanceKm, echoDopplerHz;
    } cases[] = {
        {"2034-11-12T10:31:06Z", "-43.1043,54.0253,528.8", 58.157361, 322.436810, 401212.7423,
         -7216.1637},
        {"2029-03-12T03:09:09Z", "68.3015,134.1706,1685.2", 5.113721, 211.237920, 398682.6954,
         -7914.5525},
        {"2033-02-10T00:51:51Z", "44.7192,-70.2811,1454.1", 62.026199, 157.955770, 386718.9732,
         889.1090},
        {"2025-06-29T13:06:41Z", "29.6436,129.1405,435.6", 5.172909, 281.334401, 386401.4051,
         -31075.7952},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        // Refraction off matches the airless reference, and band 10.4 is expected to become 10368
        // MHz.
        const NowRun r = Now({"--json", "--at", c.at, "--refraction", "0", "--ephemeris", "precise",
                              "--home", c.home, "--band", "10.4"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QJsonObject j = Json(r);
        EXPECT_EQ(j["ephemeris"].toString(), "precise");
        EXPECT_EQ(j["frequency_mhz"].toDouble(), 10368.0);
        EXPECT_NEAR(j["home_el"].toDouble(), c.el, 0.002);
        // Compared through AzimuthDifference so that a result just past 360 still matches a value
        // just above 0.
        EXPECT_LE(AzimuthDifference(j["home_az"].toDouble(), c.az), 0.002);
        EXPECT_NEAR(j["distance_km"].toDouble(), c.distanceKm, 1.0);
        EXPECT_NEAR(j["home_doppler_hz"].toDouble(), c.echoDopplerHz, 0.5);
        // Round trip at the speed of light in km/s. For the first row, 2 × 401212.7423 /
        // 299792.458 is about 2.677 s.
        EXPECT_NEAR(j["echo_delay_s"].toDouble(), 2 * c.distanceKm / 299792.458, 1e-5);
    }
}

TEST(CliNow, JsonCarriesEveryFigureOfBothEphemerides)
{
    const QStringList base = {"--json",       "--at",        "2026-12-13T01:00:00Z",
                              "--home",       "52.1,5.1,10", "--dx",
                              "-33.9,18.4,0", "--frequency", "1296"};
    // Outputs kept by index, matching names: 0 is library and 1 is precise, for the comparison
    // after the loop.
    QJsonObject byEphemeris[2];
    const char* names[2] = {"library", "precise"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i]);
        const NowRun r = Now(base + QStringList{"--ephemeris", names[i]});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QJsonObject j = Json(r);
        byEphemeris[i] = j;
        EXPECT_EQ(j["ephemeris"].toString(), names[i]);
        EXPECT_EQ(j["frequency_mhz"].toDouble(), 1296.0);
        for (const char* key :
             {"home_az", "home_el", "dx_az", "dx_el", "home_doppler_hz", "dx_doppler_hz",
              "path_doppler_hz", "echo_delay_s", "distance_km", "db", "sun_moon_deg"})
            EXPECT_TRUE(j[key].isDouble()) << key;
        for (const char* key : {"home_moonrise", "home_moonset", "dx_moonrise", "dx_moonset"}) {
            const QString t = j[key].toString();
            const QDateTime when = QDateTime::fromString(t, Qt::ISODate);
            ASSERT_TRUE(when.isValid()) << key << " " << t.toStdString();
            EXPECT_TRUE(t.endsWith('Z')) << key;
            // Seconds from the requested instant to the event. The two checks below require each
            // rise and set to fall after it and within 48 hours.
            const qint64 after =
                when.toSecsSinceEpoch() -
                QDateTime::fromString("2026-12-13T01:00:00Z", Qt::ISODate).toSecsSinceEpoch();
            EXPECT_GT(after, 0) << key;
            EXPECT_LE(after, 48 * 3600) << key;
        }
    }
    // The library is good to a few hundredths of a degree and some tens of hertz at 10 GHz.
    const QJsonObject &lib = byEphemeris[0], &pre = byEphemeris[1];
    EXPECT_NEAR(lib["home_el"].toDouble(), pre["home_el"].toDouble(), 0.1);
    EXPECT_LE(AzimuthDifference(lib["dx_az"].toDouble(), pre["dx_az"].toDouble()), 0.2);
    for (const char* key : {"home_doppler_hz", "dx_doppler_hz", "path_doppler_hz"})
        EXPECT_NEAR(lib[key].toDouble(), pre[key].toDouble(), 5.0) << key;
    EXPECT_NEAR(lib["distance_km"].toDouble(), pre["distance_km"].toDouble(), 30.0);
    for (const char* key : {"home_moonrise", "home_moonset", "dx_moonrise", "dx_moonset"}) {
        const qint64 a = QDateTime::fromString(lib[key].toString(), Qt::ISODate).toSecsSinceEpoch();
        const qint64 b = QDateTime::fromString(pre[key].toString(), Qt::ISODate).toSecsSinceEpoch();
        // Each rise and set time from the two ephemerides may differ by at most two minutes.
        EXPECT_LE(std::llabs(a - b), 120) << key;
    }
}

TEST(CliNow, Ut1MinusUtcFromTheSettingsFileOrTheOption)
{
    const QStringList base = {"--json", "--at", "2026-12-13T01:00:00Z", "--home", "52.1,5.1,10"};
    // Raw bytes of a settings file with CRLF line ends. Only the [Time] key UT1-UTC is read back
    // by this test.
    const QByteArray settings = "[Position]\r\nLeft=1\r\n[Time]\r\nUT1-UTC=0.5\r\n";
    struct Case {
        const char* name;
        QStringList extra;
        QByteArray settings;
        double expected;
    } cases[] = {
        {"neither", {}, {}, 0.0},
        {"settings file", {}, settings, 0.5},
        {"option wins", {"--dut1", "-0.25"}, settings, -0.25},
    };
    // Home elevations per case in order: no UT1-UTC, 0.5 s from the file, and -0.25 s from the
    // option.
    double elevations[3] = {};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].name);
        const NowRun r = Now(base + cases[i].extra, cases[i].settings);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QJsonObject j = Json(r);
        // Exact equality: the value is expected to be passed through unchanged, not recomputed.
        EXPECT_EQ(j["dut1_s"].toDouble(), cases[i].expected);
        elevations[i] = j["home_el"].toDouble();
    }
    // Half a second of Earth rotation moves the Moon by a few arcseconds.
    EXPECT_NE(elevations[0], elevations[1]);
    // Less than 0.003 degrees, about 11 arcseconds, but not zero, so the offset must actually
    // reach the computation.
    EXPECT_LT(std::fabs(elevations[0] - elevations[1]), 0.003);
}

TEST(CliNow, BadInputIsRefusedWithAReason)
{
    struct Case {
        QStringList arguments;
        const char* says;
    } cases[] = {
        {{"--at", "2026-12-13 01:00:00"}, "--at: '2026-12-13 01:00:00' is not an instant"},
        {{"--at", "2026-02-30T01:00:00Z"}, "not a date and time of the calendar"},
        {{"--at", "1899-12-31T23:59:59Z"}, "outside 1900-2100"},
        {{"--at", "2101-01-01T00:00:00Z"}, "outside 1900-2100"},
        {{"--ephemeris", "de405"}, "--ephemeris: 'de405' is not library or precise"},
        {{"--dut1", "1.5"}, "--dut1: 1.5 is outside -1 to 1"},
        {{"--home", "91,0,0"}, "--home: 91 is outside -90 to 90"},
        {{"--home", "52,5"}, "is not LAT,LON,HEIGHT"},
        {{"--refraction", "2"}, "--refraction: '2' is not 0 or 1"},
        {{"--date", "2026-12-13"}, "--date is not used by now"},
        {{"--frequency", "-5"}, "--frequency: -5 is outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const NowRun r = Now(c.arguments);
        // Refused input must exit with 2 and write nothing to standard output; the reason goes
        // only to standard error.
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.isEmpty());
        // A substring match, so a case may give just the stable part of the message, as the date
        // and range cases do.
        EXPECT_TRUE(r.err.contains(QLatin1String(c.says))) << r.err.toStdString();
    }
}

} // namespace
