// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the grid's INI file form.

#include <QSysInfo>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "AtomicFile.h"
#include "GridIniFile.h"
#include "GridIniKeys.h"
#include "GridIniSyntax.h"
#include "GridIniValues.h"
#include "TextCodec.h"

using namespace gridini;

namespace
{

// Collects lines per section. sections keep the order of their first use, and index maps a name to
// its position, so later lines for the same name append to the existing entry.
struct Writer {
    QList<RawSection> sections;
    QHash<QString, int> index;

    void Add(const QString& section, const QByteArray& line)
    {
        auto it = index.constFind(section);
        int at = 0;
        if (it == index.constEnd()) {
            at = int(sections.size());
            sections.append({section, {}});
            index.insert(section, at);
        } else {
            at = *it;
        }
        sections[at].lines.append(line);
    }
    void Plain(const QString& section, const QString& key, const QString& value)
    {
        // Plain lines are encoded as Windows-1252 and Wide lines as UTF-8; OneLine is applied to
        // the value, not to the key.
        Add(section, ToWin1252(key + QLatin1Char('=') + OneLine(value)));
    }
    void Wide(const QString& section, const QString& key, const QString& value)
    {
        Add(section, (key + QLatin1Char('=') + OneLine(value)).toUtf8());
    }
};

void WriteTyped(Writer& w, const QString& section, const QString& key, const GridValue& value,
                const QString& exportTag)
{
    // An empty value writes no line. Text values go out as UTF-8 and all others as Windows-1252.
    if (value.IsEmpty())
        return;
    const QString line = key + QLatin1Char('=') + TypedText(value, exportTag);
    w.Add(section, value.IsText() ? line.toUtf8() : ToWin1252(line));
}

void WriteKeys(Writer& w, const QString& section, std::span<const KeySpec> keys,
               const QMap<QString, QVariant>& props, const GridModel& grid)
{
    // Writes one line per key spec, in spec order. A property that is missing, or one that does
    // not convert, falls back to the spec's own number or text.
    for (const KeySpec& key : keys) {
        const KeySpec* k = &key;
        const QString name = QLatin1String(k->name);
        const QVariant v = props.value(name);
        switch (k->kind) {
        case KeyKind::About:
            w.Plain(section, name, kGridAboutText);
            break;
        case KeyKind::Size: {
            int n = 0;
            // Size keys always come from the grid, never from props. Any Size key other than the
            // three named ones writes FixedRows.
            if (name == QLatin1String("AbsoluteColCount"))
                n = grid.ColCount();
            else if (name == QLatin1String("AbsoluteRowCount"))
                n = grid.RowCount();
            else if (name == QLatin1String("AbsoluteFixedCols"))
                n = grid.FixedCols();
            else
                n = grid.FixedRows();
            w.Plain(section, name, QString::number(n));
            break;
        }
        case KeyKind::Int: {
            bool ok = false;
            int n = v.toInt(&ok);
            if (!ok)
                n = int(k->number);
            // A HorizontalAlignment of 0 writes no line.
            if (name == QLatin1String("HorizontalAlignment") && n == 0)
                break;
            w.Plain(section, name, QString::number(n));
            break;
        }
        case KeyKind::Flag:
            // Written as "1" or "0". A missing property uses the spec number, where nonzero means
            // set.
            w.Plain(section, name,
                    (v.isValid() ? v.toBool() : k->number != 0) ? QStringLiteral("1")
                                                                : QStringLiteral("0"));
            break;
        case KeyKind::Real: {
            bool ok = false;
            double d = v.toDouble(&ok);
            if (!ok)
                d = k->number;
            w.Plain(section, name, FormatGridReal(d));
            break;
        }
        case KeyKind::Plain:
            // Goes through grid.ExportTag(), so an empty tag, or one with a line break, is written
            // as the default tag.
            if (name == QLatin1String("ExportTag"))
                w.Plain(section, name, grid.ExportTag());
            else
                w.Plain(section, name, v.isValid() ? v.toString() : QString::fromLatin1(k->text));
            break;
        case KeyKind::Wide: {
            const QString text = v.isValid() ? v.toString() : QString::fromLatin1(k->text);
            // Empty wide texts are left out.
            if (!text.isEmpty())
                w.Wide(section, name, text);
            break;
        }
        }
    }
}

QString OsVersionKey()
{
    // The kernel's numbers stand where the system's major.minor.build would.
    QStringList parts;
    QString digits;
    // Collects up to three dot-separated digit runs; the appended '-' closes the last run. For
    // "6.5.0-14-generic" the '-' after "0" stops the scan, giving "6.5.0". "5.15" is padded to
    // "5.15.0".
    for (const QChar c : QSysInfo::kernelVersion() + QLatin1Char('-')) {
        if (c.isDigit()) {
            digits += c;
        } else {
            if (!digits.isEmpty())
                parts.append(digits);
            digits.clear();
            if (c != QLatin1Char('.') || parts.size() >= 3)
                break;
        }
    }
    while (parts.size() < 3)
        parts.append(QStringLiteral("0"));
    return parts.mid(0, 3).join(QLatin1Char('.'));
}

} // namespace

QString FormatGridReal(double value)
{
    // Non-finite values use the words that ParsePointReal reads back.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0)
        value = 0; // no "-0"
    char buffer[64];
    // "%.14E" turns 1.5 into "1.50000000000000E+00". The exponent is padded to four digits, and a
    // space stands in for the missing minus. Every finite value thus takes 23 characters, e.g. "
    // 1.50000000000000E+0000" and "-1.50000000000000E+0000".
    std::snprintf(buffer, sizeof buffer, "%.14E", value);
    QString text = QString::fromLatin1(buffer);
    const qsizetype e = text.indexOf(QLatin1Char('E'));
    const QString mantissa = text.left(e);
    const QChar sign = text.at(e + 1);
    const QString exponent = text.mid(e + 2).rightJustified(4, QLatin1Char('0'));
    return (value < 0 ? QString() : QStringLiteral(" ")) + mantissa + QLatin1Char('E') + sign +
           exponent;
}

