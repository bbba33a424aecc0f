// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Sun's true longitude and distance (a low-precision solar theory).

namespace pellor
{

struct SunPosition {
    double LongitudeRad; // true (geometric), 0..2pi
    double DistanceAU;   // radius vector
};
SunPosition ComputeSun(double daysSince1900);

} // namespace pellor
