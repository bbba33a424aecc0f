// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Moon's illumination, phase angle and quarter.

#include "VarMoon.h"

namespace pellor
{

double ComputeMoonIllumination(CalcContext& ctx);
// The quarter as a short string: text[0] is the length, text[1..] the characters.
void WriteQuarter(CalcContext& ctx, unsigned char* text);

} // namespace pellor
