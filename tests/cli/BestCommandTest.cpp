// SPDX-License-Identifier: GPL-3.0-or-later
// tavrel-cli best: the ranked windows in each form, read back as their users
// would (JSON and CSV against each other, the calendar by the icalendar
// package), and the usage errors.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace
{

// exitCode stays -1 when the process timed out or did not exit normally, so every ASSERT_EQ on 0
// or 2 fails in that case.
struct ProcessRun {
    int exitCode = -1;
    QString out, err;
};

// Runs the program in the given directory and waits up to 120000 ms; both streams are read only
// after it has finished and are decoded as UTF-8.
ProcessRun Start(const QString& program, const QStringList& arguments, const QString& directory)
{
    QProcess process;
    process.setWorkingDirectory(directory);
    process.start(program, arguments);
    ProcessRun r;
    // A timeout or crash returns the default ProcessRun with empty output.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = process.exitCode();
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

// Fixed interpreter path; CalendarImports asserts it exists before using it.
const QString Python = QStringLiteral("/usr/bin/python3");

// Run with python3 -c, it parses the file named by argv[1] with the icalendar package, gathers the
// parse errors of the calendar and every component, and prints JSON with each VEVENT's start and
// end as minute-precision UTC text, whether the start's UTC offset is zero, and its UID, SUMMARY
// and DESCRIPTION; an event without DTEND gets its start as end.
const char* const ReadCalendar = R"(
import json, sys
from icalendar import Calendar
with open(sys.argv[1], 'rb') as f:
    cal = Calendar.from_ical(f.read())
errors = list(cal.errors)
for c in cal.walk():
    errors += [str(e) for e in c.errors]
events = []
for e in cal.walk('VEVENT'):
    start = e.decoded('DTSTART')
    end = e.decoded('DTEND') if 'DTEND' in e else start
    events.append({'start': start.strftime('%Y-%m-%dT%H:%MZ'), 'end': end.strftime('%Y-%m-%dT%H:%MZ'),
                   'utc': start.utcoffset().total_seconds() == 0, 'uid': str(e['UID']),
                   'summary': str(e['SUMMARY']), 'description': str(e['DESCRIPTION'])})
print(json.dumps({'errors': errors, 'events': events}))
)";

// Each test gets a fresh temporary directory that becomes the CLI's working directory; SetUp stops
// the test if it could not be created.
class BestCommand : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The command line is always "best", then the fixed station pair, then the test's own options.
    ProcessRun Cli(const QStringList& options)
    {
        return Start(QStringLiteral(TAVREL_CLI_PATH), QStringList{"best"} + pair + options,
                     dir.path());
    }

    QTemporaryDir dir;
    // Melbourne and Boston on 10 GHz, a week of a sample month.
    const QStringList pair = {"--home",
                              "-37.81,144.96,30",
                              "--dx",
                              "42.36,-71.06,20",
                              "--band",
                              "10.4",
                              "--ghz",
                              "10.368",
                              "--dx-call",
                              "W1XYZ",
                              "--from",
                              "2027-01-15",
                              "--days",
                              "7",
                              "--spatial-limit",
                              "90"};
};

// Parses stdout as JSON, reporting the raw output if parsing fails, and returns the "times" array,
// which is empty when the key is absent.
QJsonArray Times(const ProcessRun& r)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    return doc["times"].toArray();
}

} // namespace

