// SPDX-License-Identifier: GPL-3.0-or-later
#include "TrackingPanelTexts.h"

namespace
{

// A missing direction shows dashes in place of both numbers.
QString Direction(const std::optional<SkyDirection>& d)
{
    if (!d)
        return QStringLiteral("Az - El -");
    return QStringLiteral("Az %1\u00b0 El %2\u00b0")
        .arg(d->AzimuthDeg, 0, 'f', 2)
        .arg(d->ElevationDeg, 0, 'f', 2);
}

} // namespace

TrackingPanelTexts PanelTexts(const TrackingStatus& status)
{
    TrackingPanelTexts out;
    // "Tracking off" shows only before any event; after a Stop the message "Tracking stopped"
    // stays.
    out.Status = status.Link == LinkState::Stopped && status.Message.isEmpty()
                     ? QStringLiteral("Tracking off")
                     : status.Message;
    out.Antenna = Direction(status.Antenna);
    if (status.Moon)
        out.Moon = QStringLiteral("Moon ") + Direction(status.Moon);
    return out;
}

// A host holding a colon (an IPv6 address) is bracketed to keep the port's colon unambiguous:
// "::1" and 4533 give "[::1]:4533".
QString EndpointText(const QString& host, int port)
{
    return (host.contains(u':') ? u'[' + host + u']' : host) + u':' + QString::number(port);
}
