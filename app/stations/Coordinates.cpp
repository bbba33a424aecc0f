// SPDX-License-Identifier: GPL-3.0-or-later
#include "Coordinates.h"

#include "Locator.h"

#include <cmath>
#include <limits>

namespace
{

long double SnapToWhole(long double v, long double hair)
{
    // Returns the nearest whole number when v lies within hair of it, else v unchanged.
    const long double whole = std::round(v);
    return std::fabs(v - whole) < hair ? whole : v;
}

} // namespace

Dms SplitToDms(long double degrees)
{
    // Not finite gives 0 0 0; a magnitude of 2^31 or more would overflow int32_t, so it gives the
    // largest degrees.
    if (!std::isfinite(degrees))
        return {};
    const long double a = std::fabs(degrees);
    if (a >= 2147483648.0L)
        return {std::numeric_limits<int32_t>::max(), 0, 0};
    // A value built from whole degrees, minutes and seconds can land a hair
    // below the whole degree or minute (42 + 3/60 gives 2.99999... minutes);
    // such a hair is rounding, not part of the value, and must not turn 42 3 0
    // into 42 2 59. It is far below a tenth of a second, so values that
    // really round to 60 seconds still take the cap below.
    const long double deg = std::trunc(SnapToWhole(a, 1e-12L));
    // 37.8125 gives deg 37 and m 48.75, so min 48 and seconds floor(0.75 × 600 + 0.5)/10 = 45.0.
    const long double m = SnapToWhole((a - deg) * 60, 1e-10L);
    const long double min = std::trunc(m);
    long double s = std::floor((m - min) * 600 + 0.5L) / 10;
    // Rounding to tenths can reach 60.0: 37.99999 gives 59.9994 minutes and 599.64 + 0.5 floors to
    // 600. The cap keeps the minutes and degrees as they are.
    if (s > 59)
        s = 59;
    return {static_cast<int32_t>(deg), static_cast<int32_t>(min),
            static_cast<int32_t>(std::trunc(s))};
}

void SplitStationToDms(AppState& state, Station station)
{
    StationFields f = FieldsOf(state, station);
    // Only magnitudes reach the companions; the sign of each coordinate is dropped here.
    const Dms lat = SplitToDms(f.Latitude);
    const Dms lon = SplitToDms(f.Longitude);
    f.LatDeg = lat.Deg;
    f.LatMin = lat.Min;
    f.LatSec = lat.Sec;
    f.LongDeg = lon.Deg;
    f.LongMin = lon.Min;
    f.LongSec = lon.Sec;
}

namespace
{

long double FromDms(int32_t deg, int32_t min, int32_t sec)
{
    // The sum is taken as a magnitude, so any sign typed into a companion is dropped and only the
    // hemisphere letter signs the result.
    return std::fabs(static_cast<long double>(deg) + static_cast<long double>(min) / 60 +
                     static_cast<long double>(sec) / 3600);
}

} // namespace

void DmsToLatitude(AppState& state, Station station)
{
    StationFields f = FieldsOf(state, station);
    const long double v = FromDms(f.LatDeg, f.LatMin, f.LatSec);
    // Any letter other than "S" leaves the latitude positive.
    f.Latitude = f.LatHemisphere == QLatin1String("S") ? -v : v;
}

void DmsToLongitude(AppState& state, Station station)
{
    StationFields f = FieldsOf(state, station);
    const long double v = FromDms(f.LongDeg, f.LongMin, f.LongSec);
    f.Longitude = f.LongHemisphere == QLatin1String("W") ? -v : v;
}

void ShowHemispheres(AppState& state, Station station)
{
    StationFields f = FieldsOf(state, station);
    f.LatHemisphere = f.Latitude >= 0 ? QStringLiteral("N") : QStringLiteral("S");
    f.LongHemisphere = f.Longitude > 0 ? QStringLiteral("E") : QStringLiteral("W");
}

void ToggleLatHemisphere(AppState& state, Station station)
{
    StationFields f = FieldsOf(state, station);
    if (f.LatHemisphere == QLatin1String("S")) {
        f.LatHemisphere = QStringLiteral("N");
        // fabs rather than negation, so a latitude that is already positive stays in the north.
        f.Latitude = std::fabs(f.Latitude);
    } else if (f.LatHemisphere == QLatin1String("N")) {
        f.LatHemisphere = QStringLiteral("S");
        f.Latitude = -f.Latitude;
    }
    // The locator is recomputed after the sign has changed, so it takes the new hemisphere.
    PositionToLocator(state, station);
}

void ToggleLongHemisphere(AppState& state, Station station)
{
    StationFields f = FieldsOf(state, station);
    if (f.LongHemisphere == QLatin1String("E")) {
        f.LongHemisphere = QStringLiteral("W");
        f.Longitude = -f.Longitude;
    } else if (f.LongHemisphere == QLatin1String("W")) {
        f.LongHemisphere = QStringLiteral("E");
        f.Longitude = std::fabs(f.Longitude);
    }
    PositionToLocator(state, station);
}
