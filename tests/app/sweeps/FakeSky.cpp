// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeSky.h"

// None of the fake entry points below takes a context argument, so they all share this one
// function-local FakeSky, built on first use.
FakeSky& Sky()
{
    static FakeSky sky;
    return sky;
}

void ResetSky()
{
    // Assigning a default FakeSky restores every default answer and empties calls, runs and
    // dopplerReads, so no test sees another test's record.
    Sky() = FakeSky{};
}

namespace
{

void FakeDataToDLL(uint16_t year, uint16_t month, uint16_t day, uint16_t hour, uint16_t minute,
                   uint16_t second, double heightM, double latitude, double longitude,
                   uint8_t refraction, uint8_t body, double frequencyMHz)
{
    // Each call is appended, and the getters below answer for calls.back(). A getter is therefore
    // only valid after at least one DataToDLL call.
    Sky().calls.push_back({year, month, day, hour, minute, second, heightM, latitude, longitude,
                           refraction, body, frequencyMHz});
}

double FakeElevation()
{
    return Sky().elevation(Sky().Last());
}
double FakeAzimuth()
{
    return Sky().azimuth(Sky().Last());
}
double FakeDecTopo()
{
    return Sky().decTopo(Sky().Last());
}
double FakeGha()
{
    return Sky().gha(Sky().Last());
}
double FakeDoppler()
{
    // Doppler reads are counted separately, so a test can compare them with the number of
    // DataToDLL calls.
    ++Sky().dopplerReads;
    return Sky().doppler(Sky().Last());
}
double FakePolarity()
{
    return Sky().polarity(Sky().Last());
}
double FakeDb()
{
    return Sky().db(Sky().Last());
}

void FakeEphemeris(AppState& s)
{
    // The minute of day comes from CalcHour and CalcMinute, so hour 3 minute 2 is recorded as 182.
    // The chosen libration for that latitude and minute is then written back into the state's
    // topocentric libration fields.
    const int minutes = s.CalcHour * 60 + s.CalcMinute;
    Sky().runs.push_back({s.ObserverLatitudeDeg, s.ObserverLongitudeDeg, minutes});
    const LibrationPoint p = Sky().libration(s.ObserverLatitudeDeg, minutes);
    s.TopoLibrationLatitude = p.latitude;
    s.TopoLibrationLongitude = p.longitude;
}

} // namespace

const EphemerisCalls& FakeCalls()
{
    // The table is built once by an immediately invoked lambda and holds only the fake functions.
    // All changing data lives in Sky(), so ResetSky alone keeps tests apart.
    static const EphemerisCalls calls = [] {
        EphemerisCalls c;
        c.DataToDLL = FakeDataToDLL;
        c.GetElevation = FakeElevation;
        c.GetAzimuth = FakeAzimuth;
        c.GetDecTopo = FakeDecTopo;
        c.GetGHA = FakeGha;
        c.GetDoppler = FakeDoppler;
        c.GetPolarity = FakePolarity;
        c.GetDB = FakeDb;
        c.ComputeEphemeris = FakeEphemeris;
        return c;
    }();
    return calls;
}

AppState FakeState()
{
    // Home is at 10° N 20° E and 100 m, Dx at 30° S 40° E and 200 m. LiveSecond 7 is the second
    // expected in library calls, and FrequencyMHz 1296 is set apart from FrequencyGHz 1.
    AppState s;
    s.HomeLatitude = HomeLat;
    s.HomeLongitude = HomeLon;
    s.HomeHeightM = HomeHeight;
    s.DxLatitude = DxLat;
    s.DxLongitude = DxLon;
    s.DxHeightM = DxHeight;
    s.FrequencyGHz = 1;
    s.FrequencyMHz = 1296;
    s.CalcYear = 2010;
    s.CalcMonth = 5;
    s.CalcDay = 16;
    s.ShowStationB = 1;
    s.StationAOnly = 0;
    s.AboveHorizonOnly = 0;
    s.LiveSecond = 7;
    s.RefractionFlag = 1;
    return s;
}
