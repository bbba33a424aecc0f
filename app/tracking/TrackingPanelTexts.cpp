#include "TrackingPanelTexts.h"

namespace
{

QString Direction(const char* what, const std::optional<SkyDirection>& d)
{
    if (!d)
        return QStringLiteral("%1 az - el -").arg(QLatin1String(what));
    return QStringLiteral("%1 az %2\u00b0 el %3\u00b0")
        .arg(QLatin1String(what))
        .arg(d->AzimuthDeg, 0, 'f', 2)
        .arg(d->ElevationDeg, 0, 'f', 2);
}

} // namespace

TrackingPanelTexts PanelTexts(const TrackingStatus& status)
{
    TrackingPanelTexts out;
    out.Status = status.Link == LinkState::Stopped && status.Message.isEmpty()
                     ? QStringLiteral("Tracking off")
                     : status.Message;
    out.Antenna = Direction("Antenna", status.Antenna);
    if (status.Moon)
        out.Moon = Direction("Moon", status.Moon);
    return out;
}

QString EndpointText(const QString& host, int port)
{
    return (host.contains(u':') ? u'[' + host + u']' : host) + u':' + QString::number(port);
}
