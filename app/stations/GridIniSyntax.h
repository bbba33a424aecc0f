// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The INI syntax of the grid's file form: sections of lines, "key=value" and
// indexed keys, and the file name a load or save works on.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace gridini
{

struct RawSection {
    QString name;
    QList<QByteArray> lines;
};

struct RawIni {
    QList<RawSection> sections;
    QHash<QString, int> index; // lower-case name -> position

    const RawSection* Find(const QString& name) const
    {
        auto it = index.constFind(name.toLower());
        return it == index.constEnd() ? nullptr : &sections[*it];
    }
};

bool IsBlank(char c);

// Splits `bytes` into sections. The lines kept are views into `bytes`, which
// must outlive the result. False when the file has more lines than any
// station list could.
bool ParseIni(const QByteArray& bytes, RawIni& ini);

// Key -> raw value of a section with named keys; the first occurrence of a key wins.
QHash<QString, QByteArray> NamedValues(const RawSection* section);

bool ParseInt32(const QByteArray& text, int& out);

// The text on one line: line breaks become spaces.
QString OneLine(QString text);
// The start of a line of the file, for a message.
QString ShortLine(const QByteArray& line);

enum class KeyStatus { Ok, Invalid, OutOfRange };

// "12=value" or, for cells, "2 460=value".
KeyStatus ParseIndexedLine(const QByteArray& line, bool cellKey, qint64& first, qint64& second,
                           QByteArray& value);

// The lines of a section keyed 0, 1, 2 …, gaps as empty lines.
QStringList ReadIndexedLines(const RawSection* section);

// The existing file whose name differs only in case, or the name as given.
QString ResolveExisting(const QString& fileName);

} // namespace gridini
