// SPDX-License-Identifier: GPL-3.0-or-later
// tavrel-cli track against Hamlib's own rotator daemon with its dummy rotator
// (rotctld -m 1), on a free port of 127.0.0.1.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <optional>

#include "TrackingTarget.h"

namespace
{

// The stations and instants the cases use: the Moon high in the north-east,
// where the dummy rotator (6° a second from az 0, el 0) gets within seconds,
// and the Moon 5° below the horizon.
const QString CapeOption = QStringLiteral("-33.9,18.4,30");
const QString HighMoonAt = QStringLiteral("2027-01-15T14:10:00Z");
const QString LowMoonHome = QStringLiteral("52,5,10");
const QString LowMoonAt = QStringLiteral("2027-01-18T10:30:00Z");

// Where the tracked Moon should be for the home station at an instant: what
// the program's own report of the moment, tavrel-cli now, gives for it (run in
// an empty folder, as the tracking runs are).
SkyDirection ReferenceMoon(const QString& homeOption, const QDateTime& utc)
{
    QTemporaryDir dir;
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral(TAVREL_CLI_PATH),
            {"now", "--json", "--home", homeOption, "--at", utc.toUTC().toString(Qt::ISODate)});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "tavrel-cli now failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    const QJsonObject now = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    EXPECT_TRUE(now.contains("home_az") && now.contains("home_el"));
    return {now.value("home_az").toDouble(), now.value("home_el").toDouble()};
}

quint16 FreePort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 0;
    return server.serverPort();
}

// One rotctld with the dummy rotator, stopped whatever happens to the test.
class Daemon
{
public:
    explicit Daemon(quint16 port) : port_(port) {}
    ~Daemon() { Stop(); }

    bool Start()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("rotctld"));
        if (program.isEmpty())
            return false;
        process_.start(program, {"-m", "1", "-T", "127.0.0.1", "-t", QString::number(port_)});
        if (!process_.waitForStarted(5000))
            return false;
        // Listening once a connection succeeds.
        const QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired()) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, port_);
            if (probe.waitForConnected(200))
                return true;
            QThread::msleep(50);
        }
        return false;
    }
    void Stop()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.kill();
        process_.waitForFinished(5000);
    }

private:
    quint16 port_;
    QProcess process_;
};

// Asks the daemon itself where the antenna is.
std::optional<SkyDirection> DaemonPosition(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(2000))
        return std::nullopt;
    socket.write("p\n");
    QList<double> values;
    const QDeadlineTimer deadline(2000);
    while (values.size() < 2 && !deadline.hasExpired()) {
        if (!socket.canReadLine() && !socket.waitForReadyRead(int(deadline.remainingTime())))
            break;
        while (socket.canReadLine() && values.size() < 2) {
            bool ok = false;
            values.append(socket.readLine().trimmed().toDouble(&ok));
            if (!ok)
                return std::nullopt;
        }
    }
    if (values.size() < 2)
        return std::nullopt;
    return SkyDirection{values[0], values[1]};
}

// The dummy rotator moves at a few degrees a second: waits until it stands
// within 0.1° of the target, or gives the last position seen after 30 s.
std::optional<SkyDirection> SettledPosition(quint16 port, const SkyDirection& target)
{
    std::optional<SkyDirection> last;
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        last = DaemonPosition(port);
        if (last && std::fabs(last->AzimuthDeg - target.AzimuthDeg) <= 0.1 &&
            std::fabs(last->ElevationDeg - target.ElevationDeg) <= 0.1)
            break;
        QThread::msleep(250);
    }
    return last;
}

struct Sent {
    QDateTime At;
    SkyDirection Position;
};

// The "... sending P az el" lines of a tracking run, with the tracking clock.
QList<Sent> SentPositions(const QString& out)
{
    static const QRegularExpression line(
        QStringLiteral(R"(^(\S+)  Moon az \S+ el \S+: sending P (\S+) (\S+)$)"),
        QRegularExpression::MultilineOption);
    QList<Sent> sent;
    for (auto it = line.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        sent.append({QDateTime::fromString(m.captured(1), Qt::ISODate),
                     {m.captured(2).toDouble(), m.captured(3).toDouble()}});
    }
    return sent;
}

class TrackCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        port_ = FreePort();
        ASSERT_NE(port_, 0);
        daemon_ = std::make_unique<Daemon>(port_);
        ASSERT_TRUE(daemon_->Start()) << "rotctld did not start on 127.0.0.1:" << port_
                                      << " (scripts/install-deps installs it with libhamlib-utils)";
    }

    QStringList Track(const QStringList& more) const
    {
        return QStringList{"track", "--rotctld", QStringLiteral("127.0.0.1:%1").arg(port_)} + more;
    }

    // Runs tavrel-cli in an empty folder (no set-up file) to its end.
    std::pair<int, QString> Run(const QStringList& arguments, int limitMs = 30000)
    {
        QProcess p;
        p.setWorkingDirectory(dir_.path());
        p.start(QStringLiteral(TAVREL_CLI_PATH), arguments);
        if (!p.waitForFinished(limitMs)) {
            p.kill();
            p.waitForFinished();
            return {-1, QString::fromUtf8(p.readAllStandardOutput())};
        }
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
    }

    QTemporaryDir dir_;
    quint16 port_ = 0;
    std::unique_ptr<Daemon> daemon_;
};

TEST_F(TrackCommandTest, OncePointsTheAntennaAtTheMoon)
{
    const auto [code, out] = Run(Track({"--once", "--home", CapeOption, "--at", HighMoonAt}));
    ASSERT_EQ(code, 0) << out.toStdString();
    const QList<Sent> sent = SentPositions(out);
    ASSERT_EQ(sent.size(), 1) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("RPRT 0 (Command completed successfully)")));
    EXPECT_TRUE(out.contains(QStringLiteral("Antenna at az "))) << "the read-back is shown";

    const SkyDirection moon = ReferenceMoon(CapeOption, sent[0].At);
    const auto antenna = SettledPosition(port_, moon);
    ASSERT_TRUE(antenna.has_value());
    EXPECT_NEAR(antenna->AzimuthDeg, moon.AzimuthDeg, 0.1);
    EXPECT_NEAR(antenna->ElevationDeg, moon.ElevationDeg, 0.1);
}

TEST_F(TrackCommandTest, ARefusedPositionIsReportedWithHamlibsMeaning)
{
    // The dummy rotator takes elevations from 0 to 90 only.
    const auto [code, out] =
        Run(Track({"--once", "--home", LowMoonHome, "--at", LowMoonAt, "--min-el", "-10"}));
    EXPECT_EQ(code, 1) << out.toStdString();
    const QList<Sent> sent = SentPositions(out);
    ASSERT_EQ(sent.size(), 1) << out.toStdString();
    EXPECT_LT(sent[0].Position.ElevationDeg, 0);
    static const QRegularExpression refused(
        QStringLiteral(R"(rotctld refused P \S+ -\S+: RPRT -1 \(Invalid parameter\))"));
    EXPECT_TRUE(refused.match(out).hasMatch()) << out.toStdString();
}

TEST_F(TrackCommandTest, BelowTheMinimumElevationTheAntennaParks)
{
    const auto [code, out] =
        Run(Track({"--once", "--home", LowMoonHome, "--at", LowMoonAt, "--park", "20,10"}));
    ASSERT_EQ(code, 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("below 0.00°: park at az 20.00° el 10.00°: sending "
                                            "P 20.00 10.00")))
        << out.toStdString();
    const auto antenna = SettledPosition(port_, {20, 10});
    ASSERT_TRUE(antenna.has_value());
    EXPECT_NEAR(antenna->AzimuthDeg, 20, 0.1);
    EXPECT_NEAR(antenna->ElevationDeg, 10, 0.1);
}

