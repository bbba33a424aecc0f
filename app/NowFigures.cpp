// SPDX-License-Identifier: GPL-3.0-or-later
#include "NowFigures.h"

#include "Pellor_sunmoon.h"
#include "SkySeparation.h"
#include "precise/PreciseMoon.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace
{

// Speed of light in km/s. EchoDelayS below divides the out-and-back distance by it, so 384400 km
// gives about 2.564 s.
constexpr double kLightKmS = 299792.458;
// 48 h is 576 steps of kRiseSetStepS, each costing one library evaluation.
constexpr int64_t kRiseSetWindowS = 48 * 3600;
constexpr int64_t kRiseSetStepS = 300; // no two horizon crossings lie closer at these latitudes

struct Utc {
    int Year, Month, Day, Hour, Minute, Second;
};

// Splits the Unix-second count into UTC calendar fields through QDateTime. Every instant handed to
// either ephemeris starts here.
Utc Split(int64_t utcSeconds)
{
    const QDateTime t = QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::UTC);
    const QDate d = t.date();
    const QTime c = t.time();
    return {d.year(), d.month(), d.day(), c.hour(), c.minute(), c.second()};
}

// Whole seconds only: the precise Moon never receives a fraction of a second.
precise::PreciseInstant ToPrecise(int64_t utcSeconds)
{
    const Utc u = Split(utcSeconds);
    return {u.Year, u.Month, u.Day, u.Hour, u.Minute, static_cast<double>(u.Second)};
}

precise::PreciseStation ToPrecise(const NowSite& s)
{
    return {s.LatitudeDeg, s.LongitudeDeg, s.HeightM};
}

// Loads one instant and station into the library, and the Get... calls after it read the result.
// Body 0 is the default that the Moon figures here use. The date and clock fields are narrowed to
// 16 bits, and the 1900-2100 check in ComputeNowFigures keeps the year within that range.
void LibraryMoon(int64_t utcSeconds, const NowSite& s, bool refraction, double frequencyMHz,
                 int body = 0)
{
    const Utc u = Split(utcSeconds);
    DataToDLL(static_cast<uint16_t>(u.Year), static_cast<uint16_t>(u.Month),
              static_cast<uint16_t>(u.Day), static_cast<uint16_t>(u.Hour),
              static_cast<uint16_t>(u.Minute), static_cast<uint16_t>(u.Second), s.HeightM,
              s.LatitudeDeg, s.LongitudeDeg, refraction ? 1 : 0, static_cast<uint8_t>(body),
              frequencyMHz);
}

// Always uses refraction and frequency 0, so the rise and set search uses one horizon whatever the
// request asks.
double LibraryRefractedElevation(int64_t utcSeconds, const NowSite& s)
{
    LibraryMoon(utcSeconds, s, true, 0.0);
    return GetElevation();
}

// The precise branch also passes refraction on, so both choices give an apparent elevation for the
// crossing refinement.
double ElevationWith(NowEphemeris e, int64_t utcSeconds, const NowSite& s, double dut1)
{
    if (e == NowEphemeris::Library)
        return LibraryRefractedElevation(utcSeconds, s);
    return precise::PreciseMoonAt(ToPrecise(utcSeconds), ToPrecise(s), dut1, true, 0.0)
        .ElevationDeg;
}

// Equals -40 log10(d / 356700): 0 dB at 356700 km and about -2.0 dB at 400000 km.
double PathLossDb(double distanceKm)
{
    return -10.0 * std::log10(std::pow(distanceKm / 356700.0, 4));
}

// The library brackets each crossing on a five-minute grid and narrows it to a
// second; the chosen ephemeris then places it by a straight line through two
// of its own elevations a minute apart (the Moon's elevation is nearly linear
// over a minute near the horizon).
struct Crossings {
    std::optional<int64_t> Rise, Set;
};

// Bisects [lo, hi] down to one second. lo and hi must lie on opposite sides of elevation 0. A
// midpoint on lo's side becomes the new lo, and any other midpoint becomes the new hi. A 300 s
// bracket needs nine halvings. Returns hi, the first whole second on the far side.
int64_t NarrowWithLibrary(int64_t lo, int64_t hi, const NowSite& s)
{
    const bool belowAtLo = LibraryRefractedElevation(lo, s) < 0.0;
    while (hi - lo > 1) {
        const int64_t mid = lo + (hi - lo) / 2;
        const bool below = LibraryRefractedElevation(mid, s) < 0.0;
        ((below == belowAtLo) ? lo : hi) = mid;
    }
    return hi;
}

