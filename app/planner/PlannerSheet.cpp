// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlannerSheet.h"

#include <QStringList>
#include <cstdlib>

#include "AtomicFile.h"

namespace
{

// "2026-12-02T01:05:00+11:00"; minutes = 0 gives "+00:00".
QString LocalIso(const QDateTime& utc, int offsetMinutes)
{
    // Shifts the UTC instant by the offset and prints its wall-clock fields. It then appends the
    // sign and the absolute offset, split into two-digit hours and minutes: -330 gives "-05:30".
    const QDateTime wall = utc.addSecs(60LL * offsetMinutes);
    const int size = std::abs(offsetMinutes);
    return wall.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           QStringLiteral("%1%2:%3")
               .arg(offsetMinutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
               .arg(size / 60, 2, 10, QLatin1Char('0'))
               .arg(size % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

QString PlannerSheet(const PlannerTable& table)
{
    // This flag chooses both the header and the cell map, so the two lists must stay aligned.
    // There are two time fields plus one per entry of columns: 16 names with a Dx station, 11
    // without.
    const bool withDx = table.run.withDx;
    // The table's columns that hold numbers, in the table's order.
    const QStringList header = withDx ? QStringList{"utc (ISO 8601)",
                                                    "home local (ISO 8601)",
                                                    "home az (deg)",
                                                    "home el (deg)",
                                                    "dec (deg)",
                                                    "gha (deg)",
                                                    "home doppler (Hz)",
                                                    "home width (Hz)",
                                                    "spatial offset (deg)",
                                                    "dx local (ISO 8601)",
                                                    "dx az (deg)",
                                                    "dx el (deg)",
                                                    "dx doppler (Hz)",
                                                    "dx width (Hz)",
                                                    "B@A width (Hz)",
                                                    "path loss change (dB)"}
                                      : QStringList{"utc (ISO 8601)",
                                                    "home local (ISO 8601)",
                                                    "home az (deg)",
                                                    "home el (deg)",
                                                    "dec (deg)",
                                                    "gha (deg)",
                                                    "home doppler (Hz)",
                                                    "home width (Hz)",
                                                    "path loss change (dB)",
                                                    "sun az (deg)",
                                                    "sun el (deg)"};
    // These are table cell indices, read in order. -1 marks the Dx local time, which is rebuilt
    // from the row's values because cell 9 holds only "hhmm". Cells 0 and 1 are not read; their
    // times come from values.utc.
    const std::vector<int> columns =
        withDx ? std::vector<int>{2, 3, 4, 5, 6, 7, 8, -1, 10, 11, 12, 13, 14, 15}
               : std::vector<int>{2, 3, 4, 5, 6, 7, 8, 10, 11};

    QString out = header.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    // Rows past currentRow are left out. An empty rows vector gives last -1 and only the header
    // line.
    const int last = std::min<int>(table.currentRow, static_cast<int>(table.rows.size()) - 1);
    for (int i = 1; i <= last; ++i) {
        const PlannerRow& row = table.rows[i];
        // Day labels, separators and rows without a valid time are dropped, so each line is one
        // sample.
        if (row.kind != PlannerRowKind::Data || !row.values.utc.isValid())
            continue;
        const PlannerRowValues& v = row.values;
        QStringList fields;
        // The time is converted with toUTC before the "Z" is added, so the suffix holds whatever
        // time spec the row carries.
        fields << v.utc.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char('Z');
        fields << LocalIso(v.utc, v.homeOffsetMinutes);
        // A cell the planner left empty becomes an empty field. Examples are home Doppler with the
        // Moon not above the horizon, or the Sun's position while the Sun is down.
        for (int col : columns)
            // The cells hold plain numbers ("-1234", "12.50"): the table's
            // precision, a point as decimal mark, no day marks.
            fields << (col < 0 ? LocalIso(v.utc, v.dxOffsetMinutes) : row.cells[col].text);
        out += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return out;
}

// The whole sheet is built in memory, and its UTF-8 bytes are then handed to WriteFileAtomically.
bool WritePlannerSheet(const PlannerTable& table, const QString& path, QString& errorText)
{
    return WriteFileAtomically(path, PlannerSheet(table).toUtf8(), errorText);
}
