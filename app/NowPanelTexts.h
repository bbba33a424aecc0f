// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "NowFigures.h"

#include <QString>

struct AppState;

// The live figures request for the main window's stations and band at the
// live clock's UTC instant (LiveUtc).
NowRequest NowRequestFromState(const AppState& state, double ut1MinusUtcS, NowEphemeris ephemeris);

// What the compact "Now" panel shows: a title naming the ephemeris, four short
// lines, and a tool tip with every figure in full.
struct NowPanelTexts {
    QString Title;
    QString Lines;
    QString ToolTip;
};
NowPanelTexts BuildNowPanelTexts(const NowRequest& request, const NowFigures& figures);
