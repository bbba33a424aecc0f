// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ResultSlot.h"

// The main window's control for each result slot: the object name it is
// created with and found by.
const char* ResultSlotControlName(ResultSlot slot);
