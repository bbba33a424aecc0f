// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsFile.h"

#include <QDir>
#include <QFile>
#include <array>
#include <cmath>

#include "AtomicFile.h"
#include "FileLookup.h"

namespace
{

// The position in this array is the index that Field maps to a member, so the two must keep the
// same order; KeyIndex searches it.
const std::array<const char*, 4> Keys = {"Left", "Top", "Width", "Height"};

// Any index other than 0, 1 or 2 lands on Height; callers only pass 0 … 3.
int* Field(WindowGeometry& g, int index)
{
    switch (index) {
    case 0:
        return &g.Left;
    case 1:
        return &g.Top;
    case 2:
        return &g.Width;
    default:
        return &g.Height;
    }
}

// A "[name]" line gives the section name; anything else gives an empty result.
bool SectionName(const QByteArray& line, QByteArray* name)
{
    const QByteArray t = line.trimmed();
    // "[]" and "[ ]" pass and give an empty name; a line with text after the closing bracket does
    // not.
    if (t.size() < 2 || !t.startsWith('[') || !t.endsWith(']'))
        return false;
    *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

// "key=value" gives the key; comments and other lines give false.
bool KeyName(const QByteArray& line, QByteArray* key, QByteArray* value)
{
    const QByteArray t = line.trimmed();
    // Lines starting with ';' or '#' are comments and never yield a key, even inside a section.
    if (t.isEmpty() || t.startsWith(';') || t.startsWith('#'))
        return false;
    const int eq = t.indexOf('=');
    // No '=' gives −1 and a leading '=' gives 0, an empty key; both are rejected. The split is at
    // the first '=', so the value may itself contain '='.
    if (eq <= 0)
        return false;
    *key = t.left(eq).trimmed();
    *value = t.mid(eq + 1).trimmed();
    return true;
}

int KeyIndex(const QByteArray& key)
{
    for (int i = 0; i < int(Keys.size()); ++i)
        if (key.compare(Keys[i], Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QList<QByteArray> SplitLines(const QByteArray& content)
{
    // Accepts both LF and CRLF files.
    QList<QByteArray> lines = content.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    // Drops the single empty piece left by a final newline, so reading and rewriting a file does
    // not add a blank line each time.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString SettingsPath()
{
    const QString existing = FindExistingFile(SettingsFileName);
    // Falls back to the current directory when FindExistingFile returns an empty path; a new file
    // is created there.
    return existing.isEmpty() ? QDir::current().filePath(SettingsFileName) : existing;
}

} // namespace

WindowGeometry ReadSettingsFile(const WindowGeometry& current)
{
    WindowGeometry out = current;
    QFile file(SettingsPath());
    if (!file.open(QIODevice::ReadOnly))
        return out;
    bool inPosition = false;
    for (const QByteArray& line : SplitLines(file.readAll())) {
        QByteArray name, key, value;
        if (SectionName(line, &name)) {
            // Every header decides anew, so keys before the first header or in other sections are
            // skipped, and a second position section is read too; the last value of a key wins.
            inPosition = name.compare("position", Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inPosition || !KeyName(line, &key, &value))
            continue;
        const int index = KeyIndex(key);
        bool ok = false;
        const int number = value.toInt(&ok);
        // A known key with a value that is not a whole number, such as "Left=12.5", keeps the
        // value from current.
        if (index >= 0 && ok)
            *Field(out, index) = number;
    }
    return out;
}

bool WriteSettingsFile(const WindowGeometry& geometry, QString* error)
{
    const QString path = SettingsPath();
    QList<QByteArray> lines;
    {
        QFile old(path);
        if (old.open(QIODevice::ReadOnly))
            lines = SplitLines(old.readAll());
    }

    // A copy because Field needs a non-const WindowGeometry.
    WindowGeometry g = geometry;
    auto keyLine = [&](int index) {
        return QByteArray(Keys[index]) + '=' + QByteArray::number(*Field(g, index));
    };

    // Rewrite the keys of the first "position" section in place; append what is missing.
    std::array<bool, 4> written{};
    int sectionStart = -1;
    int sectionEnd = -1;
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray name, key, value;
        if (SectionName(lines[i], &name)) {
            // The section ends at the next header after its own; testing this before recording the
            // start keeps the starting header from ending its own section.
            if (sectionStart >= 0 && sectionEnd < 0)
                sectionEnd = i;
            if (sectionStart < 0 && name.compare("position", Qt::CaseInsensitive) == 0)
                sectionStart = i;
            continue;
        }
        if (sectionStart < 0 || sectionEnd >= 0 || !KeyName(lines[i], &key, &value))
            continue;
        const int index = KeyIndex(key);
        // Only the first occurrence of each key is rewritten; later duplicates stay as they are.
        if (index >= 0 && !written[index]) {
            lines[i] = keyLine(index);
            written[index] = true;
        }
    }
    // No section yet: a blank line separates it from earlier non-blank text, and the keys follow
    // the new header at the end.
    if (sectionStart < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QByteArray());
        lines.append("[Position]");
        sectionStart = int(lines.size()) - 1;
        sectionEnd = int(lines.size());
    } else if (sectionEnd < 0) {
        // The section runs to the end of the file.
        sectionEnd = int(lines.size());
    }
    // Missing keys go right after the section's last non-empty line.
    int insertAt = sectionEnd;
    // Backs up over trailing blank lines, so with "[Position]", "Left=1", "", "[Other]" a missing
    // Top goes in at index 2 and the blank line still precedes [Other].
    while (insertAt > sectionStart + 1 && lines[insertAt - 1].trimmed().isEmpty())
        --insertAt;
    for (int i = 0; i < int(Keys.size()); ++i)
        if (!written[i])
            lines.insert(insertAt++, keyLine(i));

    QByteArray content;
    for (const QByteArray& line : lines)
        content += line + "\r\n";
    // A write that fails part way must not replace the old file with a piece of the new one.
    QString reason;
    if (!WriteFileAtomically(path, content, reason)) {
        if (error)
            *error = reason;
        return false;
    }
    return true;
}

QList<QPair<QByteArray, QByteArray>> ReadSettingsSection(const QByteArray& section)
{
    QList<QPair<QByteArray, QByteArray>> out;
    QFile file(SettingsPath());
    if (!file.open(QIODevice::ReadOnly))
        return out;
    bool inside = false;
    for (const QByteArray& line : SplitLines(file.readAll())) {
        QByteArray name, key, value;
        if (SectionName(line, &name))
            inside = name.compare(section, Qt::CaseInsensitive) == 0;
        else if (inside && KeyName(line, &key, &value))
            out.append({key, value});
    }
    return out;
}

bool WriteSettingsSection(const QByteArray& section,
                          const QList<QPair<QByteArray, QByteArray>>& keys, QString* error)
{
    const QString path = SettingsPath();
    QList<QByteArray> lines;
    {
        QFile old(path);
        if (old.open(QIODevice::ReadOnly))
            lines = SplitLines(old.readAll());
    }
    // One flag per requested key, matched to file keys without regard to case.
    QList<bool> written(keys.size(), false);
    int start = -1, end = -1;
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray name, key, value;
        if (SectionName(lines[i], &name)) {
            if (start >= 0 && end < 0)
                end = i;
            if (start < 0 && name.compare(section, Qt::CaseInsensitive) == 0)
                start = i;
            continue;
        }
        if (start < 0 || end >= 0 || !KeyName(lines[i], &key, &value))
            continue;
        for (int k = 0; k < keys.size(); ++k)
            if (!written[k] && key.compare(keys[k].first, Qt::CaseInsensitive) == 0) {
                // The key takes the caller's spelling, replacing the file's.
                lines[i] = keys[k].first + '=' + keys[k].second;
                written[k] = true;
            }
    }
    if (start < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QByteArray());
        lines.append('[' + section + ']');
        start = int(lines.size()) - 1;
    }
    // Covers both a new section and an existing one that runs to the end of the file.
    if (end < 0)
        end = int(lines.size());
    int insertAt = end;
    while (insertAt > start + 1 && lines[insertAt - 1].trimmed().isEmpty())
        --insertAt;
    for (int k = 0; k < keys.size(); ++k)
        if (!written[k])
            lines.insert(insertAt++, keys[k].first + '=' + keys[k].second);
    QByteArray content;
    for (const QByteArray& line : lines)
        content += line + "\r\n";
    QString reason;
    if (!WriteFileAtomically(path, content, reason)) {
        if (error)
            *error = reason;
        return false;
    }
    return true;
}

namespace
{

const QByteArray TimeSection = "Time";
const QByteArray Ut1Key = "UT1-UTC";

} // namespace

double ReadUt1MinusUtcSetting(bool* invalid)
{
    if (invalid)
        *invalid = false;
    // Only the first UT1-UTC key decides; when it is invalid, later ones are not tried.
    for (const auto& [key, value] : ReadSettingsSection(TimeSection)) {
        if (key.compare(Ut1Key, Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        const double seconds = value.toDouble(&ok);
        // A NaN fails the range test, so it counts as invalid.
        if (ok && std::fabs(seconds) <= 1.0)
            return seconds;
        if (invalid)
            *invalid = true;
        return 0.0;
    }
    return 0.0;
}

bool WriteUt1MinusUtcSetting(double seconds, QString* error)
{
    // isfinite comes first because a NaN would pass the > 1.0 test alone.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1.0) {
        if (error)
            *error = QStringLiteral("UT1-UTC must lie within -1 and 1 s");
        return false;
    }
    // Four decimals, so −0.2 is stored as "-0.2000".
    return WriteSettingsSection(TimeSection, {{Ut1Key, QByteArray::number(seconds, 'f', 4)}},
                                error);
}
