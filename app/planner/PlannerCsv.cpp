// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlannerCsv.h"

#include "AtomicFile.h"

namespace
{

// Returns the text unchanged unless it holds a comma, a quote, a CR or an LF. Otherwise it doubles
// every quote and wraps the result in quotes, so a"b becomes "a""b".
QString CsvField(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void AppendLine(QString& out, const PlannerRow& row)
{
    // Every column is written, empty cells included, so a joined day label or separator row still
    // gives one field per column.
    for (int col = 0; col < PlannerColumnCount; ++col) {
        if (col > 0)
            out += QLatin1Char(',');
        out += CsvField(row.cells[col].text);
    }
    out += QStringLiteral("\r\n");
}

} // namespace

QString PlannerCsv(const PlannerTable& table)
{
    QString out;
    if (table.rows.empty())
        return out;
    // Rows past currentRow are left out. Row 0, the headings, is written first.
    const int last = std::min<int>(table.currentRow, static_cast<int>(table.rows.size()) - 1);
    for (int i = 0; i <= last; ++i)
        AppendLine(out, table.rows[i]);
    return out;
}

bool WritePlannerCsv(const PlannerTable& table, const QString& path, QString& errorText)
{
    return WriteFileAtomically(path, PlannerCsv(table).toUtf8(), errorText);
}
