// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything of the library's solar, time and place computations, for the
// export layer: time and sidereal time; the Sun; nutation; the topocentric
// position with refraction; places and locators; the Moon's phase.

#include "EarthTime.h"
#include "GridLocator.h"
#include "MoonPhase.h"
#include "Nutation.h"
#include "SunPosition.h"
#include "Topocentric.h"
