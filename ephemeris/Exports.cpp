// SPDX-License-Identifier: GPL-3.0-or-later
// The exported C interface: thin wrappers over the one calculation context.
// Every export first clears the caller's upper vector state (UpperVectorState.h):
// one dirty entry would otherwise slow the whole evaluation tenfold.
#include "Pellor_sunmoon.h"

#include "AstroMath.h"
#include "Doppler.h"
#include "Sunmoon.h"
#include "UpperVectorState.h"
#include "VarMoon.h"

using namespace pellor;

extern "C" {

// Fills gCalc, the shared context that every getter below reads, so it must run before them. Later
// getters see whatever the last call stored.
void DataToDLL(uint16_t year, uint16_t month, uint16_t day, uint16_t hour, uint16_t minute,
               uint16_t second, double heightM, double latitudeDeg, double longitudeDeg,
               uint8_t refraction, uint8_t body, double frequencyMHz)
{
    ClearUpperVectorState();
    ComputePosition(gCalc, year, month, day, hour, minute, second, heightM, latitudeDeg,
                    longitudeDeg, refraction, body, frequencyMHz);
}

double GetElevation(void)
{
    ClearUpperVectorState();
    return Degrees(gCalc.ElevationRad);
}

double GetAzimuth(void)
{
    ClearUpperVectorState();
    return Degrees(gCalc.AzimuthRad);
}

double GetDistance(void)
{
    ClearUpperVectorState();
    // This getter computes nothing. The value was stored by the last GetDoppler call (EchoDoppler
    // writes it), or by GetAngularDiam's fallback.
    return gCalc.EchoDistanceKm;
}

double GetAngularDiam(void)
{
    ClearUpperVectorState();
    // Without a plausible echo distance the mean distance stands in, and stays.
    if (gCalc.EchoDistanceKm < 200000.0)
        gCalc.EchoDistanceKm = 384401.0;
    // Scales 0.5181 inversely with distance: at 384401 km it returns 0.5181, and at 363300 km
    // about 0.548.
    return 0.5181 * 384401.0 / gCalc.EchoDistanceKm;
}

double GetRightAsc(void)
{
    ClearUpperVectorState();
    return gCalc.RightAscensionHours;
}

void GetRtAscHHMMSS(unsigned char* text)
{
    ClearUpperVectorState();
    // The caller's buffer must hold nine bytes: the length byte 8 followed by hh:mm:ss.
    WriteRightAscension(text, gCalc.RightAscensionHours);
}

double GetDeclination(void)
{
    ClearUpperVectorState();
    return Degrees(gCalc.DeclinationRad);
}

double GetDecTopo(void)
{
    ClearUpperVectorState();
    return Degrees(gCalc.TopoDeclinationRad);
}

double GetDoppler(void)
{
    ClearUpperVectorState();
    // Besides returning the shift, this writes EchoDistanceKm, which GetDistance and
    // GetAngularDiam then read.
    return EchoDoppler(gCalc);
}

double GetLibration(void)
{
    ClearUpperVectorState();
    return LibrationSpread(gCalc);
}

double GetDXdistance(double lon1, double lat1, double lon2, double lat2, uint8_t mode)
{
    ClearUpperVectorState();
    // Mode 0 returns the initial azimuth in degrees, 0..360. Any other mode returns the distance
    // in km over the ellipsoid, which is 0 for coincident points.
    return DxDistanceOrAzimuth(lon1, lat1, lon2, lat2, mode);
}

double GetPolarity(void)
{
    ClearUpperVectorState();
    return ParallacticAngleDeg(gCalc);
}

double GetDB(void)
{
    ClearUpperVectorState();
    return EchoPathLossDb(gCalc);
}

double GetGHA(void)
{
    ClearUpperVectorState();
    return gCalc.GhaDeg;
}

double GetLHA(void)
{
    ClearUpperVectorState();
    return Degrees(gCalc.HourAngleRad);
}

double GetLST(void)
{
    ClearUpperVectorState();
    return gCalc.LstHours;
}

void GetLocator(unsigned char* text, double latitudeDeg, double longitudeDeg)
{
    ClearUpperVectorState();
    // The buffer needs seven bytes: the length 6 and three character pairs.
    WriteLocator(text, latitudeDeg, longitudeDeg);
}

double GetLatLong(const unsigned char* locator, uint8_t which)
{
    ClearUpperVectorState();
    // A which of 0 yields the longitude of the locator's centre in degrees; any other value yields
    // the latitude.
    return LocatorCentre(locator, which);
}

double GetVersion(void)
{
    ClearUpperVectorState();
    return 2.16;
}

double GetMoonIllum(void)
{
    ClearUpperVectorState();
    // Besides returning the percentage, this stores the phase fraction, phase angle and quarter
    // that GetMoonPhase, GetQuarter and GetPhaseAngle read.
    return ComputeMoonIllumination(gCalc);
}

double GetMoonPhase(void)
{
    ClearUpperVectorState();
    return gCalc.PhaseFraction - 0.005;
}

void GetQuarter(unsigned char* text)
{
    ClearUpperVectorState();
    // Until a quarter has been stored, the four bytes copied read N/A.
    WriteQuarter(gCalc, text);
}

double GetPhaseAngle(void)
{
    ClearUpperVectorState();
    return gCalc.PhaseAngleDeg;
}

} // extern "C"
