// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "../components/QStringPrinter.h"
#include "../components/WorkingDirFixture.h"
#include "SettingsFile.h"
#include "TrackingSettings.h"

namespace
{

class TrackingSettingsTest : public WorkingDirFixture
{
};

// Each case replaces the whole settings file and reads it back, then compares all four fields and
// the number of problems the reader appended; the last block pins the exact wording of a single
// problem.
TEST_F(TrackingSettingsTest, ReadsKeysAndKeepsDefaultsForBadValues)
{
    // problems is the count of entries ReadTrackingSettings is expected to append, one per
    // rejected value.
    struct Case {
        const char* name;
        const char* content;
        TrackingSettings expected;
        int problems;
    };
    // A default-constructed TrackingSettings is the expected result wherever no value in the file
    // is accepted.
    const TrackingSettings defaults;
    const Case cases[] = {
        {"no file section", "[Position]\nLeft=1\n", defaults, 0},
        {"all keys, any case",
         "[tracking]\nHOST=rotor.local\nport=4534\nDeadBand=0.5\nMinElevation=-2.5\n",
         {"rotor.local", 4534, 0.5, -2.5},
         0},
        {"bad values keep their defaults",
         "[Tracking]\nHost=\nPort=70000\nDeadBand=abc\nMinElevation=91\n", defaults, 4},
        {"one bad value spoils only itself",
         "[Tracking]\nPort=0\nDeadBand=1\n",
         {"127.0.0.1", 4533, 1.0, 0.0},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is rewritten for every case, so nothing read in one case can leak into the
        // next.
        WriteFile(SettingsFileName, c.content);
        QStringList problems;
        const TrackingSettings s = ReadTrackingSettings(&problems);
        EXPECT_EQ(s.Host, c.expected.Host);
        EXPECT_EQ(s.Port, c.expected.Port);
        EXPECT_DOUBLE_EQ(s.DeadBandDeg, c.expected.DeadBandDeg);
        EXPECT_DOUBLE_EQ(s.MinElevationDeg, c.expected.MinElevationDeg);
        // On a mismatch the collected problems are printed one per line to show which values were
        // refused.
        EXPECT_EQ(problems.size(), c.problems) << problems.join(u'\n').toStdString();
    }
    // The message names the file, the section, the raw key=value text, the accepted range and the
    // default that is used in its place.
    WriteFile(SettingsFileName, "[Tracking]\nPort=http\n");
    QStringList problems;
    ReadTrackingSettings(&problems);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0],
              QStringLiteral(
                  "TavrelS.ini [Tracking] Port=http is not a port from 1 to 65535; using 4533"));
}

// The existing lower-case section and key are found, the Port line is rewritten in place as
// "Port", the comment, the comma decimal and the CRLF endings stay as they were, and the missing
// Host is appended at the end of that section; the [Position] section must still read back with
// Width 900.
TEST_F(TrackingSettingsTest, WritingTheEndpointKeepsEverythingElse)
{
    WriteFile(SettingsFileName, "[Position]\r\nLeft=10\r\nTop=20\r\nWidth=900\r\nHeight=700\r\n"
                                "[tracking]\r\nport=1\r\n; a note\r\nDeadBand=0,5\r\n");
    QString error;
    ASSERT_TRUE(WriteTrackingEndpoint(QStringLiteral("10.0.0.7"), 4600, &error))
        << error.toStdString();
    EXPECT_EQ(ReadFile(SettingsFileName),
              QByteArray("[Position]\r\nLeft=10\r\nTop=20\r\nWidth=900\r\nHeight=700\r\n"
                         "[tracking]\r\nPort=4600\r\n; a note\r\nDeadBand=0,5\r\n"
                         "Host=10.0.0.7\r\n"));
    const TrackingSettings read = ReadTrackingSettings();
    EXPECT_EQ(read.Host, QStringLiteral("10.0.0.7"));
    EXPECT_EQ(read.Port, 4600);
    EXPECT_EQ(ReadSettingsFile({}).Width, 900);

    // With no file at all, a new [Tracking] section is written with Host before Port, also with
    // CRLF endings.
    QFile::remove(SettingsFileName);
    ASSERT_TRUE(WriteTrackingEndpoint(QStringLiteral("::1"), 4533, &error));
    EXPECT_EQ(ReadFile(SettingsFileName), QByteArray("[Tracking]\r\nHost=::1\r\nPort=4533\r\n"));
}

// Accepted forms are host:port with surrounding spaces trimmed and an IPv6 host in brackets; a
// bare IPv6 address, a missing port or host, a port of 0 or 65536, non-digits in the port and a
// space inside the host are each refused.
TEST(TrackingEndpointTest, SplitsHostAndPort)
{
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        int port;
    };
    const Case cases[] = {
        {"127.0.0.1:4533", true, "127.0.0.1", 4533},
        {" localhost:1 ", true, "localhost", 1},
        {"[::1]:4533", true, "::1", 4533},
        {"::1:4533", false, "", 0},
        {"127.0.0.1", false, "", 0},
        {":4533", false, "", 0},
        {"host:0", false, "", 0},
        {"host:65536", false, "", 0},
        {"host:45x", false, "", 0},
        {"my host:4533", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString host, error;
        // host and port are compared only on success; on failure the test checks only that a
        // reason was given.
        int port = 0;
        EXPECT_EQ(ParseEndpoint(QString::fromLatin1(c.text), &host, &port, &error), c.ok);
        if (c.ok) {
            EXPECT_EQ(host, QString::fromLatin1(c.host));
            EXPECT_EQ(port, c.port);
        } else {
            EXPECT_FALSE(error.isEmpty());
        }
    }
}

} // namespace
