// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The position step of DataToDLL: the body's apparent place, the station's
// parallax, horizon coordinates and refraction; the parallactic angle and the
// echo path loss that follow from it.

#include "VarMoon.h"

#include <cstdint>

namespace pellor
{

// Atmospheric refraction (radians) to add to an elevation (radians), for
// 1013 mbar and 293 K.
double Refraction(double elevationRad);

// The whole position computation behind DataToDLL.
void ComputePosition(CalcContext& ctx, uint16_t year, uint16_t month, uint16_t day, uint16_t hour,
                     uint16_t minute, uint16_t second, double heightM, double latitudeDeg,
                     double longitudeDeg, uint8_t refraction, uint8_t body, double frequencyMHz);

double ParallacticAngleDeg(const CalcContext& ctx);
double EchoPathLossDb(const CalcContext& ctx);

} // namespace pellor
