// SPDX-License-Identifier: GPL-3.0-or-later
// The Moon's illumination, phase angle and quarter.

#include "MoonPhase.h"

#include "EarthTime.h"
#include "Nutation.h"
#include "SunPosition.h"

#include "AstroMath.h"

#include <cmath>
#include <cstring>

namespace pellor
{

namespace
{

// Always writes the length 3 and then exactly three characters, with no terminator.
void SetQuarter(CalcContext& ctx, const char* q)
{
    ctx.QuarterText[0] = 3;
    std::memcpy(ctx.QuarterText + 1, q, 3);
}

// True only for length 3 with one of the four quarter names, so N/A or any other contents count as
// no quarter.
bool HoldsQuarter(const CalcContext& ctx)
{
    if (ctx.QuarterText[0] != 3)
        return false;
    static constexpr const char* kQuarters[] = {"1st", "2nd", "3rd", "4th"};
    for (const char* q : kQuarters)
        if (std::memcmp(ctx.QuarterText + 1, q, 3) == 0)
            return true;
    return false;
}

} // namespace

// Reads the Moon's right ascension, declination, ecliptic position and distance from the context,
// so those must already be computed. It returns the lit percentage, 0..100.
double ComputeMoonIllumination(CalcContext& ctx)
{
    // The Sun for the context's instant, on local copies only.
    const SunPosition sun = ComputeSun(ctx.DaysSince1900);
    const Nutation nut = ComputeNutation(ctx.DaysSince1900);
    const double apparent = Radians(Degrees(sun.LongitudeRad) + nut.LongitudeDeg - 0.00569);
    const double eps = TrueObliquityRad(ctx.Year, ctx.Month, ctx.Day, nut.ObliquityDeg);
    const Equatorial sunEq = EclipticToEquatorial(apparent, 0.0, eps);
    const double a0 = sunEq.RightAscensionRad, d0 = sunEq.DeclinationRad;

    const double alpha = Radians(ctx.RightAscensionHours * 15.0);
    const double delta = ctx.DeclinationRad;

    // Position angle of the bright limb: above 180 degrees while waxing.
    double chi = Degrees(std::atan2(std::cos(d0) * std::sin(a0 - alpha),
                                    std::sin(d0) * std::cos(delta) -
                                        std::cos(d0) * std::sin(delta) * std::cos(a0 - alpha)));
    if (chi < 0.0)
        chi += 360.0;

    const double cosPsi =
        std::cos(ctx.MoonLatitudeRad) * std::cos(ctx.MoonLongitudeRad - sun.LongitudeRad);
    const double psi = SafeAcos(cosPsi);
    const double rs = 149597870.7 * sun.DistanceAU;
    // Phase angle from the elongation psi. At psi = 180 degrees, atan2(0, r + rs) = 0, so the
    // fraction is 1. At psi = 0, atan2(0, r - rs) = 180 degrees because the Moon is nearer than
    // the Sun, so the fraction is 0.
    const double i = std::atan2(rs * std::sin(psi), ctx.MoonDistanceKm - rs * std::cos(psi));

    ctx.IlluminatedFraction = (1.0 + std::cos(i)) / 2.0;
    ctx.PhaseAngleDeg = Degrees(i);
    // Waxing with less than a quarter lit gives 1st, otherwise 2nd. Waning with half or more lit
    // gives 3rd, below that 4th.
    const bool waxing = chi > 180.0;
    if (waxing)
        SetQuarter(ctx, ctx.IlluminatedFraction < 0.25 ? "1st" : "2nd");
    else
        SetQuarter(ctx, ctx.IlluminatedFraction >= 0.5 ? "3rd" : "4th");
    // Maps the cycle onto 0..1: waxing with i = 90 gives 0.25, i = 0 gives 0.5, and waning with i
    // = 90 gives 0.75.
    ctx.PhaseFraction = waxing ? 0.5 - ctx.PhaseAngleDeg / 360.0 : 0.5 + ctx.PhaseAngleDeg / 360.0;
    return ctx.IlluminatedFraction * 100.0;
}

void WriteQuarter(CalcContext& ctx, unsigned char* text)
{
    if (!HoldsQuarter(ctx))
        SetQuarter(ctx, "N/A");
    // Copies the length byte and the three characters.
    std::memcpy(text, ctx.QuarterText, 4);
}

} // namespace pellor
