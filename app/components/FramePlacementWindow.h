// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// One convention for window positions: the top-left corner of the window's
// frame on the screen. Placing, returning and the settings file all use it.

// Where the frame's top-left corner of a top-level window is, as the window
// system last reported it.
QPoint FramePosition(const QWidget* window);

// The frame rectangle of a top-level window; while the window system has not
// framed it yet, its client rectangle grown by the last frame margins known.
QRect FrameRect(const QWidget* window);

// Moves `window` so that its frame's top-left corner is at `at`, kept fully on
// the screen that holds `at`. The window system adds the frame only when the
// window is first shown, so a window not framed yet is moved again once it is.
// Returns the corner used.
QPoint PlaceFrame(QWidget* window, QPoint at);

// Moves `window` back to a place of its own that the operator chose: as
// PlaceFrame, but the corner is taken as it is.
void ReturnFrame(QWidget* window, QPoint at);
