// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
/*
 * PreciseMoon: the Moon for the live figures, antenna tracking and the "now"
 * report, to a few hertz at 10 GHz and above.
 *
 * Include as "precise/PreciseMoon.h" (tavrel_core; links ERFA and libnova).
 *
 * Pure functions of their arguments: no state, no Qt, safe from any thread.
 * The chart sweeps, the planner and the library's own getters keep using the
 * library (ephemeris/Pellor_sunmoon.h); only the figures of the moment use
 * this module.
 *
 * Method:
 *   - Moon: ELP 2000-82B (libnova's ln_get_lunar_geo_posn, series truncated
 *     at 1e-7 rad / 1e-7 km), geocentric, mean ecliptic and equinox of J2000,
 *     rotated to the GCRS with the J2000 obliquity. Three evaluations,
 *     2.64 s apart, give position, velocity and acceleration; everything
 *     within a few seconds of the instant comes from that quadratic.
 *   - Earth: ERFA, IAU 2006/2000A celestial-to-intermediate matrix and the
 *     Earth rotation angle from UT1 = UTC + ut1MinusUtcS; no polar motion.
 *   - Station: WGS 84 geodetic latitude, longitude and ellipsoidal height
 *     (eraGd2gc).
 *   - Time scales: the instant is UTC (leap seconds from ERFA's table);
 *     TT = TAI + 32.184 s. Before 1960, when there was no UTC, the instant is
 *     taken as UT1 and TT - UT1 comes from a polynomial for Delta T.
 *   - Direction and distance are geometric (no light time, no aberration)
 *     at the instant; the elevation is airless unless refraction is asked
 *     for, then the library's refraction formula (1013 mbar, 293 K) is added.
 *   - Echo Doppler: the light-time equations of both legs are solved in the
 *     geocentric frame (received at the instant, reflected at t - tau, sent
 *     at about t - 2 tau) and the Doppler is f x (dt_sent / dt_received - 1),
 *     taken from the light-time equations themselves rather than a series
 *     in v/c.
 *
 * Validity: UTC instants from 1900-01-01 to 2100-12-31; outside, Valid is
 * false and the numbers are not set.
 *
 * Measured accuracy against JPL DE405 (through ERFA; UT1 = UTC, WGS 84
 * observer, airless): 500 instants 2000-2039, stations -70..+70 deg, Moon above
 * 5 deg (tests/data/precise/moon-truth-de405.csv, checked by
 * tests/app/precise/PreciseMoonTest.cpp, measured by
 * docs/accuracy/measure-precise-moon.cpp):
 *   own-echo Doppler at 10368 MHz  median 0.055 Hz, 95 % 0.16 Hz, worst 0.26 Hz
 *   azimuth                        median 0.0001 deg, worst 0.0013 deg
 *   elevation                      median 0.00004 deg, worst 0.0002 deg
 *   topocentric distance           median 0.14 km, worst 0.69 km
 * Not measured before 2000 or after 2039. UT1 - UTC left at 0 when it is not
 * costs up to 2 Hz at 10 GHz and 14" per 0.9 s.
 * Cost: about 0.5 ms of processor time per PreciseMoonAt (bench/precise_moon_bench.cpp).
 */

namespace precise
{

// A station on the WGS 84 ellipsoid.
struct PreciseStation {
    double LatitudeDeg = 0.0;  // geodetic, north positive
    double LongitudeDeg = 0.0; // east positive
    double HeightM = 0.0;      // above the ellipsoid, metres
};

// A UTC instant; Second may carry a fraction (and reach 60.x in a leap second).
struct PreciseInstant {
    int Year = 2000;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    double Second = 0.0;
};

struct PreciseMoonResult {
    bool Valid = false;                  // false: instant outside 1900..2100
    double AzimuthDeg = 0.0;             // 0..360 from north through east
    double ElevationDeg = 0.0;           // airless, or refracted when asked for
    double DistanceKm = 0.0;             // topocentric, at the instant
    double RangeRateKmS = 0.0;           // d(distance)/dt at the instant, + receding
    double ReflectionRangeRateKmS = 0.0; // the same at the reflection instant t - tau
    double OwnEchoDopplerHz = 0.0;       // own echo heard at the instant; 0 at 0 MHz
    double EchoDelayS = 0.0;             // 2 x distance / c
};

// The Moon seen from `station` at `instant` (UTC). ut1MinusUtcS is
// UT1 - UTC in seconds (|value| < 1 for real UTC); refraction adds the
// library's refraction to the elevation; frequencyMHz sets the Doppler.
PreciseMoonResult PreciseMoonAt(const PreciseInstant& instant, const PreciseStation& station,
                                double ut1MinusUtcS, bool refraction, double frequencyMHz);

// Doppler (Hz) of a signal sent by `sender`, reflected by the Moon and heard
// by `receiver` at `instant`: the Dx-to-home echo has the Dx station as
// sender and the home station as receiver. Positive while the path shortens.
// NaN outside 1900..2100.
double PreciseEchoDopplerHz(const PreciseInstant& instant, const PreciseStation& sender,
                            const PreciseStation& receiver, double ut1MinusUtcS,
                            double frequencyMHz);

} // namespace precise
