// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "../components/QStringPrinter.h"
#include "TrackingLoop.h"

namespace
{

// HighMoon is far above any minimum elevation; it is sent as "P 123.40 45.60".
const SkyDirection HighMoon{123.4, 45.6};

// A loop connected at t = 0 with the given options.
TrackingLoop ConnectedLoop(TrackingOptions options = {})
{
    // Start(0) asks for a connection, and Connected(10) completes it at t = 10. The first tick is
    // then due at once, at 10.
    TrackingLoop loop(std::move(options));
    EXPECT_TRUE(loop.Start(0).Connect);
    loop.Connected(10);
    EXPECT_EQ(loop.Status().Link, LinkState::Connected);
    return loop;
}

// Answers a whole cycle: the RPRT of a position command when one was sent,
// then the read-back.
void Answer(TrackingLoop& loop, qint64 t, const TrackingActions& sent, const char* report,
            SkyDirection antenna)
{
    // Only a cycle that sent a P command gets an RPRT line before the two read-back lines, azimuth
    // then elevation, in six decimals.
    if (sent.Send.startsWith("P "))
        loop.Received(t, report);
    loop.Received(t, QByteArray::number(antenna.AzimuthDeg, 'f', 6));
    loop.Received(t, QByteArray::number(antenna.ElevationDeg, 'f', 6));
}

TEST(TrackingLoopTest, SendsOnlyMovesBeyondTheDeadBandAndReadsBackEveryInterval)
{
    TrackingLoop loop = ConnectedLoop();
    EXPECT_EQ(loop.NextWakeMs(), 10);
    TrackingActions a = loop.Tick(10, HighMoon);
    // The first tick writes the position and the read-back request together in one send.
    EXPECT_EQ(a.Send, QByteArray("P 123.40 45.60\np\n"));
    EXPECT_EQ(loop.NextWakeMs(), 10 + 5000) << "while answers are due only the timeout is";
    Answer(loop, 20, a, "RPRT 0", {120.0, 45.0});
    EXPECT_EQ(loop.Status().Commanded->AzimuthDeg, 123.4);
    EXPECT_EQ(loop.Status().Antenna->AzimuthDeg, 120.0);
    EXPECT_EQ(loop.Status().Antenna->ElevationDeg, 45.0);
    EXPECT_EQ(loop.Status().CompletedSets, 1);
    // The next cycle is due 1000 ms after the tick at 10, not after the answers at 20.
    EXPECT_EQ(loop.NextWakeMs(), 1010);

    struct Step {
        qint64 t;
        SkyDirection moon;
        const char* send;
    };
    // The dead band is 0.1° and is measured from the last commanded position (123.4, 45.6). 0.09°
    // stays unsent, while 0.11° in elevation and then 0.12° in azimuth are sent. At 500 nothing is
    // due, so no answer is given.
    const Step steps[] = {
        {500, {130, 50}, ""},                           // not due yet
        {1010, {123.49, 45.69}, "p\n"},                 // 0.09° in each: inside the band
        {2010, {123.4, 45.71}, "P 123.40 45.71\np\n"},  // 0.11° in elevation
        {3010, {123.52, 45.71}, "P 123.52 45.71\np\n"}, // 0.12° in azimuth
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.t);
        a = loop.Tick(s.t, s.moon);
        EXPECT_EQ(a.Send, QByteArray(s.send));
        if (!a.Send.isEmpty())
            Answer(loop, s.t + 5, a, "RPRT 0", s.moon);
    }
    // The count rises only for the cycles that sent a position: the first, 2010 and 3010. The
    // read-back-only cycle at 1010 does not add to it.
    EXPECT_EQ(loop.Status().CompletedSets, 3);
}