TEST_F(BestCommand, FormsAgreeAndRankBestFirst)
{
    // --top 0 is taken as the full ranking; the later runs are compared against this list.
    const ProcessRun all = Cli({"--json", "--top", "0"});
    ASSERT_EQ(all.exitCode, 0) << all.err.toStdString();
    const QJsonArray times = Times(all);
    // At least six windows are expected across the seven days.
    ASSERT_GE(times.size(), 6); // about one mutual window a day
    for (int i = 0; i < times.size(); ++i) {
        SCOPED_TRACE(i);
        const QJsonObject t = times[i].toObject();
        // Ranks run 1, 2, 3 … with no gaps, and scores never rise down the list.
        EXPECT_EQ(t["rank"].toInt(), i + 1);
        if (i > 0) {
            EXPECT_GE(times[i - 1]["score"].toDouble(), t["score"].toDouble());
        }
        // These are string comparisons; they order times because window_start, node and window_end
        // share one fixed-width form, as the calendar test's matching of the same fields shows.
        EXPECT_LE(t["window_start"].toString(), t["node"].toString());
        EXPECT_LE(t["node"].toString(), t["window_end"].toString());
        EXPECT_GT(t["node_width_hz"].toDouble(), 0);
    }

    // --top cuts the same ranking; the default shows ten.
    const QJsonArray top3 = Times(Cli({"--json", "--top", "3"}));
    ASSERT_EQ(top3.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(top3[i], times[i]);
    // Without --top the list holds ten windows, or all of them when there are fewer.
    EXPECT_EQ(Times(Cli({"--json"})).size(), std::min<qsizetype>(10, times.size()));

    const ProcessRun csv = Cli({"--csv", "--top", "0"});
    ASSERT_EQ(csv.exitCode, 0);
    // CSV lines end in CRLF: one header line, then one line per window in rank order; splitting on
    // commas works only while no field holds a comma.
    const QStringList lines = csv.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), times.size() + 1);
    for (int i = 0; i < times.size(); ++i) {
        SCOPED_TRACE(i);
        // Twelve fields per line; columns 0, 2, 3, 7 and 8 must equal the JSON rank, node, node
        // width, dB and Sun-Moon separation.
        const QStringList f = lines[i + 1].split(u',');
        ASSERT_EQ(f.size(), 12);
        EXPECT_EQ(f[0].toInt(), times[i]["rank"].toInt());
        EXPECT_EQ(f[2], times[i]["node"].toString());
        EXPECT_DOUBLE_EQ(f[3].toDouble(), times[i]["node_width_hz"].toDouble());
        EXPECT_DOUBLE_EQ(f[7].toDouble(), times[i]["db"].toDouble());
        EXPECT_DOUBLE_EQ(f[8].toDouble(), times[i]["sun_moon_deg"].toDouble());
    }

    // The text form names the default weights and shows a node as its JSON text with T replaced by
    // a space and the last character dropped; with --top 2 the second node appears and the third
    // does not.
    const ProcessRun text = Cli({"--top", "2"});
    ASSERT_EQ(text.exitCode, 0);
    EXPECT_TRUE(text.out.contains("Weights: width 8, loss 4, elevation 2, Sun 1"));
    EXPECT_TRUE(
        text.out.contains(QString(times[1]["node"].toString()).replace(u'T', u' ').chopped(1)));
    EXPECT_FALSE(
        text.out.contains(QString(times[2]["node"].toString()).replace(u'T', u' ').chopped(1)));

    // Weights change the order: the Sun alone ranks by separation.
    const QJsonArray bySun = Times(Cli({"--json", "--top", "0", "--weight-width", "0",
                                        "--weight-loss", "0", "--weight-elevation", "0"}));
    // With width, loss and elevation weighted 0, only the Sun weight is left, so the order follows
    // the Sun-Moon separation; the test caps it at 30 degrees on both sides, so windows beyond 30
    // degrees count as ties.
    ASSERT_EQ(bySun.size(), times.size());
    for (int i = 1; i < bySun.size(); ++i)
        EXPECT_GE(std::min(30.0, bySun[i - 1]["sun_moon_deg"].toDouble()),
                  std::min(30.0, bySun[i]["sun_moon_deg"].toDouble()));
}

TEST_F(BestCommand, CalendarImports)
{
    ASSERT_TRUE(QFile::exists(Python)) << "scripts/install-deps installs python3";
    const QJsonArray times = Times(Cli({"--json", "--top", "4"}));
    const ProcessRun ics = Cli({"--ics", "--top", "4"});
    ASSERT_EQ(ics.exitCode, 0) << ics.err.toStdString();
    // A second run must give the same bytes, so the calendar depends only on the options.
    EXPECT_EQ(Cli({"--ics", "--top", "4"}).out, ics.out); // reproducible
    // The calendar is written into the test's temporary directory and read back by the Python
    // script.
    QFile file(dir.filePath("best.ics"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ics.out.toUtf8());
    file.close();
    const ProcessRun read = Start(Python, {"-c", ReadCalendar, file.fileName()}, dir.path());
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    const QJsonObject cal = QJsonDocument::fromJson(read.out.toUtf8()).object();
    // Neither the calendar nor any of its components may report a parse error.
    EXPECT_TRUE(cal["errors"].toArray().isEmpty());
    const QJsonArray events = cal["events"].toArray();
    ASSERT_EQ(events.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QJsonObject e = events[i].toObject();
        // Events come in rank order, and their start and end equal the JSON window bounds to the
        // minute.
        EXPECT_EQ(e["start"].toString(), times[i]["window_start"].toString());
        EXPECT_EQ(e["end"].toString(), times[i]["window_end"].toString());
        EXPECT_TRUE(e["utc"].toBool());
        EXPECT_TRUE(e["summary"].toString().startsWith(
            QStringLiteral("EME with W1XYZ, 10.368 GHz: #%1, node ").arg(i + 1)));
        EXPECT_TRUE(e["description"].toString().contains("Sun-Moon separation"));
    }
}

// Each bad option must give exit code 2, a message on stderr and nothing on stdout; the messages
// ending in ": " only check which option is named.
TEST_F(BestCommand, RefusesBadOptionsWithAReason)
{
    struct Case {
        QStringList options;
        const char* message;
    };
    // All four weights at 0 is refused, and so is more than one output form; --station-a-only is
    // refused because the best times need both stations.
    const Case cases[] = {
        {{"--days", "0"}, "--days: "},
        {{"--days", "400"}, "--days: "},
        {{"--days", "2.5"}, "--days: not a whole number"},
        {{"--top", "-1"}, "--top: "},
        {{"--weight-loss", "-1"}, "--weight-loss: "},
        {{"--weight-width", "0", "--weight-loss", "0", "--weight-elevation", "0", "--weight-sun",
          "0"},
         "at least one weight must be above 0"},
        {{"--from", "2027-02-30"}, "--from: "},
        {{"--ghz", "ten"}, "--ghz: "},
        {{"--json", "--csv"}, "choose one of --json, --csv and --ics"},
        {{"--station-a-only"}, "best times need a Dx station"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        const ProcessRun r = Cli(c.options);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}
