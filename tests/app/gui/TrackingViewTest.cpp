// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "MainWindowFixture.h"
#include "RotctldProtocol.h"
#include "ScaledLayoutWidget.h"
#include "SettingsFile.h"
#include "TrackingView.h"
#include "precise/PreciseMoon.h"

namespace
{

// A stand-in for rotctld: answers "P" with a fixed report and "p" with a fixed
// position, and keeps every line it was sent.
class FakeRotctld : public QObject
{
public:
    // The reply sent to any line that starts with "P "; each test sets it before the view
    // connects, which chooses the status text the view shows.
    QByteArray Report = "RPRT 0";
    // Every line received, trimmed, in arrival order across all connections; the tests read it to
    // check which commands were sent and in what order.
    QList<QByteArray> Received;

    // Port 0 lets the system pick a free port; Port() gives that port only after Listen has
    // succeeded.
    bool Listen() { return server_.listen(QHostAddress::LocalHost, 0); }
    quint16 Port() const { return server_.serverPort(); }
    FakeRotctld()
    {
        // Each connection gets its own readyRead handler that captures its socket, so replies go
        // back on the connection the line came in on.
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* s = server_.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, this, [this, s] {
                // Only complete lines are handled, so a partial line waits in the socket until its
                // newline arrives; a set command gets Report, and any other line, such as "p",
                // gets the azimuth 12.5 and elevation 34.5 lines that the view shows as "Az 12.50°
                // El 34.50°".
                while (s->canReadLine()) {
                    const QByteArray line = s->readLine().trimmed();
                    Received << line;
                    s->write(line.startsWith("P ") ? Report + '\n' : "12.5\n34.5\n");
                }
            });
        });
    }

private:
    QTcpServer server_;
};

class TrackingViewTest : public MainWindowFixture
{
protected:
    // The home station is set to 52 N, 5 E, 10 m; the first test passes the same values to
    // PreciseMoonAt, so the two must be changed together.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        App().HomeLatitude = 52;
        App().HomeLongitude = 5;
        App().HomeHeightM = 10;
    }
};

TEST_F(TrackingViewTest, TrackSendsTheHomeMoonAndShowsTheAnswer)
{
    struct Case {
        const char* name;
        QByteArray report;
        QString status;
    };
    // Each case pairs a daemon report with text the status label is expected to contain.
    const Case cases[] = {
        {"accepted", "RPRT 0", "RPRT 0 (Command completed successfully)"},
        {"refused", "RPRT -9", "RPRT -9 (Command rejected by the rig)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRotctld daemon;
        daemon.Report = c.report;
        ASSERT_TRUE(daemon.Listen());
        WriteSettingsSection("Tracking",
                             {{"Host", "127.0.0.1"}, {"Port", QByteArray::number(daemon.Port())}});
        TrackingView view(App());
        EXPECT_EQ(view.TrackStatusLabel->text(), QStringLiteral("Tracking off"));
        EXPECT_EQ(view.RotctldEdit->text(), QStringLiteral("127.0.0.1:%1").arg(daemon.Port()));

        // The first click starts tracking and locks the endpoint field; a second click further
        // down stops tracking and unlocks the field again.
        view.TrackButton->click();
        EXPECT_FALSE(view.RotctldEdit->isEnabled());
        // The antenna label changes only after the "p" reply is parsed, so once it matches, both
        // the set command and the query have reached the daemon.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return view.AntennaLabel->text() == QStringLiteral("Az 12.50° El 34.50°"); },
            5000))
            << view.TrackStatusLabel->text().toStdString();
        EXPECT_TRUE(view.TrackStatusLabel->text().contains(c.status))
            << view.TrackStatusLabel->text().toStdString();

        // The precise Moon at the fixed clock's instant, for the home station of
        // the state (no refraction, UT1-UTC 0).
        const precise::PreciseMoonResult moon =
            precise::PreciseMoonAt({2026, 3, 28, 21, 15, 30}, {52, 5, 10}, 0.0, false, 0.0);
        ASSERT_TRUE(moon.Valid);
        const double az = moon.AzimuthDeg, el = moon.ElevationDeg;
        ASSERT_GE(daemon.Received.size(), 2);
        // The daemon trims what it receives, so the expected command is trimmed too; it must match
        // exactly the command built from the Moon's position.
        EXPECT_EQ(daemon.Received[0], SetPositionCommand(az, el).trimmed());
        EXPECT_EQ(daemon.Received[1], QByteArray("p"));

        view.TrackButton->click();
        EXPECT_EQ(view.TrackStatusLabel->text(), QStringLiteral("Tracking off"));
        EXPECT_TRUE(view.RotctldEdit->isEnabled());
    }
}

