// SPDX-License-Identifier: GPL-3.0-or-later
// tavrel-cli planner: the planner table over a range of UTC dates, as text,
// as the table's cells or as a spreadsheet.

#include "SweepCommands.h"

#include "CliSupport.h"
#include "PlannerOptions.h"

#include "PlannerSheet.h"
#include "PlannerTable.h"

namespace
{

// The subcommand's name, used as the prefix of every usage error and help hint below.
const QString Command = QStringLiteral("planner");

// Writes rows only up to currentRow and never past the rows held. A day label prints its first
// cell alone. Separators and all-blank rows become empty lines. Other rows have each cell
// right-justified to 9 characters.
QString TableText(const PlannerTable& table)
{
    QString out;
    for (int i = 0; i <= table.currentRow && i < static_cast<int>(table.rows.size()); ++i) {
        const PlannerRow& row = table.rows[i];
        if (row.kind == PlannerRowKind::DayLabel) {
            out += row.cells[0].text + u'\n';
            continue;
        }
        QString line;
        for (const PlannerCell& cell : row.cells)
            line += cell.text.rightJustified(9);
        out += (row.kind == PlannerRowKind::Separator ? QString()
                : line.trimmed().isEmpty()            ? QString()
                                                      : line) +
               u'\n';
    }
    return out;
}

// Every row up to currentRow becomes one line, including day labels and separators. The cells are
// joined by commas exactly as they are.
QString TableCsv(const PlannerTable& table)
{
    QString out;
    for (int i = 0; i <= table.currentRow && i < static_cast<int>(table.rows.size()); ++i) {
        QStringList cells;
        for (const PlannerCell& cell : table.rows[i].cells)
            cells << cell.text;
        out += cells.join(u',') + u'\n';
    }
    return out;
}

} // namespace

int RunPlannerCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "The planner table from the start of --from to the end of --to (UTC), sampled every "
        "--interval minutes, kept within the elevation and spatial-offset limits. Without a Dx "
        "station (--station-a-only) the Sun's position takes the Dx columns."));
    AddPlannerOptions(parser);
    parser.addOptions({
        {"csv", "Write the table as comma-separated cells."},
        {"sheet", "Write the data rows for a spreadsheet: ISO 8601 times, units in the header."},
    });
    if (!ParseArguments(parser, arguments, Command))
        return ExitUsage;
    // --csv and --sheet choose different outputs, so giving both is refused before any table is
    // computed.
    if (parser.isSet("csv") && parser.isSet("sheet"))
        return UsageError(Command, QStringLiteral("--csv and --sheet exclude each other"));
    // If no table can be built, the command ends with the usage code.
    const std::optional<PlannerTable> table = PlannerTableFromOptions(parser, Command);
    if (!table)
        return ExitUsage;
    // --sheet takes precedence and gives the spreadsheet form; otherwise --csv gives the cells;
    // otherwise the output is aligned text.
    PrintOut(parser.isSet("sheet") ? PlannerSheet(*table)
             : parser.isSet("csv") ? TableCsv(*table)
                                   : TableText(*table));
    return ExitOk;
}
