#pragma once

#include <QGroupBox>

#include "NowFigures.h"

class QLabel;
struct AppState;

// The compact "Now" panel of the main window: the live figures of the home
// and Dx stations from the precise Moon, refreshed by the one-second clock.
// The next moonrise and moonset are searched once a minute (or when the
// stations, band or refraction change, or an event has passed).
class NowPanelView : public QGroupBox
{
public:
    NowPanelView(QWidget* parent, const QRect& geometry);
    void Refresh(const AppState& state);

    QLabel* NowFiguresLabel = nullptr;

private:
    double ut1MinusUtcS_ = 0.0; // from TavrelS.ini at start
    NowRequest riseSetRequest_;
    NowFigures riseSet_;
    bool haveRiseSet_ = false;
};
