// SPDX-License-Identifier: GPL-3.0-or-later
#include "TrackingSettings.h"

#include <cmath>

#include "SettingsFile.h"

namespace
{

const QByteArray Section = "Tracking";

// Text that is not an integer from 1 to 65535 is refused and *port is left untouched, so the
// caller's default stays.
bool ParsePort(const QString& text, int* port)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 1 || value > 65535)
        return false;
    *port = value;
    return true;
}

// Same contract for angles within [min, max], both ends included; NaN and infinities fail.
bool ParseAngle(const QByteArray& text, double min, double max, double* out)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < min || value > max)
        return false;
    *out = value;
    return true;
}

} // namespace

TrackingSettings ReadTrackingSettings(QStringList* problems)
{
    TrackingSettings s;
    // Each problem names the file, key, bad value and the value kept instead. That value is read
    // from s when the complaint is made, so it is the default or an earlier valid line of the same
    // key.
    auto complain = [&](const QByteArray& key, const QByteArray& value, const QString& want) {
        if (problems)
            problems->append(QStringLiteral("%1 [Tracking] %2=%3 is not %4; using %5")
                                 .arg(SettingsFileName, QString::fromLatin1(key),
                                      QString::fromLatin1(value), want,
                                      key.compare("Host", Qt::CaseInsensitive) == 0 ? s.Host
                                      : key.compare("Port", Qt::CaseInsensitive) == 0
                                          ? QString::number(s.Port)
                                      : key.compare("DeadBand", Qt::CaseInsensitive) == 0
                                          ? QString::number(s.DeadBandDeg)
                                          : QString::number(s.MinElevationDeg)));
    };
    // Keys match case-insensitively; unknown keys are ignored silently, and the last valid value
    // of a repeated key wins.
    for (const auto& [key, value] : ReadSettingsSection(Section)) {
        if (key.compare("Host", Qt::CaseInsensitive) == 0) {
            const QString host = QString::fromUtf8(value).trimmed();
            // A host is refused when blank or containing a space; anything else is taken as it
            // stands.
            if (host.isEmpty() || host.contains(u' '))
                complain(key, value, QStringLiteral("a host name or address"));
            else
                s.Host = host;
        } else if (key.compare("Port", Qt::CaseInsensitive) == 0) {
            if (!ParsePort(QString::fromLatin1(value), &s.Port))
                complain(key, value, QStringLiteral("a port from 1 to 65535"));
        } else if (key.compare("DeadBand", Qt::CaseInsensitive) == 0) {
            if (!ParseAngle(value, 0, 180, &s.DeadBandDeg))
                complain(key, value, QStringLiteral("an angle from 0 to 180 degrees"));
        } else if (key.compare("MinElevation", Qt::CaseInsensitive) == 0) {
            if (!ParseAngle(value, -90, 90, &s.MinElevationDeg))
                complain(key, value, QStringLiteral("an elevation from -90 to 90 degrees"));
        }
    }
    return s;
}

bool WriteTrackingEndpoint(const QString& host, int port, QString* error)
{
    return WriteSettingsSection(
        Section, {{"Host", host.toUtf8()}, {"Port", QByteArray::number(port)}}, error);
}

// Splits at the last colon so bracketed IPv6 hosts work: "[::1]:4533" gives host "::1" and port
// 4533, while "::1:4533" is refused because its unbracketed host holds a colon.
bool ParseEndpoint(const QString& text, QString* host, int* port, QString* error)
{
    const QString t = text.trimmed();
    const int colon = t.lastIndexOf(u':');
    // No colon, or one at the very start, leaves no host, which the check below refuses; ":4533"
    // fails this way.
    QString h = colon > 0 ? t.left(colon) : QString();
    if (h.startsWith(u'[') && h.endsWith(u']'))
        h = h.mid(1, h.size() - 2);
    if (colon <= 0 || h.isEmpty() || h.contains(u' ') ||
        (h.contains(u':') && !t.startsWith(u'['))) {
        if (error)
            *error = QStringLiteral("'%1' is not HOST:PORT").arg(text);
        return false;
    }
    int p = 0;
    // The outputs are written only after both parts pass, so a failure leaves *host and *port
    // unchanged.
    if (!ParsePort(t.mid(colon + 1), &p)) {
        if (error)
            *error = QStringLiteral("'%1' is not a port from 1 to 65535").arg(t.mid(colon + 1));
        return false;
    }
    *host = h;
    *port = p;
    return true;
}