// Walks forward in 300 s strides. A change from below 0 to 0 or above is a rise, and the reverse
// is a set. Only the first of each is kept, and the loop stops once both are found. For the
// precise ephemeris the library's second moves to where a line through the precise elevations at
// when-30 and when+30 crosses 0. For example, e0 = -0.2 and e1 = 0.1 give 0.2 / 0.3 x 60 - 30 =
// +10 s. The shift is capped at ±600 s, and a time outside (request, request + 48 h] is dropped.
Crossings NextCrossings(const NowRequest& q, const NowSite& s)
{
    Crossings c;
    double prev = LibraryRefractedElevation(q.UtcSeconds, s);
    for (int64_t t = q.UtcSeconds + kRiseSetStepS;
         t <= q.UtcSeconds + kRiseSetWindowS && !(c.Rise && c.Set); t += kRiseSetStepS) {
        const double el = LibraryRefractedElevation(t, s);
        const bool rise = prev < 0.0 && el >= 0.0, set = prev >= 0.0 && el < 0.0;
        if ((rise && !c.Rise) || (set && !c.Set)) {
            int64_t when = NarrowWithLibrary(t - kRiseSetStepS, t, s);
            if (q.Ephemeris == NowEphemeris::Precise) {
                const double e0 = ElevationWith(q.Ephemeris, when - 30, s, q.Ut1MinusUtcS);
                const double e1 = ElevationWith(q.Ephemeris, when + 30, s, q.Ut1MinusUtcS);
                // Equal elevations give no line to intersect, so the library's second stands.
                if (e1 != e0) {
                    const double shift = std::clamp(-e0 / (e1 - e0) * 60.0 - 30.0, -600.0, 600.0);
                    when += static_cast<int64_t>(std::lround(shift));
                }
            }
            if (when > q.UtcSeconds && when <= q.UtcSeconds + kRiseSetWindowS)
                (rise ? c.Rise : c.Set) = when;
        }
        prev = el;
    }
    return c;
}

// A NaN fails isfinite and is rejected. UtcOffsetH is not checked here.
bool SiteValid(const NowSite& s)
{
    return std::isfinite(s.LatitudeDeg) && std::isfinite(s.LongitudeDeg) &&
           std::isfinite(s.HeightM) && std::fabs(s.LatitudeDeg) <= 90.0 &&
           std::fabs(s.LongitudeDeg) <= 180.0 && s.HeightM > -1000.0 && s.HeightM < 100000.0;
}

} // namespace

// Requires an exact, case-sensitive match. The names are the ones NowEphemerisName produces.
std::optional<NowEphemeris> NowEphemerisFromName(const QString& name)
{
    if (name == QLatin1String("library"))
        return NowEphemeris::Library;
    if (name == QLatin1String("precise"))
        return NowEphemeris::Precise;
    return std::nullopt;
}

QString NowEphemerisName(NowEphemeris e)
{
    return e == NowEphemeris::Library ? QStringLiteral("library") : QStringLiteral("precise");
}

