// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenPlacement.h"

#include <algorithm>

namespace
{

int KeepInside(int start, int length, int areaStart, int areaLength)
{
    const int areaEnd = areaStart + areaLength;
    if (length > areaLength)
        // Cannot fit: the start edge stays where it is when that is on the
        // screen, else it goes to the screen's start.
        return start >= areaStart && start < areaEnd ? start : areaStart;
    return std::clamp(start, areaStart, areaEnd - length);
}

} // namespace

QPoint KeepOnScreen(const QRect& frame, const QRect& available)
{
    if (!available.isValid())
        return frame.topLeft();
    return QPoint(KeepInside(frame.x(), frame.width(), available.x(), available.width()),
                  KeepInside(frame.y(), frame.height(), available.y(), available.height()));
}
