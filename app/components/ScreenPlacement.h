// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

// Where a window's frame may stand so that all of it is on the screen: the
// top-left corner of `frame` moved as little as possible into `available`.
// A frame longer than the screen in one direction keeps its start edge there
// when that edge is on the screen, else starts at the screen's edge, so the
// title bar stays reachable.
QPoint KeepOnScreen(const QRect& frame, const QRect& available);
