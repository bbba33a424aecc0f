// SPDX-License-Identifier: GPL-3.0-or-later
#include "StationCalls.h"

#include "AppState.h"
#include "OwnEphemeris.h"

void SetObserver(AppState& state, Station station)
{
    // Writes both degrees and radians so the observer fields agree; library state is not touched,
    // which CallStation feeds separately.
    const bool home = station == Station::Home;
    const long double longitude = home ? state.HomeLongitude : state.DxLongitude;
    const long double latitude = home ? state.HomeLatitude : state.DxLatitude;
    state.ObserverLongitudeDeg = longitude;
    state.ObserverLongitudeRad = longitude * DegToRad;
    state.ObserverLatitudeDeg = latitude;
    state.ObserverLatitudeRad = latitude * DegToRad;
}

void CallStation(const EphemerisCalls& calls, const AppState& state, Station station, uint16_t year,
                 uint16_t month, uint16_t day, uint16_t hour, uint16_t minute, uint16_t second,
                 uint8_t body)
{
    const bool home = station == Station::Home;
    // The height, latitude and longitude come from the chosen station and are cast to DataToDLL's
    // double parameters, as is the state's frequency.
    calls.DataToDLL(year, month, day, hour, minute, second,
                    static_cast<double>(home ? state.HomeHeightM : state.DxHeightM),
                    static_cast<double>(home ? state.HomeLatitude : state.DxLatitude),
                    static_cast<double>(home ? state.HomeLongitude : state.DxLongitude),
                    state.RefractionFlag, body, static_cast<double>(state.FrequencyMHz));
}

void CallStationAt(const EphemerisCalls& calls, const AppState& state, Station station,
                   uint16_t minute, uint16_t second)
{
    // The date and hour are fixed from the state while the minute is the caller's, so a sweep
    // minute above 59 is passed on unchanged.
    CallStation(calls, state, station, state.CalcYear, state.CalcMonth, state.CalcDay,
                state.CalcHour, minute, second, state.TargetIsSun);
}
