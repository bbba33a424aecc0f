// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Which of the two stations an operation works on: the home station (A) or the
// Dx station (B).
enum class Station : uint8_t { Home, Dx };
