// SPDX-License-Identifier: GPL-3.0-or-later
#include "StationFields.h"

StationFields FieldsOf(AppState& s, Station station)
{
    // Home takes the Home* members, with GridSquareWork as the shown locator; every other Station
    // value takes the Dx* members. The result holds references into `s`, so writes through it
    // change AppState directly and `s` must outlive it.
    if (station == Station::Home)
        return {
            // Positional aggregate initialisation: this order must match the member order of
            // StationFields, because swapping two QStrings or two long doubles would still compile
            // and bind the wrong member.
            s.HomeCallSign,       s.HomeLocation,      s.HomeLatitude,       s.HomeLongitude,
            s.HomeHeightM,        s.HomeUtcOffset,     s.HomeDishCm,         s.HomeLatDeg,
            s.HomeLatMin,         s.HomeLatSec,        s.HomeLongDeg,        s.HomeLongMin,
            s.HomeLongSec,        s.HomeLatHemisphere, s.HomeLongHemisphere, s.GridSquareWork,
            s.HomeLocatorLatDeg,  s.HomeLocatorLatMin, s.HomeLocatorLatSec,  s.HomeLocatorLongDeg,
            s.HomeLocatorLongMin, s.HomeLocatorLongSec};
    return {s.DxCallSign,       s.DxLocation,      s.DxLatitude,       s.DxLongitude,
            s.DxHeightM,        s.DxUtcOffset,     s.DxDishCm,         s.DxLatDeg,
            s.DxLatMin,         s.DxLatSec,        s.DxLongDeg,        s.DxLongMin,
            s.DxLongSec,        s.DxLatHemisphere, s.DxLongHemisphere, s.DxGridSquare,
            s.DxLocatorLatDeg,  s.DxLocatorLatMin, s.DxLocatorLatSec,  s.DxLocatorLongDeg,
            s.DxLocatorLongMin, s.DxLocatorLongSec};
}
