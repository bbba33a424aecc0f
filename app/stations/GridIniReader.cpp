// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the grid's INI file form.

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>

#include "GridIniFile.h"
#include "GridIniKeys.h"
#include "GridIniSyntax.h"
#include "GridIniValues.h"
#include "TextCodec.h"

using namespace gridini;

namespace
{

// Fills props with one entry for each key of the table except Size and About. Each entry takes the
// file's value where the section has one and the table default otherwise, so even an empty section
// yields a complete set of properties. values must be keyed in lower case, as NamedValues builds
// it.
void ReadKeys(std::span<const KeySpec> keys, const QHash<QString, QByteArray>& values,
              const GridValueReader& reader, QMap<QString, QVariant>& props)
{
    for (const KeySpec& key : keys) {
        const KeySpec* k = &key;
        if (k->kind == KeyKind::Size || k->kind == KeyKind::About)
            continue;
        const QString name = QLatin1String(k->name);
        auto it = values.constFind(name.toLower());
        const bool present = it != values.constEnd();
        switch (k->kind) {
        case KeyKind::Int: {
            // A value that ParseInt32 rejects, such as "abc" or "3000000000", leaves v at the
            // default, because ParseInt32 writes out only on success.
            int v = int(k->number);
            if (present)
                ParseInt32(*it, v);
            props.insert(name, v);
            break;
        }
        // Flags are read as integers and any non-zero number is true. So "2" reads as true, while
        // "yes" falls back to the default.
        case KeyKind::Flag: {
            int v = int(k->number);
            if (present)
                ParseInt32(*it, v);
            props.insert(name, v != 0);
            break;
        }
        case KeyKind::Real: {
            double v = k->number;
            // Resetting here makes the result after a failed parse the default, whatever
            // ParsePointReal wrote into v.
            if (present && !ParsePointReal(*it, v))
                v = k->number;
            props.insert(name, v);
            break;
        }
        case KeyKind::Plain:
            // The raw value after '=' is decoded without trimming, so spaces after '=' are kept.
            // Wide values go through the reader, whose decoding depends on the version taken from
            // About.
            props.insert(name, present ? FromWin1252(*it) : QString::fromLatin1(k->text));
            break;
        case KeyKind::Wide:
            props.insert(name, present ? reader.DecodeWide(*it) : QString::fromLatin1(k->text));
            break;
        default:
            break;
        }
    }
}

// This is the one message LoadGridFromIni compares against to leave it without the file-name
// prefix. Both places go through this function so that the comparison keeps matching.
QString CellOutOfRange()
{
    return QStringLiteral("Grid index out of range");
}

// Reads one keyed section line by line into grid and stops at the first bad line with error set.
// Lines read before that line have already changed grid, which is why the caller reads into a
// scratch model.
bool ReadIndexedSection(const RawSection& section, const SectionSpec& spec,
                        const QString& canonical, const GridValueReader& reader, GridModel& grid,
                        QString& error)
{
    const bool cellKey = spec.kind == SectionKind::Cell;
    for (const QByteArray& line : section.lines) {
        qint64 first = 0, second = 0;
        QByteArray raw;
        if (ParseIndexedLine(line, cellKey, first, second, raw) != KeyStatus::Ok) {
            error = QStringLiteral("The line \"%1\" in section [%2] does not start with a valid "
                                   "%3 number.")
                        .arg(ShortLine(line), section.name,
                             cellKey ? QStringLiteral("cell")
                                     : (spec.kind == SectionKind::Column ? QStringLiteral("column")
                                                                         : QStringLiteral("row")));
            return false;
        }
        // Column and cell sections test the first number against the column count, and row
        // sections test it against the row count. A cell's second number is its row. With a 5×5
        // grid, "4 4=x" is read, while "4 5=x" and "5 0=x" fail. ParseIndexedLine caps numbers at
        // 10^10, so a huge index still compares as too large.
        const qint64 limit = spec.kind == SectionKind::Row ? grid.RowCount() : grid.ColCount();
        if (first >= limit || (cellKey && second >= grid.RowCount())) {
            error = CellOutOfRange();
            return false;
        }
        // The narrowing cannot lose digits, because first is already below an int count.
        const int index = int(first);
        QString text;
        GridValue typed;
        switch (spec.value) {
        case ValueKind::Typed:
            if (!ReadTyped(raw, reader, typed)) {
                error = QStringLiteral("The line \"%1\" in section [%2] holds no valid value.")
                            .arg(ShortLine(line), section.name);
                return false;
            }
            break;
        case ValueKind::Wide:
        case ValueKind::Formula:
            text = reader.DecodeWide(raw);
            break;
        case ValueKind::Plain:
            text = FromWin1252(raw);
            break;
        }

        if (spec.kind == SectionKind::Cell) {
            GridCell* cell = grid.EditCell(index, int(second));
            // The cell count is tested after each EditCell, so reading stops at the first line
            // that takes the store past kMaxCellCount.
            if (grid.Cells().size() > size_t(GridModel::kMaxCellCount)) {
                error = QStringLiteral("The file holds more cells than a station list can have.");
                return false;
            }
            // Value, Cell.CustomData and Formula go to their own fields. Every other cell section,
            // whether listed or only prefixed with Cell., lands in Settings under its canonical
            // name.
            if (canonical == QLatin1String("Value"))
                cell->Value = typed;
            else if (canonical == QLatin1String("Cell.CustomData"))
                cell->CustomData = typed;
            else if (canonical == QLatin1String("Formula"))
                cell->Formula = text;
            else
                cell->Settings.insert(canonical, text);
            // When IsUnused reports the cell as unused after this line, the cell is removed again
            // instead of kept empty.
            if (cell->IsUnused())
                grid.ClearCell(index, int(second));
        } else {
            const bool column = spec.kind == SectionKind::Column;
            if (spec.value == ValueKind::Typed) {
                // Typed column and row data is kept per index. An empty value erases the entry, so
                // a later empty line undoes an earlier one for the same index.
                auto& data = column ? grid.ColumnCustomData : grid.RowCustomData;
                if (typed.IsEmpty())
                    data.erase(index);
                else
                    data[index] = typed;
            } else {
                auto& settings = column ? grid.ColumnSettings : grid.RowSettings;
                // Settings are grouped by section name, then by index. A later line for the same
                // index replaces the earlier one.
                settings[canonical][index] = text;
            }
        }
    }
    return true;
}

// One of the size keys; the names of older files first when the version asks for them.
enum class SizeStatus { Ok, Missing, Invalid };

// Looks up preferred first and other only when preferred is absent, so a file holding both names
// takes preferred's value. Missing leaves out untouched, which keeps the caller's default. For
// example, "99999999999999999999" overflows toLongLong but is all digits, so out becomes the
// largest qlonglong and the caller's range check reports it. "12a", "" and "+" are Invalid, and
// "-3" parses and fails the caller's sign test.
SizeStatus ReadSize(const QHash<QString, QByteArray>& values, const char* preferred,
                    const char* other, qlonglong& out)
{
    auto it = values.constFind(QString::fromLatin1(preferred).toLower());
    if (it == values.constEnd())
        it = values.constFind(QString::fromLatin1(other).toLower());
    if (it == values.constEnd())
        return SizeStatus::Missing;
    const QByteArray text = it->trimmed();
    bool ok = false;
    out = text.toLongLong(&ok, 10);
    if (!ok) {
        // Digits too many for any integer still say "far too large".
        const QByteArray digits = text.startsWith('+') ? text.mid(1) : text;
        if (digits.isEmpty() ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return SizeStatus::Invalid;
        out = std::numeric_limits<qlonglong>::max();
    }
    return SizeStatus::Ok;
}

} // namespace

int GridFileVersion(const QString& about)
{
    auto digitAt = [&](int position) {
        // position is 1-based. Past the end it yields -1 instead of reading outside the string.
        if (position > about.size())
            return -1;
        const QChar c = about.at(position - 1);
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : -1;
    };
    const int d1 = digitAt(2);
    const int d2 = digitAt(4);
    const int d3 = digitAt(d1 == 2 ? 5 : 6);
    const QString tail = about.mid(d1 == 2 ? 6 : 7, 2).trimmed();
    // The tail must be non-empty and all digits after trimming. So "v2.45. 3" reads the tail "3",
    // while "v2.45.x1" gives 0.
    bool ok = !tail.isEmpty();
    for (const QChar c : tail)
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (d1 < 0 || d2 < 0 || d3 < 0 || !ok)
        return 0;
    const int d4 = tail.toInt();
    // lround absorbs floating-point error in the sum, so 24511.9999… still becomes 24512.
    return int(std::lround((d1 + d2 / 10.0 + d3 / 100.0 + d4 / 10000.0) * 10000.0));
}

// Reads bytes into a fresh GridModel and replaces grid only when every step succeeded, so a failed
// load leaves the caller's grid as it was. Decoding warnings collect in result.warnings through
// reader, and a failure clears them so that only the message is reported.
GridFileResult LoadGridFromIniBytes(GridModel& grid, const QByteArray& bytes)
{
    GridFileResult result;
    auto fail = [&](const QString& message) {
        result.ok = false;
        result.message = message;
        result.warnings.clear();
        return result;
    };
    if (bytes.size() > kMaxGridFileBytes)
        return fail(QStringLiteral("The file is larger than a station list can be."));

    RawIni ini;
    // The sections in ini are views into bytes, which outlives ini within this call.
    if (!ParseIni(bytes, ini))
        return fail(QStringLiteral("The file has more lines than a station list can have."));
    const QHash<QString, QByteArray> gridValues = NamedValues(ini.Find(QStringLiteral("Grid")));

    GridValueReader reader;
    reader.warnings = &result.warnings;
    QString about;
    if (auto it = gridValues.constFind(QStringLiteral("about")); it != gridValues.constEnd()) {
        about = FromWin1252(*it);
        reader.version = GridFileVersion(about);
    }
    result.version = reader.version;
    // Files of the grid's other editions kept single-byte text until 34407.
    const bool otherEdition =
        about.contains(QLatin1String(".NET")) || about.contains(QLatin1String("CLX"));
    // Version 34200 reads UTF-8 unless About names one of the other editions. Version 34407 and
    // above always reads UTF-8. A version of 0, which GridFileVersion returns for an unreadable
    // About, reads single-byte text.
    reader.utf8 = reader.version >= 34407 ||
                  (reader.version >= 34000 && reader.version <= 34406 && !otherEdition);

    // The size comes first and is checked before anything is built from it.
    const bool oldCols = reader.version < 23000;
    const bool oldRows = reader.version < 31000;
    // These defaults match the Size entries of the key table and stay in place for any count
    // ReadSize reports Missing.
    qlonglong cols = 5, rows = 5, fixedCols = 1, fixedRows = 1;
    const SizeStatus sizes[] = {
        ReadSize(gridValues, oldCols ? "ColCount" : "AbsoluteColCount",
                 oldCols ? "AbsoluteColCount" : "ColCount", cols),
        ReadSize(gridValues, oldRows ? "RowCount" : "AbsoluteRowCount",
                 oldRows ? "AbsoluteRowCount" : "RowCount", rows),
        ReadSize(gridValues, oldCols ? "FixedCols" : "AbsoluteFixedCols",
                 oldCols ? "AbsoluteFixedCols" : "FixedCols", fixedCols),
        ReadSize(gridValues, oldRows ? "FixedRows" : "AbsoluteFixedRows",
                 oldRows ? "AbsoluteFixedRows" : "FixedRows", fixedRows),
    };
    for (SizeStatus s : sizes) {
        if (s == SizeStatus::Invalid)
            return fail(QStringLiteral("The grid size in section [Grid] is not a number."));
    }
    // The checks run on the 64-bit values before the int narrowing in SetSize. An oversized count
    // is therefore reported with its own number instead of wrapping.
    if (cols < 0 || rows < 0 || cols > GridModel::kMaxColCount || rows > GridModel::kMaxRowCount) {
        return fail(QStringLiteral("The grid size in section [Grid] (%1 columns, %2 rows) is "
                                   "beyond what a station list can be: at most %3 columns and "
                                   "%4 rows.")
                        .arg(cols)
                        .arg(rows)
                        .arg(GridModel::kMaxColCount)
                        .arg(GridModel::kMaxRowCount));
    }
    // Fixed counts may equal the full size: 5 fixed columns in a 5-column grid pass, and 6 do not.
    if (fixedCols < 0 || fixedRows < 0 || fixedCols > cols || fixedRows > rows)
        return fail(QStringLiteral("The fixed columns or rows in section [Grid] do not fit the "
                                   "grid's size."));

    // The size and fixed counts are set before any keyed section is read, because
    // ReadIndexedSection tests indices against these counts.
    GridModel loaded;
    loaded.ClearContents();
    loaded.SetSize(int(cols), int(rows));
    loaded.SetFixed(int(fixedCols), int(fixedRows));
    ReadKeys(GridKeys(), gridValues, reader, loaded.Properties);
    // This is set only after ReadKeys has filled Properties, and before the same reader decodes
    // any keyed section.
    reader.exportTag = loaded.ExportTag();

    loaded.PrintHeaderLines = ReadIndexedLines(ini.Find(QStringLiteral("PrintHeader.Lines")));
    loaded.PrintFooterLines = ReadIndexedLines(ini.Find(QStringLiteral("PrintFooter.Lines")));
    ReadKeys(PrintKeys(), NamedValues(ini.Find(QStringLiteral("PrintHeader"))), reader,
             loaded.PrintHeader);
    ReadKeys(PrintKeys(), NamedValues(ini.Find(QStringLiteral("PrintFooter"))), reader,
             loaded.PrintFooter);

    // Keyed sections are read in the order they first appear in the file. The first failing
    // section aborts the whole load.
    for (const RawSection& section : ini.sections) {
        SectionSpec spec{};
        QString canonical;
        if (!FindIndexedSection(section.name, spec, canonical))
            continue;
        QString error;
        if (!ReadIndexedSection(section, spec, canonical, reader, loaded, error))
            return fail(error);
    }

    grid = std::move(loaded);
    return result;
}

// For a name that does not exist, an empty byte array is loaded, which gives the default grid (5
// columns, 5 rows, one fixed of each, every key at its default) and replaces grid; fileMissing
// marks this case.
GridFileResult LoadGridFromIni(GridModel& grid, const QString& fileName)
{
    GridFileResult result;
    // ResolveExisting may substitute an existing name that differs in case. Messages still quote
    // fileName as given.
    const QString path = ResolveExisting(fileName);
    const QFileInfo info(path);
    if (!info.exists()) {
        result = LoadGridFromIniBytes(grid, QByteArray());
        result.fileMissing = true;
        return result;
    }
    auto fail = [&](const QString& reason) {
        result.ok = false;
        result.message = QStringLiteral("Cannot read \"%1\": %2").arg(fileName, reason);
        return result;
    };
    if (!info.isFile())
        return fail(QStringLiteral("it is not a file"));
    if (info.size() > kMaxGridFileBytes)
        return fail(QStringLiteral("the file is larger than a station list can be"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    // Reading one byte past the limit catches a file that grew after the size check, and the size
    // test below then rejects it.
    const QByteArray bytes = file.read(kMaxGridFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    if (bytes.size() > kMaxGridFileBytes)
        return fail(QStringLiteral("the file is larger than a station list can be"));

    result = LoadGridFromIniBytes(grid, bytes);
    if (!result.ok) {
        // The grid's own error keeps its exact words.
        if (result.message != CellOutOfRange())
            result.message = QStringLiteral("Cannot read \"%1\": %2").arg(fileName, result.message);
        return result;
    }
    return result;
}

// Shows at most ten warnings and sums up the rest. For example, 25 warnings give the first 10 plus
// one line saying 15 more values could not be read.
QStringList GridLoadNotices(const GridFileResult& result, const QString& fileName)
{
    // A file full of unreadable numbers must not bury the user under message boxes.
    constexpr qsizetype kMaxShown = 10;
    QStringList notices = result.warnings.mid(0, kMaxShown);
    if (result.warnings.size() > kMaxShown)
        notices.append(QStringLiteral("%1 more values of \"%2\" could not be read and show \"?\".")
                           .arg(result.warnings.size() - kMaxShown)
                           .arg(fileName));
    return notices;
}
