// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Angle between two directions on one observer's sky, each given as azimuth
// and elevation in degrees; degrees, 0 to 180. Used for the Sun-Moon
// separation of the live figures and of the best times.
double SkySeparationDeg(double azimuth1, double elevation1, double azimuth2, double elevation2);
