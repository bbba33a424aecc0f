// SPDX-License-Identifier: GPL-3.0-or-later
#include "IcsText.h"

// Provides the iCalendar building blocks: UTC stamps, escaped text values, line folding and a
// whole-calendar writer. IcsCalendar writes the fixed header, then for each event its UID,
// DTSTAMP, DTSTART, optional DTEND, SUMMARY, DESCRIPTION and TRANSP lines. Every text value passes
// through IcsText and every line through IcsLine, so escaping and folding happen in one place.
QString IcsStamp(const QDateTime& utc)
{
    return utc.toUTC().toString(QStringLiteral("yyyyMMddTHHmmss")) + QLatin1Char('Z');
}

QString IcsText(QString text)
{
    // Backslashes are doubled first; doing it later would also double the backslashes the other
    // replacements insert.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char(';'), QStringLiteral("\\;"));
    text.replace(QLatin1Char(','), QStringLiteral("\\,"));
    // CR LF is replaced as a pair before lone LF and CR, so it becomes one \n, not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\\n"));
    return text;
}

QByteArray IcsLine(const QString& line)
{
    const QByteArray bytes = line.toUtf8();
    QByteArray out;
    int width = 0;
    for (int i = 0; i < bytes.size();) {
        int length = 1;
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // A lead byte such as 0xE2 gives a three-byte sequence; since i advances by whole
        // sequences, a continuation byte is never read as a lead.
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        // The first line holds up to 75 octets, and each continuation starts with a space counted
        // as one. So 80 ASCII bytes give 75 bytes, then a space and the last 5.
        if (width + length > 75) {
            out += "\r\n ";
            width = 1;
        }
        out += bytes.mid(i, length);
        width += length;
        i += length;
    }
    return out + "\r\n";
}

QByteArray IcsCalendar(const QString& productId, const QDateTime& stamp,
                       const std::vector<IcsEvent>& events)
{
    QByteArray out;
    out += IcsLine(QStringLiteral("BEGIN:VCALENDAR"));
    out += IcsLine(QStringLiteral("VERSION:2.0"));
    out += IcsLine(QStringLiteral("PRODID:") + productId);
    out += IcsLine(QStringLiteral("CALSCALE:GREGORIAN"));
    out += IcsLine(QStringLiteral("METHOD:PUBLISH"));
    for (const IcsEvent& e : events) {
        out += IcsLine(QStringLiteral("BEGIN:VEVENT"));
        out += IcsLine(QStringLiteral("UID:") + IcsText(e.uid));
        out += IcsLine(QStringLiteral("DTSTAMP:") + IcsStamp(stamp));
        out += IcsLine(QStringLiteral("DTSTART:") + IcsStamp(e.start));
        // DTEND is written only when the end is after the start, so a zero-length window becomes
        // an instant.
        if (e.end > e.start)
            out += IcsLine(QStringLiteral("DTEND:") + IcsStamp(e.end));
        out += IcsLine(QStringLiteral("SUMMARY:") + IcsText(e.summary));
        out += IcsLine(QStringLiteral("DESCRIPTION:") + IcsText(e.description));
        // TRANSPARENT keeps these events from showing the time as busy.
        out += IcsLine(QStringLiteral("TRANSP:TRANSPARENT"));
        out += IcsLine(QStringLiteral("END:VEVENT"));
    }
    out += IcsLine(QStringLiteral("END:VCALENDAR"));
    return out;
}
