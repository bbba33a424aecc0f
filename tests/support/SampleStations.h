// SPDX-License-Identifier: GPL-3.0-or-later
// The stations the tests, the benchmarks and the screenshots set up: one
// record per place, and one routine that puts a record into either station.

#pragma once

#include "AppState.h"
#include "StationFields.h"

struct SampleStation {
    const char* CallSign;
    const char* Location;
    const char* GridSquare;
    long double Latitude;  // degrees, north positive
    long double Longitude; // degrees, east positive
    long double HeightM;
    long double UtcOffset; // hours
    long double DishCm;
};

inline constexpr SampleStation SampleBoston{"N0CALL", "Boston", "FN42li", 42.36L,
                                            -71.06L,  20,       -5,       300};
inline constexpr SampleStation SampleBremen{"DX1TST", "Bremen", "JO43jb", 53.08L,
                                            8.80L,    10,       1,        250};
inline constexpr SampleStation SampleMelbourne{"VK0HOM", "Melbourne", "QF22ii", -37.5L,
                                               145.25L,  120,         10,       0};

inline void PutStation(AppState& s, Station which, const SampleStation& station)
{
    StationFields f = FieldsOf(s, which);
    f.CallSign = QString::fromLatin1(station.CallSign);
    f.Location = QString::fromLatin1(station.Location);
    (which == Station::Home ? s.HomeGridSquare : s.DxGridSquare) =
        QString::fromLatin1(station.GridSquare);
    f.Latitude = station.Latitude;
    f.Longitude = station.Longitude;
    f.HeightM = station.HeightM;
    f.UtcOffset = station.UtcOffset;
    f.DishCm = station.DishCm;
}

// The sample pair: Boston at home, Bremen as the Dx station, in use.
inline void PutSamplePair(AppState& s)
{
    PutStation(s, Station::Home, SampleBoston);
    PutStation(s, Station::Dx, SampleBremen);
    s.ShowStationB = 1;
}
