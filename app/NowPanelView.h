// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>

#include <functional>
#include <optional>

#include "NowFigures.h"

class QAction;
class QLabel;
struct AppState;

// The compact "Now" panel of the main window: the live figures of the home
// and Dx stations from the precise Moon, refreshed by the one-second clock.
// The next moonrise and moonset are searched once a minute (or when the
// stations, band or refraction change, or an event has passed). Its context
// menu sets UT1-UTC, kept in "TavrelS.ini".
class NowPanelView : public QGroupBox
{
public:
    NowPanelView(QWidget* parent, const QRect& geometry);
    void Refresh(const AppState& state);
    // Asks for UT1-UTC and stores it; a failed save is reported and changes nothing.
    void Ut1ActionClick();
    double Ut1MinusUtcS() const { return ut1MinusUtcS_; }

    QLabel* NowFiguresLabel = nullptr;
    QAction* Ut1Action = nullptr;
    // Asks for the new value given the present one; nullopt when cancelled.
    // A dialog in the program, a script in tests.
    std::function<std::optional<double>(double)> AskUt1;

private:
    double ut1MinusUtcS_ = 0.0; // from TavrelS.ini at start
    NowRequest riseSetRequest_;
    NowFigures riseSet_;
    bool haveRiseSet_ = false;
};
