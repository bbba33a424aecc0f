// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The operator's figures of one moment for the home and the Dx station: Moon
// direction at both, echo Doppler (own echoes and the Dx-to-home path), echo
// delay, distance, path loss, Sun-Moon separation and the next moonrise and
// moonset at each station. Computed with the precise Moon (precise/PreciseMoon.h)
// or with the library, as asked.

enum class NowEphemeris { Library, Precise };

// "library" or "precise"; nullopt for anything else.
std::optional<NowEphemeris> NowEphemerisFromName(const QString& name);
QString NowEphemerisName(NowEphemeris e);

struct NowSite {
    double LatitudeDeg = 0.0;  // north positive
    double LongitudeDeg = 0.0; // east positive
    double HeightM = 0.0;
    double UtcOffsetH = 0.0; // local minus UTC, for the local times
};

struct NowRequest {
    int64_t UtcSeconds = 0; // seconds since 1970-01-01T00:00:00Z, leap seconds not counted
    NowSite Home, Dx;
    double FrequencyMHz = 0.0;
    double Ut1MinusUtcS = 0.0;
    bool Refraction = false; // elevations with the library's refraction
    NowEphemeris Ephemeris = NowEphemeris::Precise;
    bool WithRiseSet = true; // the rise and set search is the costly part
};

struct NowFigures {
    bool Valid = false; // false: instant outside 1900-2100 or a site out of range
    QString Error;      // why not valid
    double HomeAzimuthDeg = 0, HomeElevationDeg = 0, DxAzimuthDeg = 0, DxElevationDeg = 0;
    double HomeDopplerHz = 0; // home station's own echo
    double DxDopplerHz = 0;   // Dx station's own echo
    double PathDopplerHz = 0; // sent by the Dx station, heard at home
    double EchoDelayS = 0;    // 2 x home topocentric distance / c
    double DistanceKm = 0;    // home topocentric distance
    double PathLossDb = 0;    // as the library's GetDB, from DistanceKm
    double SunMoonDeg = 0;    // Sun-Moon separation on the home station's sky
    // Next crossing of elevation 0 (with the library's refraction) within 48 h,
    // seconds since 1970 UTC; none when the Moon does not rise or set in that time.
    std::optional<int64_t> HomeMoonrise, HomeMoonset, DxMoonrise, DxMoonset;
};

NowFigures ComputeNowFigures(const NowRequest& request);

// "2026-12-13T01:02:03Z".
QString NowIsoUtc(int64_t utcSeconds);
// "01:02:03" of the UTC time moved by offsetHours (whole seconds).
QString NowClockText(int64_t utcSeconds, double offsetHours);

// The frequency the live figures use for a band as the band selector holds it:
// the band's own frequency, except the 10 GHz band, whose library frequency is
// 10038 MHz while moon-bounce there is on 10368 MHz.
double NowFrequencyMHz(long double bandFrequencyMHz);
