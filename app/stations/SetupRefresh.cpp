// SPDX-License-Identifier: GPL-3.0-or-later
#include "SetupRefresh.h"

#include "FormatFixed.h"
#include "Recalculate.h"

#include <cmath>

namespace
{

// The wavelength is in millimetres and the dish in centimetres, so the dish is multiplied by 10
// first; a 300 cm dish at 23 mm gives 70 × 23 / 3000 ≈ 0.54°.
long double Beamwidth(long double wavelengthMm, long double dishCm)
{
    // Written as !(x > 0) so that NaN fails as well; 0 is the value BeamBoxText shows as "-".
    if (!(wavelengthMm > 0) || !(dishCm > 0) || !std::isfinite(wavelengthMm) ||
        !std::isfinite(dishCm))
        return 0;
    return 70 * wavelengthMm / (dishCm * 10);
}

QString BeamBoxText(long double beamwidth)
{
    if (beamwidth == 0)
        return QStringLiteral("-");
    return FormatFixed(beamwidth, 6, 2) + QStringLiteral("\u00b0");
}

} // namespace

QString DishBoxText(long double dishCm)
{
    // Centimetres become metres: 300 cm gives "3.00 M".
    return FormatFixed(dishCm / 100, 6, 2) + QStringLiteral(" M");
}

SetupRefreshTexts RefreshSetupTexts(AppState& state)
{
    state.HomeBeamwidthDeg = Beamwidth(state.WavelengthMm, state.HomeDishCm);
    state.DxBeamwidthDeg = Beamwidth(state.WavelengthMm, state.DxDishCm);
    SetupRefreshTexts t;
    t.HomeDish = DishBoxText(state.HomeDishCm);
    t.HomeBeam = BeamBoxText(state.HomeBeamwidthDeg);
    t.DxDish = DishBoxText(state.DxDishCm);
    t.DxBeam = BeamBoxText(state.DxBeamwidthDeg);
    // The prefix is 20 characters, so an eight-character call sign fills the 28 exactly; anything
    // longer is cut.
    t.HomeStationTitle = (QStringLiteral("(A)   Home Station  ") + state.HomeCallSign).left(28);
    t.DxStationTitle = DxStationTitle(state);
    return t;
}
