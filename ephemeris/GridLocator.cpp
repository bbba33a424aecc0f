// SPDX-License-Identifier: GPL-3.0-or-later
// Places on the Earth: the distance and azimuth between two places, and grid
// locators.

#include "GridLocator.h"

#include "AstroMath.h"

#include <cmath>

namespace pellor
{

double DxDistanceOrAzimuth(double lon1, double lat1, double lon2, double lat2, uint8_t mode)
{
    const double a = 6378.0, b = 6356.0;
    const double k = b * b / (a * a);
    const double phi1 = Radians(lat1), phi2 = Radians(lat2);
    const double psi1 = std::atan2(k * std::sin(phi1), std::cos(phi1));
    const double psi2 = std::atan2(k * std::sin(phi2), std::cos(phi2));
    const double cosSigma = std::cos(Radians(lon1 - lon2)) * std::cos(psi1) * std::cos(psi2) +
                            std::sin(psi1) * std::sin(psi2);
    // Rounding can make cos(sigma) a hair larger than 1 for nearby points.
    const double sinSigma = std::sqrt(std::fmax(0.0, 1.0 - cosSigma * cosSigma));
    const double sigma = std::atan2(sinSigma, cosSigma);

    if (mode == 0) {
        double az = std::atan2(std::sin(Radians(lon2 - lon1)) * std::cos(psi2) * std::cos(psi1),
                               std::sin(psi2) - std::sin(psi1) * std::cos(sigma));
        if (az < 0.0)
            az += kTwoPi;
        return Degrees(az);
    }

    // Coincident points: every quotient below would be 0/0.
    if (sigma == 0.0)
        return 0.0;
    const double p = std::fmin(psi1, psi2);
    const double q = std::fmax(psi1, psi2);
    const double a1 =
        std::atan2(std::sin(p) * std::sin(sigma), std::sin(q) - std::sin(p) * std::cos(sigma));
    const double s1 = std::sin(a1);
    const double s2 = std::sin(a1 + sigma);
    const double u = std::fabs(s1) > std::fabs(s2) ? std::sin(p) / s1 : std::sin(q) / s2;
    const double b0 = std::atan2(u, std::sqrt(std::fabs(1.0 - u * u)) * b / a);
    const double sinB0 = std::sin(b0);
    const double n = sinB0 * sinB0 * (1.0 - k);
    const double c = 1.0 / std::sqrt(1.0 - n);
    const double x1 = std::atan2(c * std::sin(a1), std::cos(a1));
    const double x2 = std::atan2(c * std::sin(a1 + sigma), std::cos(a1 + sigma));
    return a * ((x2 - x1) * (1.0 - n / 4.0) - n * (std::sin(2.0 * x2) - std::sin(2.0 * x1)) / 8.0);
}

namespace
{

// A character code offset from a base; non-finite inputs (NaN degrees) give
// the base character rather than an undefined conversion.
unsigned char OffsetChar(char base, double steps)
{
    if (!std::isfinite(steps))
        return static_cast<unsigned char>(base);
    return static_cast<unsigned char>(base + static_cast<int>(Int(steps)));
}

unsigned char Upper(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

} // namespace

void WriteLocator(unsigned char* text, double latitudeDeg, double longitudeDeg)
{
    double x = longitudeDeg / 360.0 + 0.5;
    double y = latitudeDeg / 180.0 + 0.5;
    struct Pair {
        double n;
        char first;
    };
    static constexpr Pair kPairs[] = {{18.0, 'A'}, {10.0, '0'}, {24.0, 'a'}};
    int len = 0;
    for (const Pair& pair : kPairs) {
        x = Frac(x) * pair.n;
        y = Frac(y) * pair.n;
        text[1 + len++] = OffsetChar(pair.first, x);
        text[1 + len++] = OffsetChar(pair.first, y);
    }
    text[0] = static_cast<unsigned char>(len);
}

// The centre of the locator's smallest complete unit: sub-square with six
// characters, square with four or five, field with two or three, the whole
// grid (0, 0) with fewer. Characters beyond the length byte are never read.
double LocatorCentre(const unsigned char* locator, uint8_t which)
{
    int len = locator ? locator[0] : 0;
    if (len > 8)
        len = 8;
    unsigned char c[9] = {};
    for (int i = 1; i <= len; ++i)
        c[i] = Upper(locator[i]);

    // Position east of 180 W (or north of 90 S) in sub-square units: longitude
    // in twelfths of a degree, latitude in twenty-fourths.
    const int lonIdx = which == 0 ? 1 : 2;
    double units;
    if (len >= 6)
        units =
            ((c[lonIdx] - 'A') * 10.0 + (c[lonIdx + 2] - '0')) * 24.0 + (c[lonIdx + 4] - 'A') + 0.5;
    else if (len >= 4)
        units = ((c[lonIdx] - 'A') * 10.0 + (c[lonIdx + 2] - '0')) * 24.0 + 12.0;
    else if (len >= 2)
        units = (c[lonIdx] - 'A') * 240.0 + 120.0;
    else
        units = 2160.0;
    const double x = units - 2160.0;
    return which == 0 ? x / 12.0 : x / 24.0;
}

} // namespace pellor