TEST_F(TrackCommandTest, ARunRetriesEveryFiveSecondsAfterTheDaemonDies)
{
    QProcess run;
    run.setWorkingDirectory(dir_.path());
    // The duration only bounds a run that goes wrong; the test ends it sooner.
    run.start(QStringLiteral(TAVREL_CLI_PATH),
              Track({"--home", CapeOption, "--at", HighMoonAt, "--duration", "60"}));
    ASSERT_TRUE(run.waitForStarted(5000));
    QString out;
    auto readUntil = [&](const std::function<bool()>& done, int limitMs) {
        const QDeadlineTimer deadline(limitMs);
        while (!done() && !deadline.hasExpired()) {
            run.waitForReadyRead(100);
            out += QString::fromUtf8(run.readAllStandardOutput());
        }
        return done();
    };
    auto contains = [&](const char* text) {
        return [&out, text] { return out.contains(QLatin1String(text)); };
    };
    ASSERT_TRUE(readUntil(contains("RPRT 0"), 10000)) << out.toStdString();
    QThread::msleep(2000);
    daemon_->Stop();
    ASSERT_TRUE(readUntil(contains(" lost: "), 5000)) << out.toStdString();
    // Down long enough for the first retry to fail too.
    QThread::msleep(6500);
    daemon_ = std::make_unique<Daemon>(port_);
    ASSERT_TRUE(daemon_->Start());
    // Reconnected and the Moon accepted again.
    const bool back = readUntil(
        [&] {
            const int again = out.lastIndexOf(QStringLiteral("Connected to"));
            return again > out.indexOf(QStringLiteral("Connected to")) &&
                   out.indexOf(QStringLiteral("RPRT 0"), again) > again;
        },
        30000);
    run.kill();
    run.waitForFinished(5000);
    ASSERT_TRUE(back) << out.toStdString();

    // Each connection event with the tracking clock's time, in order.
    static const QRegularExpression event(
        QStringLiteral(R"(^(\S+)  (Connected|Retrying|No connection|Connection to)[^\n]*$)"),
        QRegularExpression::MultilineOption);
    QStringList kinds;
    QList<QDateTime> times;
    for (auto it = event.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        kinds << m.captured(2);
        times << QDateTime::fromString(m.captured(1), Qt::ISODate);
    }
    // Connected, lost, then failed retries (at least one), then a retry that connects.
    ASSERT_GE(kinds.size(), 6) << out.toStdString();
    EXPECT_EQ(kinds.mid(0, 2), (QStringList{"Connected", "Connection to"}));
    for (int i = 2; i + 2 < kinds.size(); i += 2) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kinds.mid(i, 2), (QStringList{"Retrying", "No connection"}));
    }
    EXPECT_EQ(kinds.mid(kinds.size() - 2), (QStringList{"Retrying", "Connected"}));
    EXPECT_TRUE(out.contains(QStringLiteral("retrying in 5 s")));
    // Each retry 5 s after the loss or the failed attempt before it (whole seconds shown).
    for (int i = 2; i < kinds.size(); i += 2) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(times[i - 1].secsTo(times[i]), 5, 1);
    }

    // After the reconnection the new daemon was sent the Moon and got there.
    const QList<Sent> sent = SentPositions(out);
    ASSERT_GE(sent.size(), 2) << out.toStdString();
    EXPECT_GE(sent.last().At, times.last());
    const SkyDirection moon = ReferenceMoon(CapeOption, sent.last().At);
    EXPECT_NEAR(sent.last().Position.AzimuthDeg, moon.AzimuthDeg, 0.005);
    EXPECT_NEAR(sent.last().Position.ElevationDeg, moon.ElevationDeg, 0.005);
    const auto antenna = SettledPosition(port_, moon);
    ASSERT_TRUE(antenna.has_value());
    EXPECT_NEAR(antenna->AzimuthDeg, moon.AzimuthDeg, 0.1);
    EXPECT_NEAR(antenna->ElevationDeg, moon.ElevationDeg, 0.1);
}

TEST(TrackCommandErrors, NoDaemonAndBadOptionsAreReportedPlainly)
{
    const quint16 unused = FreePort();
    ASSERT_NE(unused, 0);
    const QString endpoint = QStringLiteral("127.0.0.1:%1").arg(unused);
    struct Case {
        QStringList arguments;
        int exitCode;
        QString message; // on stdout for exit code 1, on stderr for 2
    };
    const Case cases[] = {
        {{"track", "--rotctld", endpoint, "--once", "--home", "0,0,0"},
         1,
         QStringLiteral("No connection to rotctld at %1: Connection refused").arg(endpoint)},
        {{"track", "--once"}, 2, "--rotctld"},
        {{"track", "--rotctld", "127.0.0.1"}, 2, "--rotctld: '127.0.0.1' is not HOST:PORT"},
        {{"track", "--rotctld", endpoint, "--park", "10"}, 2, "--park: '10' is not AZ,EL"},
        {{"track", "--rotctld", endpoint, "--park", "10,95"}, 2, "--park: elevation: "},
        {{"track", "--rotctld", endpoint, "--interval", "0"}, 2, "--interval: "},
        {{"track", "--rotctld", endpoint, "--min-el", "x"}, 2, "--min-el: "},
        {{"track", "--rotctld", endpoint, "--at", "2027-01-15 14:10"}, 2, "--at: "},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(QStringLiteral(TAVREL_CLI_PATH), c.arguments);
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), c.exitCode);
        const QString text = QString::fromUtf8(c.exitCode == 1 ? p.readAllStandardOutput()
                                                               : p.readAllStandardError());
        EXPECT_TRUE(text.contains(c.message)) << text.toStdString();
    }
}

} // namespace
