// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>

#include "NowFigures.h"

struct AppState;

// Where an antenna has to point: degrees, azimuth from north through east.
struct SkyDirection {
    double AzimuthDeg = 0;
    double ElevationDeg = 0;
};

// The station whose antenna is steered.
struct TrackingStation {
    double LatitudeDeg = 0;  // north positive
    double LongitudeDeg = 0; // east positive
    double HeightM = 0;      // above sea level
    bool Refraction = false; // elevation with the library's refraction
    // The precise Moon by default (the live figures' own); the library's
    // position on request.
    NowEphemeris Ephemeris = NowEphemeris::Precise;
    double Ut1MinusUtcS = 0; // for the precise Moon's Earth rotation
};

// The home station as the live display uses it (position and refraction flag),
// with UT1-UTC from "TavrelS.ini".
TrackingStation HomeTrackingStation(const AppState& state);

// The Moon's azimuth and elevation for the station at a UTC instant. Every
// tracked position comes from here. The library's position (to the whole
// second) overwrites the library's context; the precise one leaves it alone.
SkyDirection MoonDirection(const TrackingStation& station, const QDateTime& utc);

// The home station's Moon for the window's tracking. Afterwards the library's
// context is left as the live display's own call for this instant leaves it
// (its body, refraction and frequency), because other figures of the main
// window read that context without a call of their own.
SkyDirection HomeMoonDirectionKeepingLiveContext(const AppState& state, const QDateTime& utc);
