// SPDX-License-Identifier: GPL-3.0-or-later
// The planner's exports read back by other programs: the spreadsheet lines by
// Python's csv module, the calendar by the icalendar package, the windows'
// JSON against the rows they summarise.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "AppState.h"
#include "SetupFile.h"

namespace
{

// Exit code and both output streams of one child process; exitCode stays -1 if it times out or
// ends abnormally.
struct ProcessRun {
    int exitCode = -1;
    QString out, err;
};

// Runs a program in the given folder and waits up to 120 s. The streams are read only after it
// exits, so everything it printed is captured.
ProcessRun Start(const QString& program, const QStringList& arguments, const QString& directory)
{
    QProcess process;
    process.setWorkingDirectory(directory);
    process.start(program, arguments);
    ProcessRun r;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = process.exitCode();
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

// Debian's python3 with the packages scripts/install-deps installs; the one on
// PATH may be another build without them.
const QString Python = QStringLiteral("/usr/bin/python3");

// Runs a script with python3 -c, with the file path as sys.argv[1], and parses the single JSON
// line it prints. A script failure or unparsable output is recorded as a test failure, and an
// empty object is returned.
QJsonObject PythonJson(const char* script, const QString& file, const QString& directory)
{
    const ProcessRun r = Start(Python, {"-c", QString::fromUtf8(script), file}, directory);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QJsonParseError error{};
    const QJsonObject result = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    return result;
}

// Reads a spreadsheet export: every field typed as a spreadsheet would
// need it, or the first field that is not.
const char* const ReadSheet = R"(
import csv, json, sys
from datetime import datetime, timedelta
with open(sys.argv[1], newline='', encoding='utf-8') as f:
    rows = list(csv.reader(f))
header, data = rows[0], rows[1:]
bad, offsets, utc = [], set(), []
for row in data:
    if len(row) != len(header):
        bad.append('width ' + ','.join(row)); continue
    for name, field in zip(header, row):
        if '(ISO 8601)' in name:
            t = datetime.fromisoformat(field)
            if t.tzinfo is None:
                bad.append(name + ' ' + field)
            elif name.startswith('utc'):
                utc.append(t)
                if t.utcoffset() != timedelta(0): bad.append(name + ' ' + field)
            else:
                offsets.add(name + ' ' + str(t.utcoffset()))
                if abs(t - utc[-1]) > timedelta(0): bad.append(name + ' ' + field)
        elif field != '':
            try: float(field)
            except ValueError: bad.append(name + ' ' + field)
print(json.dumps({'header': header, 'rows': len(data), 'bad': bad[:5],
                  'offsets': sorted(offsets)}))
)";

// Parses a calendar file as a calendar program would and lists its events.
const char* const ReadCalendar = R"(
import json, sys
from icalendar import Calendar
with open(sys.argv[1], 'rb') as f:
    cal = Calendar.from_ical(f.read())
events, errors = [], list(cal.errors)
for c in cal.walk():
    errors += [str(e) for e in c.errors]
for e in cal.walk('VEVENT'):
    start = e.decoded('DTSTART')
    end = e.decoded('DTEND') if 'DTEND' in e else start
    events.append({'uid': str(e['UID']), 'stamp': 'DTSTAMP' in e,
                   'start': start.strftime('%Y-%m-%dT%H:%MZ'), 'utc': start.utcoffset().total_seconds() == 0,
                   'end': end.strftime('%Y-%m-%dT%H:%MZ'),
                   'summary': str(e['SUMMARY']), 'description': str(e['DESCRIPTION'])})
print(json.dumps({'version': str(cal['VERSION']), 'prodid': 'PRODID' in cal, 'errors': errors, 'events': events}))
)";

// Each test gets a new temporary folder holding a set-up file for two stations. The command-line
// tool is always run in that folder, so it reads that set-up.
class PlannerExports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Checked before anything else, so a machine without this interpreter fails at once
        // instead of inside a Python call.
        ASSERT_TRUE(QFile::exists(Python)) << "scripts/install-deps installs python3";
        ASSERT_TRUE(dir.isValid());
        // Melbourne and Boston on 23 cm.
        const QString previous = QDir::currentPath();
        // SaveSetup is given no path, so the working directory is switched to the temporary folder
        // for the duration of the save.
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        // Home at UTC+11 and Dx at UTC-5; these offsets are what the spreadsheet cases expect to
        // read back.
        AppState s;
        s.HomeCallSign = "VK3ABC";
        s.HomeGridSquare = "QF22le";
        s.HomeLatitude = -37.81L;
        s.HomeLongitude = 144.96L;
        s.HomeHeightM = 30;
        s.HomeUtcOffset = 11;
        s.DxCallSign = "W1XYZ";
        s.DxGridSquare = "FN42li";
        s.DxLatitude = 42.36L;
        s.DxLongitude = -71.06L;
        s.DxHeightM = 20;
        s.DxUtcOffset = -5;
        s.FrequencyGHz = 1.3L;
        s.PlannerIntervalMinutes = 10;
        s.PlannerSpatialLimit = 90;
        s.PlannerMaxDxElevation = 90;
        const bool saved = SaveSetup(s);
        // The previous directory is restored before the ASSERT, because a failing ASSERT returns
        // from SetUp and would otherwise leave the process in the temporary folder.
        QDir::setCurrent(previous);
        ASSERT_TRUE(saved);
    }

    // Runs tavrel-cli in the test's folder, so the set-up file saved in SetUp applies.
    ProcessRun Cli(const QStringList& arguments)
    {
        return Start(QStringLiteral(TAVREL_CLI_PATH), arguments, dir.path());
    }

    // Writes text as UTF-8 into the test's folder and returns the full path. The QFile closes when
    // it goes out of scope at return, so the data is on disk before a Python reader opens it.
    QString Save(const QString& name, const QString& text)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return file.fileName();
    }

    QTemporaryDir dir;
    // The first week of December 2026, shared by every command in these tests.
    const QStringList week = {"--from", "2026-12-01", "--to", "2026-12-07"};
};

