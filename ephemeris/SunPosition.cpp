// SPDX-License-Identifier: GPL-3.0-or-later
// The Sun's true longitude and distance (a low-precision solar theory).

#include "SunPosition.h"

#include "AstroMath.h"

#include <cmath>

namespace pellor
{

SunPosition ComputeSun(double d)
{
    const double T = d / 36525.0;
    const double T2 = T * T;
    const double L = 279.69668 + 360.0 * Frac(100.0021359 * T) + 0.0003025 * T2;
    const double M = 358.47583 + 360.0 * Frac(99.99736042 * T) - (0.00015 + 0.0000033 * T) * T2;
    const double e = 0.01675104 - 0.0000418 * T - 0.000000126 * T2;

    // Kepler's equation by Newton's method. The Sun's orbit is nearly circular
    // and this converges in a few rounds; the cap only guards absurd dates.
    const double mr = Radians(M) - kTwoPi * Int(Radians(M) / kTwoPi);
    double E = mr;
    for (int round = 0; round < 100; ++round) {
        const double delta = E - e * std::sin(E) - mr;
        if (std::fabs(delta) < 1e-10)
            break;
        E -= delta / (1.0 - e * std::cos(E));
    }
    const double nu = 2.0 * std::atan(std::sqrt((1.0 + e) / (1.0 - e)) * std::tan(E / 2.0));

    // Planetary and lunar perturbations (degrees).
    const double A = Radians(153.23 + 360.0 * Frac(62.55209472 * T));
    const double B = Radians(216.57 + 360.0 * Frac(125.1041894 * T));
    const double C = Radians(312.69 + 360.0 * Frac(91.56766028 * T));
    const double Dm = Radians(350.74 + 360.0 * Frac(1236.853095 * T) - 0.00144 * T2);
    const double Ee = Radians(231.19 + 20.2 * T);
    const double H = Radians(353.4 + 360.0 * Frac(183.1353208 * T));
    const double dL = 0.00134 * std::cos(A) + 0.00154 * std::cos(B) + 0.002 * std::cos(C) +
                      0.00179 * std::sin(Dm) + 0.00178 * std::sin(Ee);
    const double dR = 0.00000543 * std::sin(A) + 0.00001575 * std::sin(B) +
                      0.00001627 * std::sin(C) + 0.00003076 * std::cos(Dm) +
                      0.00000927 * std::sin(H);

    SunPosition s;
    double longitude = Radians(L - M + dL) + nu;
    while (longitude < 0.0)
        longitude += kTwoPi;
    while (longitude > kTwoPi)
        longitude -= kTwoPi;
    s.LongitudeRad = longitude;
    s.DistanceAU = 1.0000002 * (1.0 - e * std::cos(E)) + dR;
    return s;
}

} // namespace pellor
