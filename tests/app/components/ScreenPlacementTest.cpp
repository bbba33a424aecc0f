// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "ScreenPlacement.h"

namespace
{

TEST(KeepOnScreen, MovesAFrameAsLittleAsNeededToBeWhollyOnTheScreen)
{
    const QRect screen(0, 0, 1280, 1024);
    struct Case {
        const char* what;
        QRect frame;
        QPoint expected;
    };
    const Case cases[] = {
        {"inside stays", QRect(100, 50, 400, 300), QPoint(100, 50)},
        {"touching every edge stays", QRect(0, 0, 1280, 1024), QPoint(0, 0)},
        {"past the right edge", QRect(1000, 50, 400, 300), QPoint(880, 50)},
        {"past the bottom edge", QRect(100, 900, 400, 300), QPoint(100, 724)},
        {"title bar above the screen", QRect(0, -19, 400, 300), QPoint(0, 0)},
        {"left of the screen", QRect(-1, 10, 400, 300), QPoint(0, 10)},
        {"past two edges", QRect(1200, 1000, 400, 300), QPoint(880, 724)},
        // Wider than the screen: the left edge stays where it is on the screen.
        {"wider, left edge on the screen", QRect(40, 30, 1400, 300), QPoint(40, 30)},
        {"wider, left edge off the screen", QRect(-30, 30, 1400, 300), QPoint(0, 30)},
        {"taller, top edge past the screen", QRect(10, 1100, 300, 1200), QPoint(10, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KeepOnScreen(c.frame, screen), c.expected);
    }
}

TEST(KeepOnScreen, SecondScreenAndNoScreen)
{
    // A screen right of the first one, with a panel of 30 at its top.
    const QRect second(1280, 30, 1920, 1050);
    EXPECT_EQ(KeepOnScreen(QRect(1300, 0, 400, 300), second), QPoint(1300, 30));
    EXPECT_EQ(KeepOnScreen(QRect(3100, 500, 400, 300), second), QPoint(2800, 500));
    // Without a screen to keep to, the frame stays where it was asked to be.
    EXPECT_EQ(KeepOnScreen(QRect(-50, -60, 400, 300), QRect()), QPoint(-50, -60));
}

} // namespace
