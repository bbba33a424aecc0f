// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Places on the Earth: the distance and azimuth between two places, and grid
// locators.

#include <cstdint>

namespace pellor
{

double DxDistanceOrAzimuth(double lon1, double lat1, double lon2, double lat2, uint8_t mode);

// Short strings: text[0] is the length, text[1..] the characters.
void WriteLocator(unsigned char* text, double latitudeDeg, double longitudeDeg);
double LocatorCentre(const unsigned char* locator, uint8_t which);

} // namespace pellor
