// SPDX-License-Identifier: GPL-3.0-or-later
#include "TrackingTarget.h"

#include "AppState.h"
#include "Pellor_sunmoon.h"
#include "SettingsFile.h"
#include "precise/PreciseMoon.h"

TrackingStation HomeTrackingStation(const AppState& state)
{
    TrackingStation station;
    station.LatitudeDeg = double(state.HomeLatitude);
    station.LongitudeDeg = double(state.HomeLongitude);
    station.HeightM = double(state.HomeHeightM);
    station.Refraction = state.RefractionFlag == 1;
    station.Ut1MinusUtcS = ReadUt1MinusUtcSetting();
    return station;
}

SkyDirection MoonDirection(const TrackingStation& station, const QDateTime& utc)
{
    const QDateTime t = utc.toUTC();
    const QDate d = t.date();
    const QTime h = t.time();
    if (station.Ephemeris == NowEphemeris::Precise) {
        const precise::PreciseInstant instant{d.year(), d.month(),  d.day(),
                                              h.hour(), h.minute(), h.second() + h.msec() / 1000.0};
        const precise::PreciseMoonResult moon = precise::PreciseMoonAt(
            instant, {station.LatitudeDeg, station.LongitudeDeg, station.HeightM},
            station.Ut1MinusUtcS, station.Refraction, 0.0);
        if (moon.Valid)
            return {moon.AzimuthDeg, moon.ElevationDeg};
        // Outside 1900..2100 the library's position is the only one there is.
    }
    // The same call the live display makes for the home station (body 0 = Moon).
    DataToDLL(uint16_t(d.year()), uint16_t(d.month()), uint16_t(d.day()), uint16_t(h.hour()),
              uint16_t(h.minute()), uint16_t(h.second()), station.HeightM, station.LatitudeDeg,
              station.LongitudeDeg, station.Refraction ? 1 : 0, 0, 0.0);
    return {GetAzimuth(), GetElevation()};
}

SkyDirection HomeMoonDirectionKeepingLiveContext(const AppState& state, const QDateTime& utc)
{
    const SkyDirection moon = MoonDirection(HomeTrackingStation(state), utc);
    // The precise Moon leaves the library alone; the library's position has
    // overwritten the context, so the live display's own call is made again.
    const QDateTime t = utc.toUTC();
    const QDate d = t.date();
    const QTime h = t.time();
    DataToDLL(uint16_t(d.year()), uint16_t(d.month()), uint16_t(d.day()), uint16_t(h.hour()),
              uint16_t(h.minute()), uint16_t(h.second()), double(state.HomeHeightM),
              double(state.HomeLatitude), double(state.HomeLongitude), state.RefractionFlag,
              state.TargetIsSun, double(state.FrequencyMHz));
    return moon;
}