TEST_F(TrackingViewTest, AMissingDaemonIsShownAndRetriedWithoutStallingTheWindow)
{
    // The probe holds a free port only inside this block and closes it on leaving, which leaves a
    // port with nothing listening, so a connection there is refused.
    quint16 unused = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        unused = probe.serverPort();
    }
    // A value the operator mistyped is reported and stays in the file.
    {
        QFile f(SettingsFileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is written with CRLF endings and a comma decimal; a check at the end looks for
        // these same bytes.
        f.write("[Tracking]\r\nDeadBand=0,5\r\n");
    }
    TrackingView view(App());
    EXPECT_EQ(view.TrackStatusLabel->text(),
              QStringLiteral("TavrelS.ini [Tracking] DeadBand=0,5 is not an angle from 0 to 180 "
                             "degrees; using 0.1"));
    view.RotctldEdit->setText(QStringLiteral("127.0.0.1:%1").arg(unused));
    // Only the click itself is timed, so the refused connection has to be reported later rather
    // than inside the click handler.
    QElapsedTimer clickTime;
    clickTime.start();
    view.TrackButton->click();
    EXPECT_LT(clickTime.elapsed(), 500) << "the click must not wait for the network";
    const QString expected =
        QStringLiteral("No connection to rotctld at 127.0.0.1:%1: Connection refused; retrying "
                       "in 5 s")
            .arg(unused);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.TrackStatusLabel->text() == expected; }, 5000))
        << view.TrackStatusLabel->text().toStdString();
    // While it retries, the button stays checked and the antenna shows dashes, since no position
    // has been read.
    EXPECT_TRUE(view.TrackButton->isChecked());
    EXPECT_EQ(view.AntennaLabel->text(), QStringLiteral("Az - El -"));
    // The endpoint typed is kept for the next start.
    const TrackingSettings saved = ReadTrackingSettings();
    EXPECT_EQ(saved.Host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(saved.Port, unused);
    QFile f(SettingsFileName);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The host and port were saved, yet the rejected DeadBand line is still there byte for byte,
    // so saving keeps the other keys of the file as they were.
    EXPECT_TRUE(f.readAll().contains("DeadBand=0,5\r\n"));
}

TEST_F(TrackingViewTest, AMalformedEndpointIsRefusedBeforeAnythingStarts)
{
    // The file's bytes are kept so the test can show that a refused endpoint leaves the file
    // unchanged.
    const QByteArray before = "[Tracking]\r\nPort=4600\r\n";
    {
        QFile f(SettingsFileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    TrackingView view(App());
    // "localhost" has no ":port", so the click is refused: the button stays unchecked, the field
    // stays enabled and nothing is saved.
    view.RotctldEdit->setText(QStringLiteral("localhost"));
    view.TrackButton->click();
    EXPECT_FALSE(view.TrackButton->isChecked());
    EXPECT_TRUE(view.RotctldEdit->isEnabled());
    EXPECT_EQ(view.TrackStatusLabel->text(), QStringLiteral("'localhost' is not HOST:PORT"));
    QFile f(SettingsFileName);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(TrackingViewTest, TheMainWindowCarriesTheSwitchClearOfItsOtherControls)
{
    OpenWindows();
    auto* view = form1->findChild<TrackingView*>(QStringLiteral("TrackingView"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->TrackButton->text(), QStringLiteral("Track"));
    EXPECT_FALSE(view->TrackButton->isChecked());
    const QRect mine = view->geometry();
    EXPECT_TRUE(form1->Client->rect().contains(mine));
    int compared = 0;
    // Only direct children of Client are compared; the view itself and hidden widgets are skipped.
    for (QObject* child : form1->Client->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w == view || !w->isVisible())
            continue;
        ++compared;
        EXPECT_FALSE(w->geometry().intersects(mine)) << w->objectName().toStdString();
    }
    // Without this lower bound, a window whose controls were never built would pass with no
    // overlaps found.
    ASSERT_GT(compared, 20) << "the window's controls were not all there to compare with";
}

} // namespace
