// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "TrackingLoop.h"

// What the main window's tracking strip shows.
struct TrackingPanelTexts {
    QString Status;  // the latest event, or "Tracking off"
    QString Antenna; // the read-back: "Az 123.45° El 45.60°", or "Az - El -" before one
    QString Moon;    // "Moon Az 123.45° El 45.60°" at the last tick, empty before it
};

TrackingPanelTexts PanelTexts(const TrackingStatus& status);

// The text of the rotctld field for a host and port ("[::1]:4533" for IPv6).
QString EndpointText(const QString& host, int port);