QByteArray GridToIniBytes(const GridModel& grid)
{
    Writer w;
    const QString exportTag = grid.ExportTag();

    const QString windows = QStringLiteral("Windows");
    // The Windows section holds a key built from the kernel version, with an empty value, and
    // fixed pixel densities of 96.
    w.Plain(windows, OsVersionKey(), QString());
    w.Plain(windows, QStringLiteral("LOGPIXELSX"), QStringLiteral("96"));
    w.Plain(windows, QStringLiteral("LOGPIXELSY"), QStringLiteral("96"));

    WriteKeys(w, QStringLiteral("Grid"), GridKeys(), grid.Properties, grid);

    for (int i = 0; i < grid.PrintHeaderLines.size(); ++i)
        w.Plain(QStringLiteral("PrintHeader.Lines"), QString::number(i), grid.PrintHeaderLines[i]);
    for (int i = 0; i < grid.PrintFooterLines.size(); ++i)
        w.Plain(QStringLiteral("PrintFooter.Lines"), QString::number(i), grid.PrintFooterLines[i]);
    WriteKeys(w, QStringLiteral("PrintHeader"), PrintKeys(), grid.PrintHeader, grid);
    WriteKeys(w, QStringLiteral("PrintFooter"), PrintKeys(), grid.PrintFooter, grid);

    // Entries whose index lies outside the current column or row count are skipped. The section's
    // kind chooses UTF-8 or Windows-1252.
    auto writeIndexed = [&](const GridIndexedSettings& settings, int limit) {
        for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
            const bool wide = ValueKindOf(it.key()) == ValueKind::Wide;
            for (const auto& [index, text] : it.value()) {
                if (index < 0 || index >= limit)
                    continue;
                if (wide)
                    w.Wide(it.key(), QString::number(index), text);
                else
                    w.Plain(it.key(), QString::number(index), text);
            }
        }
    };
    writeIndexed(grid.ColumnSettings, grid.ColCount());
    writeIndexed(grid.RowSettings, grid.RowCount());
    for (const auto& [col, value] : grid.ColumnCustomData)
        if (col >= 0 && col < grid.ColCount())
            WriteTyped(w, QStringLiteral("Col.CustomData"), QString::number(col), value, exportTag);
    for (const auto& [row, value] : grid.RowCustomData)
        if (row >= 0 && row < grid.RowCount())
            WriteTyped(w, QStringLiteral("Row.CustomData"), QString::number(row), value, exportTag);

    // Cells come in row-then-column order, each keyed "col row", e.g. column 2 of row 5 as "2 5".
    for (const auto& [key, cell] : grid.Cells()) {
        const QString cellKey =
            QStringLiteral("%1 %2").arg(GridModel::KeyCol(key)).arg(GridModel::KeyRow(key));
        // Unions goes to its own section here and is skipped in the settings loop below, so it is
        // not written twice.
        if (auto unions = cell.Settings.constFind(QStringLiteral("Unions"));
            unions != cell.Settings.constEnd())
            w.Plain(QStringLiteral("Unions"), cellKey, *unions);
        // A formula replaces the value: when one is set, the cell's value is not written.
        if (!cell.Formula.isEmpty())
            w.Wide(QStringLiteral("Formula"), cellKey, cell.Formula);
        else
            WriteTyped(w, QStringLiteral("Value"), cellKey, cell.Value, exportTag);
        WriteTyped(w, QStringLiteral("Cell.CustomData"), cellKey, cell.CustomData, exportTag);
        for (auto it = cell.Settings.cbegin(); it != cell.Settings.cend(); ++it) {
            if (it.key() == QLatin1String("Unions"))
                continue;
            if (ValueKindOf(it.key()) == ValueKind::Wide)
                w.Wide(it.key(), cellKey, it.value());
            else
                w.Plain(it.key(), cellKey, it.value());
        }
    }

    // Sections are sorted by name, ignoring case. The stable sort keeps first-use order among
    // names equal under that comparison and leaves each section's lines in insertion order.
    std::stable_sort(w.sections.begin(), w.sections.end(),
                     [](const RawSection& a, const RawSection& b) {
                         return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
                     });
    // Output begins with the UTF-8 byte order mark. Each section is its bracketed name, its lines
    // and a blank line, all ended with CR LF.
    QByteArray out("\xEF\xBB\xBF");
    for (const RawSection& section : w.sections) {
        out += ToWin1252(QLatin1Char('[') + section.name + QLatin1Char(']'));
        out += "\r\n";
        for (const QByteArray& line : section.lines) {
            out += line;
            out += "\r\n";
        }
        out += "\r\n";
    }
    return out;
}

GridFileResult SaveGridToIni(const GridModel& grid, const QString& fileName)
{
    GridFileResult result;
    result.version = GridFileVersion(kGridAboutText);
    const QString path = ResolveExisting(fileName);
    // Marks the result as failed, with a message naming the file as given, and returns a copy of
    // it.
    auto fail = [&](const QString& reason) {
        result.ok = false;
        result.message = QStringLiteral("Cannot save \"%1\": %2").arg(fileName, reason);
        return result;
    };
    QString reason;
    if (!WriteFileAtomically(path, GridToIniBytes(grid), reason))
        return fail(reason);
    return result;
}
