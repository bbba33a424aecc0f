// SPDX-License-Identifier: GPL-3.0-or-later
#include "VarMoon.h"

namespace pellor
{

CalcContext gCalc{};

} // namespace pellor
