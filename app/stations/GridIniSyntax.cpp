// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridIniSyntax.h"

#include <QFileInfo>
#include <algorithm>
#include <limits>
#include <map>

#include "FileLookup.h"
#include "GridIniFile.h"
#include "TextCodec.h"

namespace gridini
{

// NUL counts as blank, so NUL padding trims like spaces. Line breaks are not blank, because
// ParseIni splits on them before trimming.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\0';
}

// Splits on CR, LF or CRLF, so "\n\r" counts as two breaks with an empty line between them. Blank
// lines, lines starting with ';' after blanks, and lines before the first section header are
// dropped. Only kept key lines count toward kMaxGridFileLines. Kept lines keep their leading
// blanks.
bool ParseIni(const QByteArray& bytes, RawIni& ini)
{
    const char* data = bytes.constData();
    qsizetype n = bytes.size();
    // The UTF-8 byte order mark is skipped so that it does not become part of the first line.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        data += 3;
        n -= 3;
    }
    qsizetype kept = 0;
    int current = -1;
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && data[end] != '\r' && data[end] != '\n')
            ++end;
        qsizetype next = end + 1;
        if (end < n && data[end] == '\r' && end + 1 < n && data[end + 1] == '\n')
            ++next;

        qsizetype first = start, last = end; // the line without blanks at either end
        while (first < last && IsBlank(data[first]))
            ++first;
        while (last > first && IsBlank(data[last - 1]))
            --last;
        if (first < last && data[first] != ';') {
            // The test last - first >= 2 admits "[]", which yields a section with an empty name.
            if (data[first] == '[' && data[last - 1] == ']' && last - first >= 2) {
                const QString name =
                    FromWin1252(QByteArray(data + first + 1, last - first - 2)).trimmed();
                const QString lower = name.toLower();
                // A section named twice continues where the first one left off.
                auto it = ini.index.constFind(lower);
                if (it != ini.index.constEnd()) {
                    current = *it;
                } else {
                    current = int(ini.sections.size());
                    ini.sections.append({name, {}});
                    ini.index.insert(lower, current);
                }
            } else if (current >= 0) {
                if (++kept > kMaxGridFileLines)
                    return false;
                ini.sections[current].lines.append(
                    QByteArray::fromRawData(data + start, end - start));
            }
        }
        start = next;
    }
    return true;
}

QHash<QString, QByteArray> NamedValues(const RawSection* section)
{
    QHash<QString, QByteArray> values;
    if (!section)
        return values;
    for (const QByteArray& line : section->lines) {
        // Lines without '=' are skipped. The key is trimmed and lower-cased, but the value is kept
        // raw, so its spaces reach Plain text and are trimmed only by parsers such as ParseInt32.
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QString key = FromWin1252(line.left(eq)).trimmed().toLower();
        if (!values.contains(key))
            values.insert(key, line.mid(eq + 1));
    }
    return values;
}

// out is written only on success, and ReadKeys relies on that to keep its defaults. A value beyond
// int32, such as "2147483648", is rejected even though toLongLong reads it.
bool ParseInt32(const QByteArray& text, int& out)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok, 10);
    if (!ok || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return false;
    out = int(v);
    return true;
}

QString OneLine(QString text)
{
    // CRLF is replaced first so that it becomes one space, not two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QString ShortLine(const QByteArray& line)
{
    QString text = FromWin1252(line.left(60));
    if (line.size() > 60)
        text += QStringLiteral("...");
    return OneLine(text);
}

// For a cell key, "2 460=value" gives first 2, second 460 and value "value". "2=value" is Invalid
// for cells, because nothing follows the first number before '='. For column and row keys, only
// the leading digits are read.
KeyStatus ParseIndexedLine(const QByteArray& line, bool cellKey, qint64& first, qint64& second,
                           QByteArray& value)
{
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return KeyStatus::Invalid;
    auto digits = [](const QByteArray& text, qsizetype from, qsizetype to, qint64& number) {
        number = 0;
        qsizetype i = from;
        for (; i < to && text[i] >= '0' && text[i] <= '9'; ++i)
            number = std::min<qint64>(number * 10 + (text[i] - '0'), 10000000000LL);
        return i;
    };
    qsizetype from = 0; // an indented line is read like any other
    while (from < eq && IsBlank(line[from]))
        ++from;
    const qsizetype end = digits(line, from, eq, first);
    if (end == from)
        return KeyStatus::Invalid;
    second = 0;
    if (cellKey) {
        if (end >= eq)
            return KeyStatus::Invalid;
        // One character after the first number is skipped as the separator. The rest up to '='
        // must be only digits after trimming.
        const QByteArray rowText = line.mid(end + 1, eq - end - 1).trimmed();
        if (rowText.isEmpty() || digits(rowText, 0, rowText.size(), second) != rowText.size())
            return KeyStatus::Invalid;
    }
    value = line.mid(eq + 1);
    return KeyStatus::Ok;
}

// Indices must be 0 to 999. Lines with other or unreadable keys are skipped, and a repeated index
// keeps its first line because emplace does not replace. Keys 0 and 2 with "a" and "c" give ["a",
// "", "c"].
QStringList ReadIndexedLines(const RawSection* section)
{
    QStringList lines;
    if (!section)
        return lines;
    constexpr int kMaxLines = 1000;
    std::map<int, QString> byIndex;
    for (const QByteArray& line : section->lines) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        int index = 0;
        if (!ParseInt32(line.left(eq), index) || index < 0 || index >= kMaxLines)
            continue;
        byIndex.emplace(index, FromWin1252(line.mid(eq + 1)));
    }
    if (byIndex.empty())
        return lines;
    for (int i = 0; i <= byIndex.rbegin()->first; ++i) {
        auto it = byIndex.find(i);
        lines.append(it == byIndex.end() ? QString() : it->second);
    }
    return lines;
}

QString ResolveExisting(const QString& fileName)
{
    const QFileInfo info(fileName);
    // Only a bare name that does not exist is looked up with FindExistingFile. Names with a
    // directory part, names that exist, and bare names that FindExistingFile does not find are
    // returned unchanged.
    if (info.exists() || info.fileName() != fileName)
        return fileName;
    const QString found = FindExistingFile(fileName);
    return found.isEmpty() ? fileName : found;
}

} // namespace gridini
