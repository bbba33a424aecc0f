// SPDX-License-Identifier: GPL-3.0-or-later
// The planner's table must not change by a single character when its
// computation is reworked (for speed or otherwise): two days at one-minute
// steps, with a Dx station and with the home station alone below the horizon,
// compared byte for byte with tables kept in tests/data/planner.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace
{

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The first line where the two texts part, for a readable failure.
QString FirstDifference(const QByteArray& actual, const QByteArray& expected)
{
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        const QByteArray la = i < a.size() ? a[i] : QByteArray("<no line>");
        const QByteArray le = i < e.size() ? e[i] : QByteArray("<no line>");
        if (la != le)
            return QStringLiteral("line %1\n  got:      %2\n  expected: %3")
                .arg(i + 1)
                .arg(QString::fromUtf8(la), QString::fromUtf8(le));
    }
    return QStringLiteral("none");
}

TEST(PlannerReference, TwoDaysAtOneMinuteMatchKeptTablesExactly)
{
    struct Case {
        const char* file;
        QStringList arguments;
    };
    const QStringList range = {"--from",     "2010-05-16", "--to", "2010-05-17",
                               "--interval", "1",          "--csv"};
    const Case cases[] = {
        {"pair-2days-1min.csv",
         QStringList{"planner",     "--band",        "1.3",         "--home",
                     "52.2,0.1,50", "--dx",          "40.7,-74,10", "--min-home-el",
                     "0",           "--max-home-el", "90",          "--min-dx-el",
                     "0",           "--max-dx-el",   "90",          "--spatial-limit",
                     "90",          "--home-offset", "1",           "--dx-offset",
                     "-5"} +
             range},
        {"home-2days-1min.csv",
         QStringList{"planner", "--band", "10.4", "--home", "-37.5,145.25,120", "--station-a-only",
                     "--below-horizon", "--home-offset", "10"} +
             range},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray expected =
            ReadFile(QStringLiteral(TAVREL_TEST_DATA "/planner/") + QLatin1String(c.file));
        ASSERT_FALSE(expected.isEmpty()) << "reference table missing";

        // An empty folder: no set-up file, so only the options shape the table.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(TAVREL_CLI_PATH), c.arguments);
        ASSERT_TRUE(process.waitForFinished(120000));
        ASSERT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        const QByteArray actual = process.readAllStandardOutput();
        EXPECT_TRUE(actual == expected)
            << "tables differ at " << FirstDifference(actual, expected).toStdString();
    }
}

} // namespace
