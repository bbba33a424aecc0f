// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"
#include "NowPanelView.h"
#include "SettingsFile.h"
#include "precise/PreciseMoon.h"

#include <QLabel>

namespace
{

// Tests the Now panel on the main window: where it is placed, what one tick of the clock writes
// into it, and how its UT1-UTC setting is changed, saved and reported when saving fails. Each test
// writes the sample stations and opens the windows. Ticks are driven by calling Timer1Timer
// directly, not by waiting for the timer.
class NowPanelTest : public MainWindowFixture
{
};

// The panel fits in the window's free corner: it covers none of the window's
// own controls.
TEST_F(NowPanelTest, SitsBesideTheWindowsControls)
{
    WriteSetupFile();
    OpenWindows();
    NowPanelView* panel = form1->findChild<NowPanelView*>(QStringLiteral("NowPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    // children() also returns objects that are not widgets, so only visible sibling widgets other
    // than the panel are compared.
    for (QObject* o : panel->parentWidget()->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w == panel || !w->isVisible())
            continue;
        EXPECT_FALSE(w->geometry().intersects(panel->geometry()))
            << w->objectName().toStdString() << " under the Now panel";
    }
}

// After a tick the panel shows the precise Moon of the sample stations at the
// clock's instant (28 March 2026 21:15:30 UTC) and says where it comes from.
TEST_F(NowPanelTest, ShowsThePreciseFiguresOfTheTick)
{
    WriteSetupFile();
    OpenWindows();
    // Calls the tick handler directly, so the figures are ready without waiting on the event loop.
    form1->Timer1Timer();
    const QString lines = form1->NowPanel->NowFiguresLabel->text();
    EXPECT_EQ(form1->NowPanel->title(), QStringLiteral(" Now (precise Moon) "));

    // The expected figures are computed independently, for the sample home and Dx positions at the
    // fixed clock's instant.
    const precise::PreciseInstant t{2026, 3, 28, 21, 15, 30.0};
    const auto home = precise::PreciseMoonAt(t, {42.36, -71.06, 20.0}, 0.0, false, 10368.0);
    const auto dx = precise::PreciseMoonAt(t, {53.08, 8.80, 10.0}, 0.0, false, 10368.0);
    ASSERT_TRUE(home.Valid && dx.Valid);
    // Azimuth and elevation are shown with one decimal.
    EXPECT_TRUE(lines.startsWith(QStringLiteral("A %1/%2")
                                     .arg(home.AzimuthDeg, 0, 'f', 1)
                                     .arg(home.ElevationDeg, 0, 'f', 1)))
        << lines.toStdString();
    // Each echo Doppler figure is rounded to a whole number before it is formatted.
    EXPECT_TRUE(lines.contains(QStringLiteral("Echo A %1  B %2  B")
                                   .arg(std::round(home.OwnEchoDopplerHz), 0, 'f', 0)
                                   .arg(std::round(dx.OwnEchoDopplerHz), 0, 'f', 0)))
        << lines.toStdString();
    const QString tip = form1->NowPanel->toolTip();
    EXPECT_TRUE(tip.startsWith(QStringLiteral("precise Moon, 2026-03-28T21:15:30Z UTC, 10368 MHz")))
        << tip.toStdString();
    // Only the year and month are pinned; the exact rise and set times are not.
    for (const char* what : {"Home moonrise 2026-03-", "Home moonset 2026-03-",
                             "Dx moonrise 2026-03-", "Dx moonset 2026-03-"})
        EXPECT_TRUE(tip.contains(QLatin1String(what))) << what << "\n" << tip.toStdString();
}

} // namespace

namespace
{

TEST_F(NowPanelTest, SetsUt1MinusUtcFromItsMenu)
{
    WriteSetupFile();
    OpenWindows();
    NowPanelView* panel = form1->NowPanel;
    ASSERT_TRUE(panel->actions().contains(panel->Ut1Action));
    // The hook stands in for the input dialog. It checks that the starting value is 0 and answers
    // -0.25.
    panel->AskUt1 = [](double current) {
        EXPECT_EQ(current, 0.0);
        return std::optional<double>(-0.25);
    };
    panel->Ut1Action->trigger();
    EXPECT_EQ(panel->Ut1MinusUtcS(), -0.25);
    // The value is both held by the panel and written to the settings file.
    EXPECT_EQ(ReadUt1MinusUtcSetting(), -0.25);
    form1->Timer1Timer();
    // The tooltip shows the new value to three decimals after the next tick.
    EXPECT_TRUE(panel->toolTip().contains(QStringLiteral("UT1-UTC -0.250 s")))
        << panel->toolTip().toStdString();

    // Cancelled: nothing changes.
    panel->AskUt1 = [](double) { return std::optional<double>(); };
    panel->Ut1Action->trigger();
    EXPECT_EQ(panel->Ut1MinusUtcS(), -0.25);
}

TEST_F(NowPanelTest, AFailedSaveIsReportedAndChangesNothing)
{
    WriteSetupFile();
    OpenWindows();
    // A folder where the settings file should be: it cannot be written.
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("TavrelS.ini")));
    NowPanelView* panel = form1->NowPanel;
    panel->AskUt1 = [](double) { return std::optional<double>(0.5); };
    // Counted from the current size, so boxes shown earlier do not matter.
    const size_t before = messages.boxes.shown.size();
    panel->Ut1ActionClick();
    // The failed save leaves the value at 0.0 rather than taking 0.5.
    EXPECT_EQ(panel->Ut1MinusUtcS(), 0.0);
    ASSERT_EQ(messages.boxes.shown.size(), before + 1);
    EXPECT_EQ(messages.boxes.shown.back().kind, MessageBoxes::Kind::Error);
    EXPECT_TRUE(
        messages.boxes.shown.back().text.startsWith(QStringLiteral("UT1-UTC was not saved")))
        << messages.boxes.shown.back().text.toStdString();
}

} // namespace
