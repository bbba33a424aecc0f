// SPDX-License-Identifier: GPL-3.0-or-later
// Nutation in longitude and obliquity, the true obliquity, and ecliptic to
// equatorial coordinates.

#include "Nutation.h"

#include "EarthTime.h"

#include "AstroMath.h"

#include <cmath>

namespace pellor
{

// Each argument is a base angle in degrees plus 360 times the fractional part of a rate in turns
// per century, so only the partial turn enters the series; all five are then converted to radians.
Nutation ComputeNutation(double d)
{
    // Julian centuries of 36525 days from the same epoch as d; for example d = 36525 gives T = 1.
    const double T = d / 36525.0;
    const double T2 = T * T;
    const double L = Radians(279.6967 + 360.0 * Frac(100.0021358 * T) + 0.000303 * T2);
    const double Lp = Radians(270.4342 + 360.0 * Frac(1336.855231 * T) - 0.001133 * T2);
    const double M = Radians(358.4758 + 360.0 * Frac(99.99736056 * T) - 0.00015 * T2);
    const double Mp = Radians(296.1046 + 360.0 * Frac(1325.552359 * T) + 0.009192 * T2);
    const double Om = Radians(259.1833 - 360.0 * Frac(5.372616667 * T) + 0.002078 * T2);

    // Sums in arcseconds.
    const double dpsi = (-17.2327 - 0.01737 * T) * std::sin(Om) +
                        (-1.2729 - 0.00013 * T) * std::sin(2.0 * L) + 0.2088 * std::sin(2.0 * Om) -
                        0.2037 * std::sin(2.0 * Lp) + (0.1261 - 0.00031 * T) * std::sin(M) +
                        0.0675 * std::sin(Mp) - (0.0497 - 0.00012 * T) * std::sin(2.0 * L + M) -
                        0.0342 * std::sin(2.0 * Lp - Om) - 0.0261 * std::sin(2.0 * Lp + Mp) +
                        0.0214 * std::sin(2.0 * L - M) -
                        0.0149 * std::sin(2.0 * L - 2.0 * Lp + Mp) +
                        0.0124 * std::sin(2.0 * L - Om) + 0.0114 * std::sin(2.0 * Lp - Mp);
    // Nutation in obliquity, in arcseconds: a cosine series over the same arguments as the sum for
    // longitude.
    const double deps = (9.21 + 0.00091 * T) * std::cos(Om) +
                        (0.5522 - 0.00029 * T) * std::cos(2.0 * L) - 0.0904 * std::cos(2.0 * Om) +
                        0.0884 * std::cos(2.0 * Lp) + 0.0216 * std::cos(2.0 * L + M) +
                        0.0183 * std::cos(2.0 * Lp - Om) + 0.013 * std::cos(2.0 * L + Mp) -
                        0.0093 * std::cos(2.0 * L - M) - 0.0066 * std::cos(2.0 * L - Om);
    // Dividing by 3600 gives degrees, the unit in which the callers add these values to the
    // longitude and obliquity.
    return Nutation{dpsi / 3600.0, deps / 3600.0};
}

double TrueObliquityRad(int year, int month, int day, double nutationObliquityDeg)
{
    // Only the date's day number is used, so the mean obliquity is that of 0 h UT whatever the
    // time of day.
    const double t0 = DayNumber(year, month, day) / 36525.0;
    // Mean obliquity in degrees; at t0 = 1 it is 23.45229444 - 46.84909 / 3600, about 23.43928.
    const double eps0 =
        23.45229444 - (46.845 * t0 + 0.0059 * t0 * t0 - 0.00181 * t0 * t0 * t0) / 3600.0;
    return Radians(eps0 + nutationObliquityDeg);
}

Equatorial EclipticToEquatorial(double lambda, double beta, double eps)
{
    double c = std::cos(beta);
    // Kept away from zero so that the tangent of the latitude stays finite at a pole.
    if (std::fabs(c) < 1e-20)
        c = 1e-20;
    const double tanBeta = std::sin(beta) / c;
    Equatorial q;
    q.DeclinationRad =
        SafeAsin(std::sin(beta) * std::cos(eps) + c * std::sin(eps) * std::sin(lambda));
    const double y = std::sin(lambda) * std::cos(eps) - tanBeta * std::sin(eps);
    // The arctangent alone gives -pi/2..pi/2; half a turn is added when cos(lambda) is negative to
    // reach the right quadrant.
    double alpha = std::atan(y / std::cos(lambda));
    if (std::cos(lambda) < 0.0)
        alpha += kPi;
    if (alpha > kTwoPi)
        alpha -= kTwoPi;
    // A fourth-quadrant result such as -0.1 becomes 6.183, keeping the value within 0..2pi.
    if (alpha < 0.0)
        alpha += kTwoPi;
    q.RightAscensionRad = alpha;
    return q;
}

} // namespace pellor
