// SPDX-License-Identifier: GPL-3.0-or-later
// Days since 1900, Greenwich sidereal time and right ascension as text.

#include "EarthTime.h"

#include "AstroMath.h"

#include <cmath>

namespace pellor
{

double DayNumber(int year, int month, double day)
{
    int y = year;
    int m = month;
    if (m < 3) {
        m += 12;
        y -= 1;
    }
    const int a = y / 100; // C++ integer division truncates towards zero
    const int b = 2 - a + a / 4;
    return Int(365.25 * y) - 694025.0 + Int(30.6001 * (m + 1)) + b + day - 0.5;
}

double GreenwichSiderealHours(int year, int month, int day, double utHours)
{
    const double d0 = DayNumber(year, month, day);
    const double dj = DayNumber(year, 1, 0.0);
    const double T = dj / 36525.0;
    const double r0 = 6.6460656 + 0.051262 * T + 0.00002581 * T * T;
    const double r1 = 2400.0 * (T - (year - 1900) / 100.0);
    const double b = 24.0 - r0 - r1;
    const double t0 = 0.0657098 * (d0 - dj) - b;
    double gst = t0 + 1.002737908 * utHours;
    while (gst > 24.0)
        gst -= 24.0;
    while (gst < 0.0)
        gst += 24.0;
    return gst;
}

void WriteRightAscension(unsigned char* text, double hours)
{
    // Always a readable time of day: the topocentric shift can carry the value
    // a little below 0 h (or past 24 h), which is the same time of day.
    double v = std::isfinite(hours) ? std::fmod(hours, 24.0) : 0.0;
    if (v < 0.0)
        v += 24.0;
    int h = static_cast<int>(Int(v));
    const double mPrime = (v - h) * 60.0;
    int m = static_cast<int>(Int(mPrime));
    int s = static_cast<int>(std::nearbyint((mPrime - m) * 60.0)); // halves to even
    if (s >= 60) {
        s -= 60;
        ++m;
    }
    if (m >= 60) {
        m -= 60;
        ++h;
    }
    if (h >= 24)
        h -= 24;
    const int parts[3] = {h, m, s};
    unsigned char* out = text + 1;
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            *out++ = ':';
        *out++ = static_cast<unsigned char>('0' + parts[i] / 10);
        *out++ = static_cast<unsigned char>('0' + parts[i] % 10);
    }
    text[0] = 8;
}

} // namespace pellor
