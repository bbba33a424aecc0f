// SPDX-License-Identifier: GPL-3.0-or-later
#include "SignalWidth.h"

#include <algorithm>
#include <cmath>

namespace
{

long double ShortWay(long double delta)
{
    // Reduces to [−180, 180]: 359 gives −1, −350 gives 10.
    return std::remainder(delta, 360.0L);
}

} // namespace

long double LibrationRate(LibrationPoint from, LibrationPoint to)
{
    const long double db = to.latitude - from.latitude;
    const long double dl = ShortWay(to.longitude - from.longitude);
    // Length of the change in degrees, halved for the two-minute step; latitude is not reduced.
    return std::sqrt(db * db + dl * dl) / 2;
}

long double PathLibrationRate(LibrationPoint homeFrom, LibrationPoint homeTo, LibrationPoint dxFrom,
                              LibrationPoint dxTo)
{
    // The two stations' changes are averaged before the length is taken, not their separate rates.
    const long double db =
        ((homeTo.latitude - homeFrom.latitude) + (dxTo.latitude - dxFrom.latitude)) / 2;
    const long double dl = (ShortWay(homeTo.longitude - homeFrom.longitude) +
                            ShortWay(dxTo.longitude - dxFrom.longitude)) /
                           2;
    return std::sqrt(db * db + dl * dl) / 2;
}

long double SignalWidthHz(long double rateDegPerMin, long double frequencyGHz)
{
    // 0.001 deg/min at 10 GHz gives 60 Hz.
    return rateDegPerMin * 6000 * frequencyGHz;
}

long double DecimalIntegerPart(long double value)
{
    if (!std::isfinite(value))
        return value;
    const long double nearest = std::round(value);
    // A relative tolerance of 1e-9: 2299.9999999997 snaps to 2300, while 2299.6 truncates to 2299.
    if (std::fabs(value - nearest) <= 1e-9L * std::max(1.0L, std::fabs(value)))
        return nearest;
    return std::trunc(value);
}

long double LibraryFrequencyMHz(long double frequencyGHz)
{
    const long double ghz = frequencyGHz > 48 ? frequencyGHz / 4 : frequencyGHz;
    return DecimalIntegerPart(ghz * 1000);
}

long double FoldSpatialOffset(long double angleDeg)
{
    long double p = angleDeg;
    // −100 becomes 260 here and then 80 below; 300 becomes −60.
    if (p < 0)
        p += 360;
    if (p > 90 && p <= 270)
        p -= 180;
    if (p > 270 && p <= 360)
        p -= 360;
    return p;
}
