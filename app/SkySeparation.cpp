// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkySeparation.h"

#include <algorithm>
#include <cmath>

double SkySeparationDeg(double az1, double el1, double az2, double el2)
{
    constexpr double r = M_PI / 180.0;
    const double c = std::sin(el1 * r) * std::sin(el2 * r) +
                     std::cos(el1 * r) * std::cos(el2 * r) * std::cos((az1 - az2) * r);
    // Rounding can push the cosine just past ±1 for (anti)parallel directions.
    return std::acos(std::clamp(c, -1.0, 1.0)) / r;
}