// Data rows of `planner --csv`: the lines starting with a UTC time.
int TableDataRows(const QString& csv)
{
    // Counts a line only when its first comma-separated field is exactly four characters and
    // starts with a digit; other lines are not counted.
    int rows = 0;
    for (const QString& line : csv.split(u'\n', Qt::SkipEmptyParts)) {
        const QString first = line.section(u',', 0, 0);
        rows += first.size() == 4 && first.at(0).isDigit() ? 1 : 0;
    }
    return rows;
}

} // namespace

TEST_F(PlannerExports, SpreadsheetReadsBackTyped)
{
    struct Case {
        QStringList options;
        int columns;
        QStringList offsets;
    };
    // Python prints a UTC-5 offset as "-1 day, 19:00:00". With station A alone the Dx columns go,
    // leaving 11 columns, and the daylight-saving option turns home's +11 into +12.
    const Case cases[] = {
        {{}, 16, {"dx local (ISO 8601) -1 day, 19:00:00", "home local (ISO 8601) 11:00:00"}},
        {{"--station-a-only", "--below-horizon", "--daylight-saving"},
         11,
         {"home local (ISO 8601) 12:00:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        const ProcessRun table = Cli(QStringList{"planner", "--csv"} + week + c.options);
        // The plain table and the sheet come from the same options, so their data-row counts must
        // agree.
        const ProcessRun sheet = Cli(QStringList{"planner", "--sheet"} + week + c.options);
        ASSERT_EQ(sheet.exitCode, 0) << sheet.err.toStdString();
        const QJsonObject read = PythonJson(ReadSheet, Save("sheet.csv", sheet.out), dir.path());
        const QJsonArray header = read["header"].toArray();
        ASSERT_EQ(header.size(), c.columns);
        EXPECT_EQ(header[0].toString(), "utc (ISO 8601)");
        EXPECT_EQ(header[2].toString(), "home az (deg)");
        EXPECT_GT(read["rows"].toInt(), 10);
        EXPECT_EQ(read["rows"].toInt(), TableDataRows(table.out));
        // The Python reader returns at most five offending fields; an empty list means every row
        // passed.
        EXPECT_TRUE(read["bad"].toArray().isEmpty())
            << QJsonDocument(read["bad"].toArray()).toJson().toStdString();
        QStringList offsets;
        for (const QJsonValue& v : read["offsets"].toArray())
            offsets << v.toString();
        EXPECT_EQ(offsets, c.offsets);
    }
}

TEST_F(PlannerExports, WindowsSummariseTheRowsTheyCover)
{
    const ProcessRun json = Cli(QStringList{"windows", "--json"} + week);
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonArray windows = QJsonDocument::fromJson(json.out.toUtf8())["windows"].toArray();
    ASSERT_GE(windows.size(), 3); // the Moon is up at both ends on several days of the week

    // Every data row of the table lies in exactly one window; the window's
    // figures are the extremes of its rows (the sheet holds them rounded).
    const ProcessRun sheet = Cli(QStringList{"planner", "--sheet"} + week);
    // Sheet lines end in CRLF; mid(1) drops the header, leaving only data rows.
    QStringList rows = sheet.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(1);
    int covered = 0;
    QString previousEnd;
    for (const QJsonValue& value : windows) {
        const QJsonObject w = value.toObject();
        // A window time such as "2026-12-01T10:20Z" becomes "2026-12-01T10:20:00Z", so it compares
        // as text with the sheet's first column.
        const QString start = w["start"].toString().chopped(1) + ":00Z";
        const QString end = w["end"].toString().chopped(1) + ":00Z";
        // Windows must come in order and must not overlap. previousEnd starts empty, which sorts
        // before any time, so the first window passes.
        EXPECT_LT(previousEnd, start);
        previousEnd = end;
        // Elevation starts at -90 and spatial offset is seeded at the ends of a -90 to 90 range,
        // so a row inside that range replaces them.
        double homeMax = -90, dxMax = -90, spatialMin = 90, spatialMax = -90;
        int samples = 0;
        for (const QString& row : rows) {
            const QStringList f = row.split(u',');
            // Text comparison of ISO times of equal length; both window ends are included.
            if (f[0] < start || f[0] > end)
                continue;
            ++samples;
            homeMax = std::max(homeMax, f[3].toDouble());
            // Column 3 feeds the home maximum, column 11 the Dx maximum, and column 8 both ends of
            // the spatial range.
            dxMax = std::max(dxMax, f[11].toDouble());
            spatialMin = std::min(spatialMin, f[8].toDouble());
            spatialMax = std::max(spatialMax, f[8].toDouble());
        }
        SCOPED_TRACE(start.toStdString());
        EXPECT_EQ(w["samples"].toInt(), samples);
        covered += samples;
        EXPECT_NEAR(w["home_max_el"].toDouble(), homeMax, 0.005);
        EXPECT_NEAR(w["dx_max_el"].toDouble(), dxMax, 0.005);
        EXPECT_NEAR(w["spatial_deg"][0].toDouble(), spatialMin, 0.5);
        // A looser tolerance than for elevation, because the sheet holds these figures rounded.
        EXPECT_NEAR(w["spatial_deg"][1].toDouble(), spatialMax, 0.5);
        for (const char* key : {"home_width_hz", "dx_width_hz", "path_width_hz"}) {
            const QJsonArray range = w[key].toArray();
            ASSERT_EQ(range.size(), 2) << key;
            EXPECT_GT(range[0].toDouble(), 0) << key;
            EXPECT_LE(range[0].toDouble(), range[1].toDouble()) << key;
        }
        EXPECT_TRUE(w["db_start"].isDouble());
    }
    // With ordered, non-overlapping windows, matching this total means each row lies in exactly
    // one window.
    EXPECT_EQ(covered, rows.size());

    // One CSV line per window, in the same order.
    const ProcessRun csv = Cli(QStringList{"windows", "--csv"} + week);
    const QStringList lines = csv.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One header line plus one line per window.
    ASSERT_EQ(lines.size(), windows.size() + 1);
    // The first CSV window starts with the same time text as the first JSON window, followed by a
    // comma.
    EXPECT_TRUE(lines[1].startsWith(windows[0]["start"].toString() + u','));
}

TEST_F(PlannerExports, CalendarImports)
{
    const ProcessRun json = Cli(QStringList{"windows", "--json"} + week);
    const QJsonArray windows = QJsonDocument::fromJson(json.out.toUtf8())["windows"].toArray();
    const ProcessRun ics = Cli(QStringList{"windows", "--ics"} + week);
    ASSERT_EQ(ics.exitCode, 0) << ics.err.toStdString();
    // Reproducible: the same run gives the same file.
    EXPECT_EQ(Cli(QStringList{"windows", "--ics"} + week).out, ics.out);

    // The reader gathers parse errors from the calendar and from every component, and returns each
    // event's times in the same text form as the JSON windows.
    const QJsonObject cal = PythonJson(ReadCalendar, Save("moon.ics", ics.out), dir.path());
    EXPECT_EQ(cal["version"].toString(), "2.0");
    EXPECT_TRUE(cal["prodid"].toBool());
    EXPECT_TRUE(cal["errors"].toArray().isEmpty())
        << QJsonDocument(cal["errors"].toArray()).toJson().toStdString();
    const QJsonArray events = cal["events"].toArray();
    // Events are compared to windows by index, so both exports must keep the same order.
    ASSERT_EQ(events.size(), windows.size());
    QStringList uids;
    for (int i = 0; i < events.size(); ++i) {
        const QJsonObject e = events[i].toObject();
        SCOPED_TRACE(i);
        EXPECT_EQ(e["start"].toString(), windows[i]["start"].toString());
        EXPECT_EQ(e["end"].toString(), windows[i]["end"].toString());
        // Each start must carry a zero UTC offset and each event a DTSTAMP.
        EXPECT_TRUE(e["utc"].toBool());
        EXPECT_TRUE(e["stamp"].toBool());
        EXPECT_EQ(e["summary"].toString(), "EME with W1XYZ, 1.3 GHz");
        EXPECT_TRUE(e["description"].toString().contains(
            QStringLiteral("%1 samples").arg(windows[i]["samples"].toInt())));
        EXPECT_TRUE(e["description"].toString().contains("Spatial offset"));
        uids << e["uid"].toString();
    }
    // Distinct UIDs: after dropping duplicates the count must still equal the number of events.
    uids.removeDuplicates();
    EXPECT_EQ(uids.size(), events.size());
}
