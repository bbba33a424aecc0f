// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Nutation in longitude and obliquity, the true obliquity, and ecliptic to
// equatorial coordinates.

namespace pellor
{

struct Nutation {
    double LongitudeDeg; // delta psi
    double ObliquityDeg; // delta epsilon
};
Nutation ComputeNutation(double daysSince1900);

// True obliquity (radians) for the date at 0 h UT plus the nutation in obliquity.
double TrueObliquityRad(int year, int month, int day, double nutationObliquityDeg);

struct Equatorial {
    double RightAscensionRad; // 0..2pi
    double DeclinationRad;
};
Equatorial EclipticToEquatorial(double longitudeRad, double latitudeRad, double obliquityRad);

} // namespace pellor
