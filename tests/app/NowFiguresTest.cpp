// SPDX-License-Identifier: GPL-3.0-or-later
#include "NowFigures.h"
#include "AppState.h"
#include "NowPanelTexts.h"
#include "precise/PreciseMoon.h"

#include "Pellor_sunmoon.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Turns an ISO 8601 instant into seconds since the Unix epoch, the unit NowRequest::UtcSeconds
// takes. The instants here end in Z, so Qt reads them as UTC.
int64_t At(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toSecsSinceEpoch();
}

// Refracted elevation from the ephemeris the figures were asked for.
double Elevation(NowEphemeris e, int64_t t, const NowSite& s)
{
    const QDateTime d = QDateTime::fromSecsSinceEpoch(t, Qt::UTC);
    if (e == NowEphemeris::Library) {
        // The library answers in two steps. DataToDLL loads the instant and site into its state,
        // then GetElevation reads that state, so no other library call may come between them.
        DataToDLL(d.date().year(), d.date().month(), d.date().day(), d.time().hour(),
                  d.time().minute(), d.time().second(), s.HeightM, s.LatitudeDeg, s.LongitudeDeg, 1,
                  0, 0.0);
        return GetElevation();
    }
    // The precise path is a single call. Here the site goes in as latitude, longitude, height, but
    // to DataToDLL it goes in as height, latitude, longitude.
    return precise::PreciseMoonAt({d.date().year(), d.date().month(), d.date().day(),
                                   d.time().hour(), d.time().minute(),
                                   static_cast<double>(d.time().second())},
                                  {s.LatitudeDeg, s.LongitudeDeg, s.HeightM}, 0.0, true, 0.0)
        .ElevationDeg;
}

// Each rise and set is the first of its kind after the instant: the elevation
// crosses 0 there within a few seconds, in the right sense, and does not cross
// in that sense on a two-minute grid from the instant up to it.
void ExpectFirstCrossing(NowEphemeris e, int64_t now, const NowSite& s,
                         const std::optional<int64_t>& when, bool rise)
{
    // On failure ASSERT leaves only this helper, so the calling test moves on to its next event
    // instead of dereferencing an empty optional.
    ASSERT_TRUE(when.has_value());
    EXPECT_GT(*when, now);
    EXPECT_LE(*when, now + 48 * 3600);
    // The sign must flip within ten seconds around the reported time. For a rise the Moon is below
    // the horizon five seconds before and not below five seconds after; for a set it is the other
    // way round.
    EXPECT_EQ(Elevation(e, *when - 5, s) < 0.0, rise);
    EXPECT_EQ(Elevation(e, *when + 5, s) < 0.0, !rise);
    // Starting from the sign at the instant itself means a crossing in the first two minutes also
    // counts as an earlier one.
    bool below = Elevation(e, now, s) < 0.0;
    // The scan stops short of when - 5 so the crossing bracketed above is not counted twice. A dip
    // shorter than the 120 s step between grid points can go unseen.
    for (int64_t t = now + 120; t < *when - 5; t += 120) {
        const bool nowBelow = Elevation(e, t, s) < 0.0;
        // Only a crossing in the same sense fails: the Moon may set before the next rise, or rise
        // before the next set.
        EXPECT_FALSE(rise ? below && !nowBelow : !below && nowBelow) << "crossed before, at " << t;
        below = nowBelow;
    }
}

TEST(NowFigures, NextMoonriseAndMoonsetAtEachStation)
{
    const NowSite home{52.1, 5.1, 10.0, 1.0}, dx{-33.9, 18.4, 0.0, 2.0};
    for (const NowEphemeris e : {NowEphemeris::Library, NowEphemeris::Precise}) {
        for (const char* iso : {"2026-12-13T01:00:00Z", "2031-06-20T13:37:11Z"}) {
            SCOPED_TRACE(NowEphemerisName(e).toStdString() + " " + iso);
            NowRequest q;
            q.UtcSeconds = At(iso);
            q.Home = home;
            q.Dx = dx;
            q.FrequencyMHz = 10368.0;
            q.Ephemeris = e;
            const NowFigures f = ComputeNowFigures(q);
            // The error text is streamed so that a refused request shows its reason, not just a
            // false flag.
            ASSERT_TRUE(f.Valid) << f.Error.toStdString();
            ExpectFirstCrossing(e, q.UtcSeconds, home, f.HomeMoonrise, true);
            ExpectFirstCrossing(e, q.UtcSeconds, home, f.HomeMoonset, false);
            ExpectFirstCrossing(e, q.UtcSeconds, dx, f.DxMoonrise, true);
            ExpectFirstCrossing(e, q.UtcSeconds, dx, f.DxMoonset, false);
        }
    }
}

// Near the poles the Moon can stay up, or down, for more than two days.
TEST(NowFigures, NoRiseOrSetWhenTheMoonStaysUpOrDown)
{
    NowRequest q;
    q.UtcSeconds = At("2026-01-01T00:00:00Z");
    q.Home = {85.0, 0.0, 0.0, 0.0};
    q.Dx = {-85.0, 0.0, 0.0, 0.0};
    for (const NowEphemeris e : {NowEphemeris::Library, NowEphemeris::Precise}) {
        q.Ephemeris = e;
        const NowFigures f = ComputeNowFigures(q);
        ASSERT_TRUE(f.Valid);
        // The elevations put the Moon well clear of the horizon at each site, so every rise and
        // set optional must be empty rather than hold a time that is not a crossing.
        EXPECT_GT(f.HomeElevationDeg, 20.0);
        EXPECT_LT(f.DxElevationDeg, -20.0);
        EXPECT_FALSE(f.HomeMoonrise || f.HomeMoonset || f.DxMoonrise || f.DxMoonset);
    }
}