// Checks the year, both sites, then frequency and UT1-UTC, and returns with only Error set at the
// first failure. Next it fills direction, Doppler and distance from the chosen ephemeris. Echo
// delay, path loss and Sun-Moon separation follow, and the optional rise and set search comes
// last.
NowFigures ComputeNowFigures(const NowRequest& q)
{
    NowFigures f;
    const int year = Split(q.UtcSeconds).Year;
    if (year < 1900 || year > 2100) {
        f.Error = QStringLiteral("the instant lies outside 1900-2100");
        return f;
    }
    if (!SiteValid(q.Home) || !SiteValid(q.Dx)) {
        f.Error = QStringLiteral("a station lies outside latitude -90..90, longitude -180..180, "
                                 "height -1000..100000 m");
        return f;
    }
    if (!std::isfinite(q.FrequencyMHz) || q.FrequencyMHz < 0.0 || !std::isfinite(q.Ut1MinusUtcS) ||
        std::fabs(q.Ut1MinusUtcS) > 1.0) {
        f.Error = QStringLiteral("the frequency must be 0 or more and UT1-UTC within -1..1 s");
        return f;
    }

    // Home elevation without refraction. The separation below compares two directions that both
    // lack refraction.
    double homeElAirless = 0.0;
    if (q.Ephemeris == NowEphemeris::Precise) {
        const auto t = ToPrecise(q.UtcSeconds);
        const auto home = precise::PreciseMoonAt(t, ToPrecise(q.Home), q.Ut1MinusUtcS, q.Refraction,
                                                 q.FrequencyMHz);
        const auto dx = precise::PreciseMoonAt(t, ToPrecise(q.Dx), q.Ut1MinusUtcS, q.Refraction,
                                               q.FrequencyMHz);
        f.HomeAzimuthDeg = home.AzimuthDeg;
        f.HomeElevationDeg = home.ElevationDeg;
        f.DxAzimuthDeg = dx.AzimuthDeg;
        f.DxElevationDeg = dx.ElevationDeg;
        f.HomeDopplerHz = home.OwnEchoDopplerHz;
        f.DxDopplerHz = dx.OwnEchoDopplerHz;
        // Sent by the Dx station and heard at home, computed by its own routine. The library
        // branch uses the average of the own-echo shifts instead.
        f.PathDopplerHz = precise::PreciseEchoDopplerHz(t, ToPrecise(q.Dx), ToPrecise(q.Home),
                                                        q.Ut1MinusUtcS, q.FrequencyMHz);
        f.DistanceKm = home.DistanceKm;
        homeElAirless =
            q.Refraction ? precise::PreciseMoonAt(t, ToPrecise(q.Home), q.Ut1MinusUtcS, false, 0.0)
                               .ElevationDeg
                         : home.ElevationDeg;
    } else {
        // Each group of Get... calls follows the LibraryMoon call for its station and refraction
        // setting. Moving a call would pair figures with the wrong site. The unrefracted home call
        // sits between the others only to take the airless elevation.
        LibraryMoon(q.UtcSeconds, q.Dx, q.Refraction, q.FrequencyMHz);
        f.DxAzimuthDeg = GetAzimuth();
        f.DxElevationDeg = GetElevation();
        f.DxDopplerHz = GetDoppler();
        LibraryMoon(q.UtcSeconds, q.Home, false, q.FrequencyMHz);
        homeElAirless = GetElevation();
        LibraryMoon(q.UtcSeconds, q.Home, q.Refraction, q.FrequencyMHz);
        f.HomeAzimuthDeg = GetAzimuth();
        f.HomeElevationDeg = GetElevation();
        f.HomeDopplerHz = GetDoppler();
        f.DistanceKm = GetDistance();
        // Each leg of the Dx-to-home path carries half of its station's own-echo shift.
        f.PathDopplerHz = 0.5 * (f.HomeDopplerHz + f.DxDopplerHz);
    }
    f.EchoDelayS = 2.0 * f.DistanceKm / kLightKmS;
    f.PathLossDb = PathLossDb(f.DistanceKm);

    // Body 1, at home, without refraction and at frequency 0. Its direction is compared with the
    // home Moon's azimuth and airless elevation.
    LibraryMoon(q.UtcSeconds, q.Home, false, 0.0, 1);
    f.SunMoonDeg = SkySeparationDeg(GetAzimuth(), GetElevation(), f.HomeAzimuthDeg, homeElAirless);

    // Two 48 h searches, one for each station. A caller can clear WithRiseSet to skip them and
    // leave all four events empty.
    if (q.WithRiseSet) {
        const Crossings home = NextCrossings(q, q.Home);
        const Crossings dx = NextCrossings(q, q.Dx);
        f.HomeMoonrise = home.Rise;
        f.HomeMoonset = home.Set;
        f.DxMoonrise = dx.Rise;
        f.DxMoonset = dx.Set;
    }
    // Valid stays false on every early return, so the figures count only from here.
    f.Valid = true;
    return f;
}

QString NowIsoUtc(int64_t utcSeconds)
{
    return QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::UTC).toString(Qt::ISODate);
}

// The offset is rounded to whole seconds before formatting, so 5.5 h adds 19800 s. Only the clock
// part is shown, so 23:00:00 plus 2 h reads 01:00:00.
QString NowClockText(int64_t utcSeconds, double offsetHours)
{
    const int64_t shifted = utcSeconds + static_cast<int64_t>(std::lround(offsetHours * 3600.0));
    return QDateTime::fromSecsSinceEpoch(shifted, Qt::UTC).toString(QStringLiteral("HH:mm:ss"));
}

// Matches 10038 within ±0.5 MHz, so a band value with rounding in it still maps to 10368. Every
// other value passes through unchanged.
double NowFrequencyMHz(long double bandFrequencyMHz)
{
    if (std::fabs(bandFrequencyMHz - 10038.0L) < 0.5L)
        return 10368.0;
    return static_cast<double>(bandFrequencyMHz);
}
