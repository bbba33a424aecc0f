// SPDX-License-Identifier: GPL-3.0-or-later
// The position step of DataToDLL: the body's apparent place, the station's
// parallax, horizon coordinates and refraction; the parallactic angle and the
// echo path loss that follow from it.

#include "Topocentric.h"

#include "EarthTime.h"
#include "Nutation.h"
#include "SunPosition.h"

#include "AstroMath.h"
#include "MoonProc.h"

#include <cmath>

namespace pellor
{

// Three ranges: from 0.2617994 rad (15 degrees) up, the tangent formula gives about 0.00102 rad at
// 15 degrees; from -0.087 rad up, a rational formula in degrees gives about 0.0574 degrees at 15
// degrees and so nearly joins the first; below -0.087 rad nothing is added.
double Refraction(double e)
{
    if (e >= 0.2617994)
        return 0.00007888888 * 1013.0 / (293.0 * std::tan(e));
    if (e >= -0.087) {
        const double y = Degrees(e);
        return Radians(1013.0 * (0.1594 + 0.0196 * y + 0.00002 * y * y) /
                       (293.0 * (1.0 + 0.505 * y + 0.0845 * y * y)));
    }
    return 0.0;
}

void ComputePosition(CalcContext& ctx, uint16_t year, uint16_t month, uint16_t day, uint16_t hour,
                     uint16_t minute, uint16_t second, double heightM, double latitudeDeg,
                     double longitudeDeg, uint8_t refraction, uint8_t body, double frequencyMHz)
{
    ctx.Year = year;
    ctx.Month = month;
    ctx.Day = day;
    ctx.Hour = hour;
    ctx.Minute = minute;
    ctx.Second = second;
    // Height in equatorial Earth radii of 6378140 m; for example 637.814 m gives 0.0001.
    ctx.HeightEarthRadii = heightM / 6378140.0;
    ctx.LatitudeRad = Radians(latitudeDeg);
    ctx.LongitudeDeg = longitudeDeg;
    ctx.ApplyRefraction = refraction;
    ctx.BodyFlag = body;
    ctx.FrequencyMHz = frequencyMHz;

    // Decimal UT hours; 12:30:36 gives 12 + 30.6 / 60 = 12.51.
    ctx.UtHours = hour + (minute + second / 60.0) / 60.0;
    ctx.GstHours = GreenwichSiderealHours(year, month, day, ctx.UtHours);
    ctx.DaysSince1900 = DayNumber(year, month, day) + ctx.UtHours / 24.0;

    Nutation nut;
    // Only a value of 1 selects the Sun; any other value takes the Moon branch.
    if (body == 1) {
        const SunPosition sun = ComputeSun(ctx.DaysSince1900);
        ctx.SunLongitudeRad = sun.LongitudeRad;
        ctx.SunDistanceAU = sun.DistanceAU;
        // 0.0024427 degrees at 1 AU, about 8.8 arcseconds, shrinking as the distance grows.
        ctx.HorizontalParallaxRad = Radians(0.0024427 / ctx.SunDistanceAU);
        nut = ComputeNutation(ctx.DaysSince1900);
        // 0.00569 degrees of annual aberration.
        ctx.BodyLongitudeRad = Radians(Degrees(ctx.SunLongitudeRad) + nut.LongitudeDeg - 0.00569);
        ctx.BodyLatitudeRad = 0.0;
    } else {
        ComputeMoon(ctx);
        nut = ComputeNutation(ctx.DaysSince1900);
        ctx.BodyLongitudeRad = Radians(nut.LongitudeDeg) + ctx.MoonLongitudeRad;
        ctx.BodyLatitudeRad = ctx.MoonLatitudeRad;
    }

    const double eps = TrueObliquityRad(year, month, day, nut.ObliquityDeg);
    const Equatorial eq = EclipticToEquatorial(ctx.BodyLongitudeRad, ctx.BodyLatitudeRad, eps);
    const double alpha = eq.RightAscensionRad;
    const double dec = eq.DeclinationRad;
    ctx.RightAscensionHours = Degrees(alpha) / 15.0;
    ctx.DeclinationRad = dec;

    // Greenwich hour angle in turns from GST minus the right ascension; a negative result is
    // raised by 360 degrees, so 6 h against 12 h gives -0.25 turn and then 270 degrees.
    double gha = 360.0 * Frac(ctx.GstHours / 24.0 - alpha / kTwoPi);
    if (gha < 0.0)
        gha += 360.0;
    ctx.GhaDeg = gha;

    // East longitude adds; GST 23 h at 30 degrees east gives 25 h, which wraps to 1 h.
    double lst = ctx.GstHours + ctx.LongitudeDeg / 15.0;
    if (lst > 24.0)
        lst -= 24.0;
    if (lst < 0.0)
        lst += 24.0;
    ctx.LstHours = lst;
    double hourAngleHours = lst - ctx.RightAscensionHours;
    if (hourAngleHours < 0.0)
        hourAngleHours += 24.0;
    const double H = Radians(hourAngleHours * 15.0);

    // The station's parallax: geocentric to topocentric hour angle and declination.
    const double phi = ctx.LatitudeRad;
    const double h = ctx.HeightEarthRadii;
    // 0.996647 is about 1 - 1/298.3; u and the height give the station's distances from the
    // equator plane (rhoS) and from the axis (rhoC), in Earth radii.
    const double u = std::atan(0.996647 * std::tan(phi));
    const double rhoS = 0.996647 * std::sin(u) + h * std::sin(phi);
    const double rhoC = std::cos(u) + h * std::cos(phi);
    // Body distance in Earth radii from the horizontal parallax; 0.95 degrees gives about 60.3.
    const double r = 1.0 / std::sin(ctx.HorizontalParallaxRad);
    const double shift = std::atan(std::sin(H) * rhoC / (r * std::cos(dec) - rhoC * std::cos(H)));
    double topoH = H + shift;
    if (topoH > kTwoPi)
        topoH -= kTwoPi;
    if (topoH < 0.0)
        topoH += kTwoPi;
    const double topoDec = std::atan((r * std::sin(dec) - rhoS) * std::cos(topoH) /
                                     (r * std::cos(dec) * std::cos(H) - rhoC));
    // The right ascension moves by the opposite of the hour-angle shift and is not wrapped again.
    ctx.RightAscensionHours -= Degrees(shift) / 15.0;
    ctx.HourAngleRad = topoH;
    ctx.TopoDeclinationRad = topoDec;

    // Horizon coordinates.
    const double elevation = SafeAsin(std::sin(topoDec) * std::sin(phi) +
                                      std::cos(topoDec) * std::cos(phi) * std::cos(topoH));
    double q = std::cos(phi) * std::cos(elevation);
    // Kept above zero so the division stays finite when the station is at a pole or the body is at
    // the zenith.
    if (q < 1e-20)
        q = 1e-20;
    double azimuth = SafeAcos((std::sin(topoDec) - std::sin(phi) * std::sin(elevation)) / q);
    // acos measures 0..pi from north; west of the meridian (sin H > 0) the azimuth is mirrored to
    // 2pi minus that value.
    if (std::sin(topoH) > 0.0)
        azimuth = kTwoPi - azimuth;
    ctx.AzimuthRad = azimuth;
    ctx.ElevationRad = elevation;
    // Only the elevation takes refraction, and only for a flag of exactly 1; the azimuth keeps the
    // unrefracted value.
    if (ctx.ApplyRefraction == 1)
        ctx.ElevationRad = elevation + Refraction(elevation);
}

double ParallacticAngleDeg(const CalcContext& ctx)
{
    // Combines the topocentric hour angle with the geocentric declination and the stored
    // elevation, which includes refraction when the flag was set.
    const double y =
        std::sin(ctx.HourAngleRad) * std::cos(ctx.DeclinationRad) * std::cos(ctx.LatitudeRad);
    double x =
        std::sin(ctx.LatitudeRad) - std::sin(ctx.DeclinationRad) * std::sin(ctx.ElevationRad);
    if (x == 0.0)
        x = 1e-6;
    return Degrees(std::atan2(y, x));
}

// Path loss rises with the fourth power of the distance, against the closest
// usual approach of 356700 km. Before any echo distance exists the mean
// distance stands in, the same fallback the apparent diameter uses.
double EchoPathLossDb(const CalcContext& ctx)
{
    double distance = ctx.EchoDistanceKm;
    if (distance <= 0.0)
        distance = 384401.0;
    // For the 384401 km fallback the ratio is about 1.0777, giving about -1.30 dB.
    return -10.0 * std::log10(std::pow(distance / 356700.0, 4.0));
}

} // namespace pellor
