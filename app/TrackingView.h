// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>

#include "TrackingSettings.h"

class QLabel;
class QLineEdit;
class QPushButton;
class RotctldSession;
struct AppState;

// The "Track" switch of the main window: steers the home antenna to the Moon
// through rotctld while it is on. All network work runs through Qt's event
// loop, so a missing daemon never stalls the window.
class TrackingView : public QFrame
{
    Q_OBJECT
public:
    explicit TrackingView(AppState& state, QWidget* parent = nullptr);
    ~TrackingView() override;

    void TrackButtonToggled(bool on);

    QPushButton* TrackButton = nullptr;
    QLineEdit* RotctldEdit = nullptr;
    QLabel* AntennaLabel = nullptr;
    QLabel* TrackStatusLabel = nullptr;

private:
    void ShowStatus();
    void StopSession();

    AppState& state_;
    TrackingSettings settings_;
    RotctldSession* session_ = nullptr;
};
