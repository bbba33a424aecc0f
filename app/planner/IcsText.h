// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

// The pieces of an iCalendar (RFC 5545) file that every export writes the
// same way.

// "20261201T140500Z"
QString IcsStamp(const QDateTime& utc);

// A text value with backslash, semicolon, comma and line breaks escaped.
QString IcsText(QString text);

// One content line with its CR LF, folded at 75 octets, never inside a UTF-8
// sequence.
QByteArray IcsLine(const QString& line);

// One event: a whole window from start to end (an instant when end is not
// after start, which RFC 5545 lets end where it starts).
struct IcsEvent {
    QString uid; // stable across runs, so a calendar replaces an imported event
    QDateTime start;
    QDateTime end;
    QString summary;
    QString description;
};

// A whole calendar: the header naming the product ("-//Tavrel//…//EN"), one
// VEVENT per event stamped `stamp` (the run's own instant, so that the same
// run writes the same bytes), and the end.
QByteArray IcsCalendar(const QString& productId, const QDateTime& stamp,
                       const std::vector<IcsEvent>& events);
