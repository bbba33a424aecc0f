#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The pieces of an iCalendar (RFC 5545) file that every export writes the
// same way.

// "20261201T140500Z"
QString IcsStamp(const QDateTime& utc);

// A text value with backslash, semicolon, comma and line breaks escaped.
QString IcsText(QString text);

// One content line with its CR LF, folded at 75 octets, never inside a UTF-8
// sequence.
QByteArray IcsLine(const QString& line);
