// SPDX-License-Identifier: GPL-3.0-or-later
#include "Recalculate.h"

#include "AppState.h"
#include "FormatFixed.h"
#include "OwnEphemeris.h"
#include "Pellor_sunmoon.h"

#include <cmath>

namespace
{

// The degree sign is appended to every angle shown in a box.
const QChar Degree(0x00B0);
const QString Unknown = QStringLiteral("-");

// 0 stands for "not known" when the band or the dish is missing.
long double BeamwidthDeg(long double wavelengthMm, long double dishCm)
{
    // Negated comparisons also send a NaN wavelength or dish size to 0, not to a NaN width.
    if (!(wavelengthMm > 0) || !(dishCm > 0))
        return 0;
    // Centimetres times 10 give millimetres, so the quotient has no unit; for example 10 GHz
    // (about 29.98 mm) and a 300 cm dish give 70 · 29.98 / 3000 ≈ 0.70°.
    return 70.0L * wavelengthMm / (dishCm * 10.0L);
}

QString DishText(long double dishCm)
{
    return FormatFixed(dishCm / 100.0L, 6, 2) + " M";
}

QString BeamwidthText(long double degrees)
{
    return degrees > 0 ? FormatFixed(degrees, 6, 2) + Degree : Unknown;
}

bool Is70cm(long double ghz)
{
    // A tolerance rather than ==, since 0.432 has no exact binary form and an equality test would
    // depend on how the value was produced.
    return std::fabs(ghz - 0.432L) < 1e-6L;
}

// The frequency box cases shared by the refresh and the station summary; the
// summary also writes the bands between 1 and 11 GHz.
std::optional<QString> FrequencyText(long double ghz, bool withMidBands)
{
    // Exactly 1 or exactly 11 GHz, and anything at or below 1 GHz except 0.432, give nullopt; with
    // the mid bands 10.368 gives "10.4 GHz", while the refresh leaves that box alone.
    if (ghz > 11.0L)
        return FormatFixed(ghz, 3, 0) + " GHz";
    if (Is70cm(ghz))
        return FormatFixed(ghz, 3, 3) + " GHz";
    if (withMidBands && ghz > 1.0L && ghz < 11.0L)
        return FormatFixed(ghz, 3, 1) + " GHz";
    return std::nullopt;
}

StationSummaryTexts CoordinateTexts(const AppState& s)
{
    StationSummaryTexts t;
    t.HomeLongitude = FormatFixed(s.HomeLongitude, 6, 4);
    t.HomeLatitude = FormatFixed(s.HomeLatitude, 6, 4);
    t.DxLongitude = FormatFixed(s.DxLongitude, 6, 4);
    t.DxLatitude = FormatFixed(s.DxLatitude, 6, 4);
    return t;
}

} // namespace

long double BeamwidthCorrectionFactor(long double ratio)
{
    const long double r2 = ratio * ratio;
    // The quotient tends to 1 as R goes to 0, where it would read 0/0.
    if (!(r2 > 1e-12L))
        return 1.0L;
    // For R = 1 this is ln 0.5 / (0.5 − 1) ≈ 1.386; for R = 0.10 it is about 1.0035, shown as
    // "1.00".
    return (std::log(0.5L) * r2) / (std::pow(0.5L, r2) - 1.0L);
}

RecalculateTexts Recalculate(AppState& s)
{
    RecalculateTexts t;

    // 299.792458 is the speed of light in the units that turn GHz straight into mm; a zero,
    // negative or NaN band stores wavelength 0, which BeamwidthDeg then turns into width 0.
    s.WavelengthMm = s.FrequencyGHz > 0 ? 299.792458L / s.FrequencyGHz : 0;

    t.HomeDish = DishText(s.HomeDishCm);
    t.DxDish = DishText(s.DxDishCm);

    // Must follow the wavelength update, since both widths read the value just stored.
    s.HomeBeamwidthDeg = BeamwidthDeg(s.WavelengthMm, s.HomeDishCm);
    s.DxBeamwidthDeg = BeamwidthDeg(s.WavelengthMm, s.DxDishCm);
    t.HomeBeamwidth = BeamwidthText(s.HomeBeamwidthDeg);
    t.DxBeamwidth = BeamwidthText(s.DxBeamwidthDeg);

    // The prefix counts toward the bound, so a long call sign is cut at the end while the prefix
    // stays whole.
    t.LivePanelCaption = (" Home Station  " + s.HomeCallSign).left(LivePanelCaptionMax);
    t.HomeStationTitle = ("(A)   Home Station  " + s.HomeCallSign).left(HomeStationTitleMax);
    t.DxStationTitle = DxStationTitle(s);

    t.Summary = CoordinateTexts(s);
    t.Summary.Frequency = FrequencyText(s.FrequencyGHz, false);

    ComputeOwnEphemeris(s);

    // The library answer is in degrees; state keeps arcminutes and the box turns them back into
    // degrees, so 0.52° stores 31.2 and shows "Diam 0.52°".
    s.MoonDiameterArcmin = static_cast<long double>(GetAngularDiam()) * 60.0L;
    const long double diameterDeg = s.MoonDiameterArcmin / 60.0L;
    t.MoonDiameter = "Diam " + FormatFixed(diameterDeg, 10, 2) + Degree;

    // Without a known beam width the ratio would divide by 0, so the ratio is stored as 0 and both
    // ratio and factor show "-".
    if (s.HomeBeamwidthDeg > 0) {
        s.BeamwidthRatio = diameterDeg / s.HomeBeamwidthDeg;
        t.BeamwidthRatio = "BWR " + FormatFixed(s.BeamwidthRatio, 10, 2);
        t.CorrectionFactor =
            "KfA " + FormatFixed(BeamwidthCorrectionFactor(s.BeamwidthRatio), 10, 2);
    } else {
        s.BeamwidthRatio = 0;
        t.BeamwidthRatio = "BWR " + Unknown;
        t.CorrectionFactor = "KfA " + Unknown;
    }
    return t;
}

StationSummaryTexts ShowStationSummary(const AppState& s)
{
    StationSummaryTexts t = CoordinateTexts(s);
    t.Frequency = FrequencyText(s.FrequencyGHz, true);
    return t;
}

QString DxStationTitle(const AppState& s)
{
    // Only exactly 1 shows the call sign; any other value leaves the bare prefix.
    const QString callSign = s.ShowStationB == 1 ? s.DxCallSign : QString();
    return (QStringLiteral("(B)   Dx Station ") + callSign).left(DxStationTitleMax);
}