TEST(TrackingLoopTest, ParksBelowTheMinimumElevation)
{
    // lowMoon is at 1°, below the 5° minimum set in each case.
    const SkyDirection lowMoon{250.0, 1.0};
    struct Case {
        const char* name;
        std::optional<double> parkAz, parkEl;
        const char* firstSend;  // before the antenna's azimuth is known
        const char* secondSend; // once it is
    };
    // Without a park position, the first tick can only read back, because the antenna azimuth is
    // unknown. The second then parks at the read azimuth of 200 and the minimum elevation of 5.
    // With a park position, that position is sent at once, and afterwards only read-backs follow.
    const Case cases[] = {
        {"present azimuth at the minimum", {}, {}, "p\n", "P 200.00 5.00\np\n"},
        {"given park position", 180.0, 10.0, "P 180.00 10.00\np\n", "p\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackingOptions o;
        o.MinElevationDeg = 5.0;
        o.ParkAzimuthDeg = c.parkAz;
        o.ParkElevationDeg = c.parkEl;
        TrackingLoop loop = ConnectedLoop(o);
        TrackingActions a = loop.Tick(10, lowMoon);
        EXPECT_EQ(a.Send, QByteArray(c.firstSend));
        Answer(loop, 20, a, "RPRT 0", {200.0, 30.0});
        a = loop.Tick(1010, lowMoon);
        EXPECT_EQ(a.Send, QByteArray(c.secondSend));
        Answer(loop, 1020, a, "RPRT 0", {201.0, 29.0});
        EXPECT_TRUE(loop.Status().Parked);
        // Parked: the antenna drifting under the read-back does not move the park.
        EXPECT_EQ(loop.Tick(2010, lowMoon).Send, QByteArray("p\n"));
        loop.Received(2020, "201.5");
        loop.Received(2020, "28");
        // The Moon rising exactly to the minimum is tracked again.
        a = loop.Tick(3010, {251.0, 5.0});
        EXPECT_EQ(a.Send, QByteArray("P 251.00 5.00\np\n"));
        // Parked clears only once the new position is acknowledged with RPRT 0.
        loop.Received(3020, "RPRT 0");
        EXPECT_FALSE(loop.Status().Parked);
    }
}

TEST(TrackingLoopTest, ARefusedPositionIsShownWithHamlibsMeaningAndTriedAgain)
{
    TrackingLoop loop = ConnectedLoop();
    // The daemon refuses this position with RPRT -1.
    TrackingActions a = loop.Tick(10, {10.0, 95.0});
    ASSERT_EQ(a.Send, QByteArray("P 10.00 95.00\np\n"));
    a = loop.Received(20, "RPRT -1");
    EXPECT_EQ(loop.Status().Message,
              QStringLiteral("rotctld refused P 10.00 95.00: RPRT -1 (Invalid parameter)"));
    // The refusal message is logged once, as well as being shown in the status.
    EXPECT_EQ(a.Log, QStringList{loop.Status().Message});
    EXPECT_EQ(loop.Status().LastRefusal, -1);
    // A refused command leaves no commanded position, so the next tick resends the same P even
    // though the target has not moved.
    EXPECT_FALSE(loop.Status().Commanded.has_value());
    loop.Received(20, "0.0");
    loop.Received(20, "0.0");
    // The read-back after a refusal still completes the set.
    EXPECT_EQ(loop.Status().CompletedSets, 1);
    EXPECT_EQ(loop.Tick(1010, {10.0, 95.0}).Send, QByteArray("P 10.00 95.00\np\n"));
    loop.Received(1020, "RPRT 0");
    EXPECT_FALSE(loop.Status().LastRefusal.has_value());
}

TEST(TrackingLoopTest, AFailedOrLostConnectionIsRetriedEveryFiveSeconds)
{
    struct Case {
        const char* name;
        bool connectFirst;
        const char* message;
    };
    // The wording depends on whether the link had been up: "No connection" for a failed attempt,
    // "lost" for a drop.
    const Case cases[] = {
        {"refused connection", false,
         "No connection to rotctld at 127.0.0.1:4533: Connection refused; retrying in 5 s"},
        {"dropped connection", true,
         "Connection to rotctld at 127.0.0.1:4533 lost: Connection refused; retrying in 5 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackingLoop loop({});
        loop.Start(0);
        if (c.connectFirst) {
            loop.Connected(5);
            loop.Tick(5, HighMoon);
        }
        TrackingActions a = loop.Dropped(100, QStringLiteral("Connection refused"));
        EXPECT_TRUE(a.Close);
        EXPECT_EQ(loop.Status().Link, LinkState::WaitingToRetry);
        EXPECT_EQ(loop.Status().Message, QString::fromLatin1(c.message));
        // The socket's second report of the same loss is not another loss.
        EXPECT_TRUE(loop.Dropped(101, QStringLiteral("closed")).Log.isEmpty());
        // The retry comes 5 s after the drop at 100, so it is due at 5100 and a tick at 5099 must
        // not connect.
        EXPECT_EQ(loop.NextWakeMs(), 5100);
        EXPECT_FALSE(loop.Tick(5099, HighMoon).Connect);
        EXPECT_TRUE(loop.Tick(5100, HighMoon).Connect);
        EXPECT_EQ(loop.Status().Link, LinkState::Connecting);
        loop.ConnectFailed(5200, QStringLiteral("Connection refused"));
        // A failed retry at 5200 schedules the next one 5 s later, at 10200.
        EXPECT_EQ(loop.NextWakeMs(), 10200);
        EXPECT_TRUE(loop.Tick(10200, HighMoon).Connect);
        loop.Connected(10300);
        // After a reconnection the position is sent afresh.
        EXPECT_EQ(loop.Tick(10300, HighMoon).Send, QByteArray("P 123.40 45.60\np\n"));
    }
    TrackingOptions once;
    // A negative RetryMs disables retrying. The loop stops, and NextWakeMs returns -1, meaning no
    // wake is needed.
    once.RetryMs = -1;
    TrackingLoop loop(once);
    loop.Start(0);
    loop.ConnectFailed(100, QStringLiteral("Connection refused"));
    EXPECT_EQ(loop.Status().Link, LinkState::Stopped) << "a single attempt is not retried";
    EXPECT_EQ(loop.Status().Message,
              QStringLiteral("No connection to rotctld at 127.0.0.1:4533: Connection refused"));
    EXPECT_EQ(loop.NextWakeMs(), -1);
}

TEST(TrackingLoopTest, ASilentOrGarbledDaemonCountsAsLost)
{
    {
        SCOPED_TRACE("connection never completes");
        TrackingLoop loop({});
        loop.Start(0);
        // A connection still pending 5 s after Start is dropped at 5000 exactly.
        EXPECT_EQ(loop.NextWakeMs(), 5000);
        EXPECT_TRUE(loop.Tick(4999, HighMoon).Log.isEmpty());
        EXPECT_TRUE(loop.Tick(5000, HighMoon).Close);
        EXPECT_EQ(loop.Status().Link, LinkState::WaitingToRetry);
    }
    {
        SCOPED_TRACE("no answer to a command");
        TrackingLoop loop = ConnectedLoop();
        loop.Tick(10, HighMoon);
        // No new command is sent while answers are due. The 5 s answer timeout counts from the
        // send at 10, so the link closes at 5010.
        EXPECT_TRUE(loop.Tick(1010, HighMoon).Send.isEmpty()) << "no new command while waiting";
        EXPECT_TRUE(loop.Tick(5010, HighMoon).Close);
        EXPECT_EQ(loop.Status().Message, QStringLiteral("rotctld at 127.0.0.1:4533 gave no "
                                                        "answer within 5 s; retrying in 5 s"));
    }
    struct Case {
        const char* name;
        std::vector<QByteArray> lines;
    };
    // A line of the wrong form closes the link, whether it is text where a report is due or a
    // labelled value. The resulting message contains "answered".
    const Case garbled[] = {
        {"text for a report", {"set_pos: 1 2"}},
        {"text for an azimuth", {"RPRT 0", "Azimuth: 123"}},
        {"text for an elevation", {"RPRT 0", "123", "up"}},
    };
    for (const Case& c : garbled) {
        SCOPED_TRACE(c.name);
        TrackingLoop loop = ConnectedLoop();
        loop.Tick(10, HighMoon);
        TrackingActions last;
        for (const QByteArray& line : c.lines)
            last = loop.Received(20, line);
        EXPECT_TRUE(last.Close);
        EXPECT_EQ(loop.Status().Link, LinkState::WaitingToRetry);
        EXPECT_TRUE(loop.Status().Message.contains(QStringLiteral("answered")));
    }
}

TEST(TrackingLoopTest, AFailedReadBackIsShownAndTheCycleEnds)
{
    TrackingLoop loop = ConnectedLoop();
    loop.Tick(10, HighMoon);
    loop.Received(20, "RPRT 0");
    // An RPRT -4 in place of the azimuth ends the cycle but keeps the link. The next cycle is
    // still due at 1010.
    loop.Received(20, "RPRT -4");
    EXPECT_EQ(loop.Status().Message,
              QStringLiteral("rotctld could not read the position: RPRT -4 (Feature not "
                             "implemented)"));
    EXPECT_EQ(loop.Status().Link, LinkState::Connected);
    EXPECT_EQ(loop.NextWakeMs(), 1010);
}

TEST(TrackingLoopTest, DirectionChangeTakesTheShortWayRound)
{
    struct Case {
        SkyDirection a, b;
        double change;
    };
    // The change is the larger of the short-way azimuth difference and the elevation difference.
    // From (90, 0) to (300, 1), that is max(150, 1) = 150. -10 and 350 are the same azimuth, so
    // the change is 0. Each case is checked in both orders.
    const Case cases[] = {
        {{359.95, 10}, {0.05, 10}, 0.1}, {{10, 10}, {10, 12.5}, 2.5}, {{-10, 0}, {350, 0}, 0},
        {{0, 0}, {180, 0}, 180},         {{90, 0}, {300, 1}, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        EXPECT_NEAR(DirectionChange(c.a, c.b), c.change, 1e-9);
        EXPECT_NEAR(DirectionChange(c.b, c.a), c.change, 1e-9);
    }
}

} // namespace
