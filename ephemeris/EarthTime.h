// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Days since 1900, Greenwich sidereal time and right ascension as text.

namespace pellor
{

// Days since 1900 January 0.5 (Julian Day - 2415020) of a Gregorian date;
// the day may carry a fraction.
double DayNumber(int year, int month, double day);

// Greenwich sidereal time in hours, 0..24.
double GreenwichSiderealHours(int year, int month, int day, double utHours);

// Right ascension (hours) as the short string hh:mm:ss: text[0] is the length,
// text[1..] the characters.
void WriteRightAscension(unsigned char* text, double rightAscensionHours);

} // namespace pellor
