// SPDX-License-Identifier: GPL-3.0-or-later
// The planner's "Best times" tab driven as an operator would: find, read the
// ranked list and the chart, click a mark; and a pair it cannot rank.

#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "AppState.h"
#include "BestTimesChart.h"
#include "BestTimesExport.h"
#include "BestTimesView.h"
#include "PlannerTableView.h"
#include "Unit2.h"

namespace
{

// Each test starts from a default AppState with a fixed home and Dx pair, station B shown, every
// limit opened to 90 and two planner decimals. It then shows a 1000 by 600 view and searches five
// days.
class BestTimesViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // App() is shared global state, so it is reset here and again in TearDown to keep one
        // test's values out of the next.
        App() = AppState{};
        AppState& s = App();
        // Melbourne and Boston on 3 cm, open limits.
        s.HomeLatitude = -37.81L;
        s.HomeLongitude = 144.96L;
        s.DxLatitude = 42.36L;
        s.DxLongitude = -71.06L;
        s.ShowStationB = 1;
        s.FrequencyGHz = 10.368L;
        s.PlannerMaxHomeElevation = 90;
        s.PlannerMaxDxElevation = 90;
        s.PlannerSpatialLimit = 90;
        s.PlannerDecimals = 2;
        view.resize(1000, 600);
        view.show();
        // The window must be exposed first, because mapping chart values to pixels and delivering
        // mouse clicks both need real geometry.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.FromDate->setDate(QDate(2027, 1, 15));
        // Five days from the start date give a run that ends four days later, as the run bounds
        // checked below show.
        view.DaysSpin->setValue(5);
    }

    void TearDown() override { App() = AppState{}; }

    BestTimesView view;
};

TEST_F(BestTimesViewTest, FindShowsTheRankingAndAMarkChoosesItsDay)
{
    QTest::mouseClick(view.FindButton, Qt::LeftButton);
    const BestTimesResult& r = view.Result();
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    ASSERT_GE(r.times.size(), 4u);
    EXPECT_EQ(r.run.from, QDate(2027, 1, 15));
    EXPECT_EQ(r.run.to, QDate(2027, 1, 19));

    ASSERT_EQ(view.RankedList->count(), static_cast<int>(r.times.size()));
    // Each list row must be the formatted text of the window at the same rank, in the same order
    // as the result.
    for (int i = 0; i < view.RankedList->count(); ++i)
        EXPECT_EQ(view.RankedList->item(i)->text(), BestTimeRow(r.times[i]));
    EXPECT_TRUE(view.StatusLabel->text().startsWith(QString::number(r.times.size()) + " windows"));

    // One mark per window, in the series of its path-loss class, at its node.
    int marks = 0;
    // Every chart point is matched to a window by its node time in milliseconds. It must sit at
    // that window's node width and lie in the series of its loss class. The final count then
    // proves there is exactly one mark per window.
    for (int k = 0; k < BestTimesLossClassCount; ++k) {
        for (const QPointF& p : view.LossSeries[k]->points()) {
            const auto it = std::find_if(r.times.begin(), r.times.end(), [&](const BestTime& t) {
                return t.node.toMSecsSinceEpoch() == static_cast<qint64>(p.x());
            });
            ASSERT_NE(it, r.times.end());
            EXPECT_DOUBLE_EQ(p.y(), it->nodeWidthHz);
            EXPECT_EQ(BestTimesLossClassOf(it->db), k);
            ++marks;
        }
    }
    EXPECT_EQ(marks, static_cast<int>(r.times.size()));

    // Click the mark of the lowest-ranked window on screen.
    const BestTime& last = r.times.back();
    const int k = BestTimesLossClassOf(last.db);
    QChart* chart = view.NodeChart->chart();
    // The mark's chart value, time in milliseconds against width in Hz, is mapped from chart to
    // scene to view, so the click lands on its pixel.
    const QPointF value(static_cast<qreal>(last.node.toMSecsSinceEpoch()), last.nodeWidthHz);
    const QPoint at = view.NodeChart->mapFromScene(
        chart->mapToScene(chart->mapToPosition(value, view.LossSeries[k])));
    // The spy is attached before the click, so it can check that DayChosen fires once and carries
    // the window's date.
    QSignalSpy chosen(&view, &BestTimesView::DayChosen);
    QTest::mouseClick(view.NodeChart->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toDate(), last.node.date());

    // Clicking empty chart space chooses nothing.
    QTest::mouseClick(view.NodeChart->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    // A click near the viewport corner hits no mark, so the count must stay at one.
    EXPECT_EQ(chosen.count(), 1);
}

TEST_F(BestTimesViewTest, APairItCannotRankSaysWhyAndShowsNothing)
{
    QTest::mouseClick(view.FindButton, Qt::LeftButton);
    ASSERT_GT(view.RankedList->count(), 0);

    // Without station B the same search cannot rank. The status must explain why, and the list and
    // every loss series must be emptied rather than keep the first run's results.
    App().ShowStationB = 0;
    QTest::mouseClick(view.FindButton, Qt::LeftButton);
    EXPECT_EQ(view.StatusLabel->text(), "Cannot rank: best times need a Dx station.");
    EXPECT_EQ(view.RankedList->count(), 0);
    for (QScatterSeries* series : view.LossSeries)
        EXPECT_TRUE(series->points().isEmpty());
}

TEST(PlannerBestTimesTab, SharesThePlaceOfTheTable)
{
    // The form is built inside an empty temporary working directory, and the previous directory is
    // restored after the form is destroyed.
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    App() = AppState{};
    {
        TForm2 form;
        // The planner has exactly two tabs: the table first and the best-times view second, each
        // being the very widget the form owns.
        ASSERT_EQ(form.PlannerTabs->count(), 2);
        EXPECT_EQ(form.PlannerTabs->tabText(0), "Table");
        EXPECT_EQ(form.PlannerTabs->widget(0), static_cast<QWidget*>(form.ProfGrid1));
        EXPECT_EQ(form.PlannerTabs->tabText(1), "Best times");
        EXPECT_EQ(form.PlannerTabs->widget(1), static_cast<QWidget*>(form.BestTimesTab));
    }
    QDir::setCurrent(previous);
}

} // namespace
