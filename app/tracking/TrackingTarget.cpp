#include "TrackingTarget.h"

#include "AppState.h"
#include "Pellor_sunmoon.h"

TrackingStation HomeTrackingStation(const AppState& state)
{
    return {double(state.HomeLatitude), double(state.HomeLongitude), double(state.HomeHeightM),
            state.RefractionFlag == 1};
}

SkyDirection MoonDirection(const TrackingStation& station, const QDateTime& utc)
{
    const QDateTime t = utc.toUTC();
    const QDate d = t.date();
    const QTime h = t.time();
    // The same call the live display makes for the home station (body 0 = Moon).
    DataToDLL(uint16_t(d.year()), uint16_t(d.month()), uint16_t(d.day()), uint16_t(h.hour()),
              uint16_t(h.minute()), uint16_t(h.second()), station.HeightM, station.LatitudeDeg,
              station.LongitudeDeg, station.Refraction ? 1 : 0, 0, 0.0);
    return {GetAzimuth(), GetElevation()};
}

SkyDirection HomeMoonDirectionKeepingLiveContext(const AppState& state, const QDateTime& utc)
{
    const SkyDirection moon = MoonDirection(HomeTrackingStation(state), utc);
    const QDateTime t = utc.toUTC();
    const QDate d = t.date();
    const QTime h = t.time();
    DataToDLL(uint16_t(d.year()), uint16_t(d.month()), uint16_t(d.day()), uint16_t(h.hour()),
              uint16_t(h.minute()), uint16_t(h.second()), double(state.HomeHeightM),
              double(state.HomeLatitude), double(state.HomeLongitude), state.RefractionFlag,
              state.TargetIsSun, double(state.FrequencyMHz));
    return moon;
}
