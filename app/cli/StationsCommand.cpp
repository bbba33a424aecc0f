// SPDX-License-Identifier: GPL-3.0-or-later
// tavrel-cli stations: a station list in the grid's INI form, loaded by the
// program's own loader: its size and its rows, or the row the database
// window's fast find selects.

#include "CliCommands.h"
#include "CliSupport.h"
#include "InspectSupport.h"

#include "FileLookup.h"
#include "GridIniFile.h"
#include "StationDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace
{

// Name passed to UsageError so messages read "tavrel-cli stations".
const QString Command = QStringLiteral("stations");

// A row's texts are the cells of columns 0 to StationColumn::Count - 1, read from the cells the
// grid shows.
QStringList RowTexts(const GridModel& grid, int row)
{
    QStringList texts;
    for (int col = 0; col < StationColumn::Count; ++col)
        texts.append(grid.CellText(col, row));
    return texts;
}

// A row counts as a station only if at least one of its cells holds text.
bool RowHasText(const QStringList& texts)
{
    for (const QString& t : texts)
        if (!t.isEmpty())
            return true;
    return false;
}

// Row 5 holding two texts prints as 5, a tab, "G3XYZ" in quotes, a tab, "" and so on, one quoted
// text per column.
QString RowLine(int row, const QStringList& texts)
{
    QString line = QString::number(row);
    for (const QString& t : texts)
        line += u'\t' + QuotedText(t);
    return line + u'\n';
}

QJsonObject RowJson(int row, const QStringList& texts)
{
    return QJsonObject{{"row", row}, {"cells", QJsonArray::fromStringList(texts)}};
}

// Refusals have the same shape as in the setup report: {"ok": false, "message": ...} or the bare
// message, with exit code ExitFileRefused.
int Refused(const QString& message, bool json)
{
    if (json)
        PrintOut(QString::fromUtf8(
            QJsonDocument(QJsonObject{{"ok", false}, {"message", message}}).toJson()));
    else
        PrintOut(message + u'\n');
    return ExitFileRefused;
}

} // namespace

int RunStationsCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Loads a station list (default \"DravikDXCC.ini\" in the current directory, its "
        "name matched without regard to case) with the program's own loader and prints its "
        "size and every row with something in columns 0 to 12: the row number, then the "
        "thirteen texts the cells show, tab-separated, each in double quotes with control "
        "characters escaped. With --find, only the row the database window's fast find "
        "selects for TEXT, or \"Not found\" (exit code 1). A missing, refused or unreadable "
        "file prints the program's message and exits with 1; notes about values read as "
        "\"?\" go to standard error."));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The station list."),
                                 QStringLiteral("[FILE]"));
    parser.addOptions({
        {"find", "The fast find of the database window for TEXT.", "TEXT"},
        {"json", "Write JSON instead of text."},
    });
    // Words after a single dash, such as -find, are read as long options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    // Parse errors are reported through UsageError, whose return value is the exit code.
    if (!parser.parse(arguments))
        return UsageError(Command, parser.errorText());
    if (parser.isSet(help))
        parser.showHelp(ExitOk);
    const QStringList positional = parser.positionalArguments();
    // At most one file may be named; a second positional argument is refused by name.
    if (positional.size() > 1)
        return UsageError(Command, QStringLiteral("unexpected argument '%1'").arg(positional[1]));
    const bool json = parser.isSet("json");

    const QString name = positional.isEmpty() ? DatabaseFileName : positional.first();
    // A bare name is found without regard to case, as the program finds its files.
    QString path = name;
    // Only a bare name, with no directory part, that does not exist as typed is looked up without
    // regard to case; a path with a directory is used as given. When the lookup finds nothing, the
    // name stays and the existence check below refuses it.
    if (QFileInfo(name).fileName() == name && !QFileInfo::exists(name)) {
        const QString found = FindExistingFile(name);
        if (!found.isEmpty())
            path = found;
    }
    if (!QFileInfo::exists(path))
        return Refused(QStringLiteral("File not found: %1").arg(QuotedText(name)), json);

    GridModel grid;
    // The grid starts as an empty database before the file is loaded into it.
    ResetToEmptyDatabase(grid);
    const GridFileResult result = LoadGridFromIni(grid, path);
    if (!result.ok)
        return Refused(result.message, json);
    // Notices go to stderr so stdout carries only the listing or JSON.
    for (const QString& notice : GridLoadNotices(result, name))
        std::fputs((notice + u'\n').toLocal8Bit().constData(), stderr);

    const QString shownPath = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    // The header is built for both forms; only the one chosen by --json is printed.
    QJsonObject root{{"ok", true},
                     {"file", shownPath},
                     {"version", result.version},
                     {"columns", grid.ColCount()},
                     {"rows", grid.RowCount()},
                     {"fixedColumns", grid.FixedCols()},
                     {"fixedRows", grid.FixedRows()},
                     {"warnings", QJsonArray::fromStringList(result.warnings)}};
    QString out = QStringLiteral("File %1\nSize %2 columns, %3 rows (fixed: %4 columns, %5 rows)\n")
                      .arg(QuotedText(shownPath))
                      .arg(grid.ColCount())
                      .arg(grid.RowCount())
                      .arg(grid.FixedCols())
                      .arg(grid.FixedRows());

    if (parser.isSet("find")) {
        // The typed text is first turned into the search text the fast find uses, and that
        // converted text is what the JSON reports under "search".
        const QString search = FastFindSearchText(parser.value("find"));
        const std::optional<int> row = FastFind(grid, search);
        root.insert("search", search);
        root.insert("found", row ? QJsonValue(RowJson(*row, RowTexts(grid, *row)))
                                 : QJsonValue(QJsonValue::Null));
        if (json)
            PrintOut(QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented)));
        else
            PrintOut(out +
                     (row ? RowLine(*row, RowTexts(grid, *row)) : QStringLiteral("Not found\n")));
        // A failed find exits with ExitFileRefused even though the file itself loaded.
        return row ? ExitOk : ExitFileRefused;
    }

    QJsonArray rows;
    // Rows in order, each once, from the cells the file holds.
    int lastRow = -1;
    // Cells after the first of the same row are skipped, so a row is listed once as long as
    // Cells() keeps each row's cells together.
    for (const auto& [key, cell] : grid.Cells()) {
        const int row = GridModel::KeyRow(key);
        if (row == lastRow)
            continue;
        lastRow = row;
        const QStringList texts = RowTexts(grid, row);
        // A row whose shown columns are all empty is left out, even if the file holds cells for it
        // in other columns.
        if (!RowHasText(texts))
            continue;
        if (json)
            rows.append(RowJson(row, texts));
        else
            out += RowLine(row, texts);
    }
    if (json) {
        root.insert("stations", rows);
        PrintOut(QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented)));
    } else {
        PrintOut(out);
    }
    return ExitOk;
}