TEST(NowFigures, SunMoonSeparation)
{
    struct Case {
        const char *name, *iso;
        NowSite home;
        double low, high;
    } cases[] = {
        // Greatest eclipse of 2017-08-21 in Kentucky: the Moon covers the Sun.
        {"total solar eclipse", "2017-08-21T18:26:00Z", {36.97, -87.67, 0.0, 0.0}, 0.0, 0.1},
        // Total lunar eclipse of 2022-11-08, maximum 10:59 UTC, seen from Hawaii.
        {"total lunar eclipse", "2022-11-08T10:59:00Z", {19.7, -155.1, 0.0, 0.0}, 179.0, 180.0},
    };
    for (const Case& c : cases)
        for (const NowEphemeris e : {NowEphemeris::Library, NowEphemeris::Precise}) {
            SCOPED_TRACE(std::string(c.name) + " " + NowEphemerisName(e).toStdString());
            NowRequest q;
            q.UtcSeconds = At(c.iso);
            q.Home = q.Dx = c.home;
            q.Ephemeris = e;
            // Rise and set are switched off because only the separation is read here, and Home and
            // Dx share one site.
            q.WithRiseSet = false;
            const NowFigures f = ComputeNowFigures(q);
            ASSERT_TRUE(f.Valid);
            // An eclipse with the Moon over the Sun must give a separation within a tenth of a
            // degree of 0. A lunar eclipse must give one within a degree of 180.
            EXPECT_GE(f.SunMoonDeg, c.low);
            EXPECT_LE(f.SunMoonDeg, c.high);
        }
}

TEST(NowFigures, EchoDelayAndPathLossFollowTheDistance)
{
    NowRequest q;
    q.UtcSeconds = At("2026-12-13T01:00:00Z");
    q.Home = {52.1, 5.1, 10.0, 0.0};
    q.Dx = {-33.9, 18.4, 0.0, 0.0};
    q.WithRiseSet = false;
    for (const NowEphemeris e : {NowEphemeris::Library, NowEphemeris::Precise}) {
        q.Ephemeris = e;
        const NowFigures f = ComputeNowFigures(q);
        ASSERT_TRUE(f.Valid);
        // Echo delay is the round-trip light time, 2·d/c with c in km/s. For example, 384400 km
        // gives 768800 / 299792.458 ≈ 2.5645 s.
        EXPECT_NEAR(f.EchoDelayS, 2.0 * f.DistanceKm / 299792.458, 1e-12);
        // The library's path loss of the same distance.
        EXPECT_NEAR(f.PathLossDb, -40.0 * std::log10(f.DistanceKm / 356700.0), 1e-9);
    }
}

// Each case breaks one input while the rest stay as in a valid request. Each must come back not
// Valid and with a non-empty Error.
TEST(NowFigures, RefusesWhatItCannotCompute)
{
    struct Case {
        const char* name;
        const char* iso;
        NowSite home;
        double dut1;
    } cases[] = {
        {"before 1900", "1899-12-31T23:59:59Z", {52.0, 5.0, 0.0, 0.0}, 0.0},
        {"after 2100", "2101-01-01T00:00:00Z", {52.0, 5.0, 0.0, 0.0}, 0.0},
        {"longitude 181", "2026-01-01T00:00:00Z", {52.0, 181.0, 0.0, 0.0}, 0.0},
        {"UT1-UTC of two seconds", "2026-01-01T00:00:00Z", {52.0, 5.0, 0.0, 0.0}, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NowRequest q;
        q.UtcSeconds = At(c.iso);
        q.Home = c.home;
        q.Ut1MinusUtcS = c.dut1;
        const NowFigures f = ComputeNowFigures(q);
        EXPECT_FALSE(f.Valid);
        EXPECT_FALSE(f.Error.isEmpty());
    }
}

TEST(NowFigures, TenGigahertzBandIsOn10368)
{
    // The mapping works by band: 10038 is moved to 10368, and the other listed bands pass through
    // unchanged. All these integers are exact in double, so EXPECT_EQ can compare them directly.
    EXPECT_EQ(NowFrequencyMHz(10038.0L), 10368.0);
    for (long double mhz : {432.0L, 1296.0L, 24048.0L})
        EXPECT_EQ(NowFrequencyMHz(mhz), static_cast<double>(mhz));
}

} // namespace

// The panel's request takes the band's frequency even before any sweep has set
// the library frequency (it is 0 after start-up).
TEST(NowPanelRequest, TakesTheBandsFrequencyBeforeAnySweep)
{
    struct Case {
        long double ghz;
        double mhz;
    };
    // This is not a GHz×1000 conversion. Multiplying 10.4 GHz would give 10400, but the request
    // must carry the band's 10368.
    const Case cases[] = {{10.4L, 10368.0}, {1.3L, 1296.0}, {0.432L, 432.0}};
    for (const Case& c : cases) {
        AppState s;
        s.FrequencyGHz = c.ghz;
        s.FrequencyMHz = 0;
        EXPECT_EQ(NowRequestFromState(s, 0.0, NowEphemeris::Precise).FrequencyMHz, c.mhz)
            << double(c.ghz);
    }
}
