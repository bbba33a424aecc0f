// SPDX-License-Identifier: GPL-3.0-or-later
// The planner window driven as an operator would: activation, the spinners,
// the date pickers, the horizon switch, Calculate, the Dx station, printing,
// export and closing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QValueAxis>
#include <QXYSeries>
#include <memory>
#include <ostream>

#include "../components/QStringPrinter.h"
#include "AppState.h"
#include "BestTimesView.h"
#include "ClickablePanelWidget.h"
#include "Clock.h"
#include "GridIniFile.h"
#include "GridTableView.h"
#include "MessageBoxes.h"
#include "PlannerControls.h"
#include "PlannerCsv.h"
#include "PlannerSheet.h"
#include "PlannerStations.h"
#include "PlannerTableView.h"
#include "PlannerWindowExport.h"
#include "PlannerWindows.h"
#include "Recalculate.h"
#include "SpinButtonWidget.h"
#include "StationDatabase.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit4.h"
#include "WindowCoordinator.h"

namespace
{

// Drives the planner window as an operator would, against a fresh global AppState holding a home
// and a Dx station, with the clock fixed at 16 May 2010 09:30 UTC, in a scratch working directory.
// Tests change App() directly, click or call the form's handlers, and compare the table, panels
// and files with results built by the same planning, CSV, sheet and calendar functions. File and
// print dialogs are replaced by hooks on the form. Message boxes are scripted and recorded. The
// main window and the station database are created only by the tests that need them, and joined
// through the coordinator.
const QDate May16(2010, 5, 16);

std::string Text(const QString& s)
{
    return s.toStdString();
}

// The planner over a fresh AppState with a home and a Dx station, in a
// scratch working directory, with scripted message boxes and the clock fixed
// at 16 May 2010 09:30 (the computer on UTC).
class PlannerWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));
        App() = AppState{};
        // The stations are put into App() before the form is built, so the form starts with both
        // of them.
        PlannerStations(App());
        UseFixedClock(EncodeDateTime(2010, 5, 16, 9, 30), ZoneInfo{});
        form = std::make_unique<TForm2>();
        coordinator.Attach(form.get());
    }

    void TearDown() override
    {
        // Windows are destroyed before the clock and working directory are restored; resetting an
        // empty pointer does nothing.
        form4.reset();
        form.reset();
        form1.reset();
        UseSystemClock();
        QDir::setCurrent(previous_);
    }

    // The start date is set first: a start after the current end moves the end, so setting the end
    // last leaves both dates as given.
    void RunPlan(const QDate& from, const QDate& to)
    {
        form->DateTimePicker1->setDate(from);
        form->DateTimePicker2->setDate(to);
        form->Calculate->click();
    }

    // An absolute path inside the scratch directory.
    QString Path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    ScopedScriptedMessages messages;
    WindowCoordinator coordinator;
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form;
    std::unique_ptr<TForm4> form4;

private:
    QTemporaryDir dir_;
    QString previous_;
};

// Every model cell shows the text, colours and alignment of the table's cell,
// joined cells are joined, and the headers are the heading row.
void ExpectShows(const PlannerTableView& view, const PlannerTable& table)
{
    const QAbstractItemModel* model = view.model();
    // Row 0 of the table is the heading row and becomes the header, so table row r is model row r
    // - 1.
    ASSERT_EQ(model->rowCount(), static_cast<int>(table.rows.size()) - 1);
    ASSERT_EQ(model->columnCount(), PlannerColumnCount);
    for (int col = 0; col < PlannerColumnCount; ++col) {
        EXPECT_EQ(model->headerData(col, Qt::Horizontal).toString(), table.rows[0].cells[col].text);
        EXPECT_EQ(view.columnWidth(col), table.columnWidths[col]) << col;
    }
    for (std::size_t r = 1; r < table.rows.size(); ++r) {
        const int row = static_cast<int>(r) - 1;
        for (int col = 0; col < PlannerColumnCount; ++col) {
            const PlannerCell& cell = table.rows[r].cells[col];
            const QModelIndex index = model->index(row, col);
            ASSERT_EQ(model->data(index).toString(), cell.text) << r << " " << col;
            const QColor background = PlannerTableModel::ColourOf(cell.background);
            const QVariant shown = model->data(index, Qt::BackgroundRole);
            // A cell with no colour yields an invalid variant; it is compared as a default QColor.
            EXPECT_EQ(shown.isValid() ? shown.value<QBrush>().color() : QColor(), background)
                << r << " " << col;
            EXPECT_EQ(model->data(index, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
            if (cell.span > 1) {
                EXPECT_EQ(view.columnSpan(row, col), cell.span) << r;
            }
        }
        // Every data row is 14 pixels high.
        EXPECT_EQ(view.rowHeight(row), 14);
    }
}

TEST_F(PlannerWindow, ActivationResetsDatesTableAndPanels)
{
    form->FormActivate();
    RunPlan(QDate(2010, 6, 1), QDate(2010, 6, 3));
    // A first run fills rows, so the reset below can be seen.
    ASSERT_GT(form->Table().currentRow, 3);
    form->move(300, 200);
    App().TargetIsSun = 1;
    App().ShowStationB = 0;
    // With no Dx station, the click turns calculation below the horizon on.
    form->Panel7Click();
    ASSERT_EQ(App().PlannerBelowHorizon, 1);
    // Dx put back so that activation shows the Dx headings, for example Spatial in column 8.
    App().ShowStationB = 1;

    form->FormActivate();
    // Activation sets both dates to today's date from the fixed clock.
    EXPECT_EQ(form->DateTimePicker1->date(), May16);
    EXPECT_EQ(form->DateTimePicker2->date(), May16);
    EXPECT_EQ(form->DateTimePicker1->displayFormat(), QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(form->Table().currentRow, 0);
    const QAbstractItemModel* model = form->ProfGrid1->model();
    // The emptied table keeps three blank rows.
    ASSERT_EQ(model->rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < PlannerColumnCount; ++col)
            EXPECT_EQ(model->data(model->index(row, col)).toString(), QString());
    EXPECT_EQ(model->headerData(8, Qt::Horizontal).toString(), QStringLiteral("Spatial"));

    EXPECT_EQ(form->Panel101->text(), QStringLiteral("VK0HOM"));
    EXPECT_EQ(form->Panel102->text(), QStringLiteral("Melbourne  QF22ii  120m ASL"));
    EXPECT_EQ(form->Panel8->text(), QStringLiteral("37 : 30 : 0 : S    145 : 15 : 0 E"));
    EXPECT_EQ(form->Panel201->text(), QStringLiteral("DX1TST"));
    EXPECT_EQ(form->Panel202->text(), QStringLiteral("Bremen  JO43jb  10m ASL"));
    EXPECT_EQ(form->Panel203->text(), QStringLiteral("53 : 4 : 48 : N    8 : 48 : 0 E"));
    EXPECT_EQ(form->Panel501->text(), QStringLiteral("30"));
    EXPECT_EQ(form->Panel406->text(), QStringLiteral("90"));
    EXPECT_EQ(form->Panel402->text(), QStringLiteral("0"));
    EXPECT_EQ(form->Panel10->text(), QStringLiteral("90"));

    // Activation moves the window back to (1, 1) at a 1024 x 768 frame, whatever move set before.
    EXPECT_EQ(form->pos(), QPoint(1, 1));
    EXPECT_EQ(form->frameGeometry().size(), QSize(1024, 768));
    EXPECT_EQ(App().TargetIsSun, 0);
    EXPECT_EQ(App().PlannerBelowHorizon, 0);
    EXPECT_EQ(form->Panel7->text(), HorizonSwitchAtStart().Caption);
}

TEST_F(PlannerWindow, ShowingThePlannerActivatesIt)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Dravik Libration Planner"));
    form->DateTimePicker1->setDate(QDate(2011, 1, 1));
    // The position arguments do not stick: the window still ends at (1, 1), because showing the
    // planner activates it.
    form->ShowPlanner(200, 100);
    EXPECT_EQ(form->Panel8->text(), QStringLiteral("37 : 30 : 0 : S    145 : 15 : 0 E"));
    EXPECT_EQ(form->DateTimePicker1->date(), May16);
    EXPECT_EQ(form->pos(), QPoint(1, 1));
}

// Makes `widget` the active window, as a click on it would.
void Activate(QWidget* widget)
{
    widget->activateWindow();
    // If the window system has not made the widget active within 500 ms, Qt's active window is set
    // directly.
    if (!QTest::qWaitForWindowActive(widget, 500))
        QApplication::setActiveWindow(widget);
    QApplication::processEvents();
}

TEST_F(PlannerWindow, ReturningFromAnotherWindowActivatesButADialogDoesNot)
{
    form4 = std::make_unique<TForm4>();
    coordinator.Attach(form4.get());
    form->show();
    Activate(form.get());
    ASSERT_TRUE(form->isActiveWindow());
    RunPlan(May16, May16);
    const int rows = form->Table().currentRow;
    ASSERT_GT(rows, 1);

    // A message box or a file dialog over the planner: the table stays.
    QDialog dialog(form.get());
    dialog.show();
    Activate(&dialog);
    ASSERT_TRUE(dialog.isActiveWindow());
    dialog.hide();
    Activate(form.get());
    ASSERT_TRUE(form->isActiveWindow());
    EXPECT_EQ(form->Table().currentRow, rows);
    EXPECT_EQ(form->DateTimePicker1->date(), May16);

    // Back from the station database: the planner starts afresh.
    form->DateTimePicker1->setDate(QDate(2012, 1, 1));
    // A separate top-level window: going back from it resets the planner.
    form4->show();
    Activate(form4.get());
    ASSERT_TRUE(form4->isActiveWindow());
    Activate(form.get());
    ASSERT_TRUE(form->isActiveWindow());
    EXPECT_EQ(form->Table().currentRow, 0);
    EXPECT_EQ(form->DateTimePicker1->date(), May16);
}

TEST_F(PlannerWindow, IntervalSpinner)
{
    struct Case {
        int32_t from;
        bool up;
        int32_t expected;
    };
    // Each case gives a starting interval, a direction and the result. The results step by 1 below
    // 5 and by 5 from 5 upward (5 up gives 10, 7 down gives 2). Down from 1 gives 5 and up from 0
    // gives 1.
    const Case cases[] = {{1, false, 5}, {10, false, 5}, {7, false, 2}, {5, false, 4},
                          {2, false, 1}, {4, true, 5},   {5, true, 10}, {0, true, 1}};
    for (const Case& c : cases) {
        App().PlannerIntervalMinutes = c.from;
        (c.up ? form->SpinButton4->UpButton() : form->SpinButton4->DownButton())->click();
        EXPECT_EQ(App().PlannerIntervalMinutes, c.expected) << c.from;
        EXPECT_EQ(form->Panel501->text(), QString::number(c.expected)) << c.from;
    }
}

TEST_F(PlannerWindow, LimitSpinnersStayWithinZeroToNinety)
{
    AppState& s = App();
    struct Case {
        SpinButton* spin;
        long double* field;
        QLabel* panel;
        long double from;
        bool up;
        const char* shown;
    };
    // Every click moves a limit by one and keeps it within 0 to 90. For example, 0.5 down gives 0,
    // not -0.5, and 95 up gives 90. The stored value, written in its shortest form, must match the
    // panel.
    const Case cases[] = {
        {form->SpinButton3, &s.PlannerMinHomeElevation, form->Panel402, 0, false, "0"},
        {form->SpinButton3, &s.PlannerMinHomeElevation, form->Panel402, 5, true, "6"},
        {form->SpinButton5, &s.PlannerMaxHomeElevation, form->Panel10, 90, true, "90"},
        {form->SpinButton5, &s.PlannerMaxHomeElevation, form->Panel10, 90, false, "89"},
        {form->SpinButton2, &s.PlannerMinDxElevation, form->Panel404, 10, true, "11"},
        {form->SpinButton2, &s.PlannerMinDxElevation, form->Panel404, 0.5L, false, "0"},
        {form->SpinButton6, &s.PlannerMaxDxElevation, form->Panel12, 90, false, "89"},
        {form->SpinButton6, &s.PlannerMaxDxElevation, form->Panel12, 95, true, "90"},
        {form->SpinButton1, &s.PlannerSpatialLimit, form->Panel406, 0, false, "0"},
        {form->SpinButton1, &s.PlannerSpatialLimit, form->Panel406, 89, true, "90"},
    };
    for (const Case& c : cases) {
        *c.field = c.from;
        (c.up ? c.spin->UpButton() : c.spin->DownButton())->click();
        EXPECT_EQ(c.panel->text(), QString::fromLatin1(c.shown)) << Text(c.panel->objectName());
        EXPECT_EQ(ShortestDecimal(*c.field), QString::fromLatin1(c.shown));
    }
}

TEST_F(PlannerWindow, DoubleClickSwapsMinimumAndMaximumPanels)
{
    form->show();
    struct Case {
        ClickablePanel* minimum;
        ClickablePanel* maximum;
    };
    for (const Case& c :
         {Case{form->Panel401, form->Panel9}, Case{form->Panel403, form->Panel11}}) {
        ASSERT_FALSE(c.minimum->isHidden());
        ASSERT_TRUE(c.maximum->isHidden());
        // Each minimum panel and its maximum panel share one place, and only one of them is
        // visible at a time.
        EXPECT_EQ(c.minimum->geometry(), c.maximum->geometry());
        // A double click swaps which of the two is shown; a second double click swaps them back.
        QTest::mouseDClick(c.minimum, Qt::LeftButton);
        EXPECT_TRUE(c.minimum->isHidden());
        EXPECT_FALSE(c.maximum->isHidden());
        QTest::mouseDClick(c.maximum, Qt::LeftButton);
        EXPECT_FALSE(c.minimum->isHidden());
        EXPECT_TRUE(c.maximum->isHidden());
    }
}

TEST_F(PlannerWindow, HorizonSwitchOnlyWithoutDxStation)
{
    form->show();
    const QString atStart = form->Panel7->text();
    App().ShowStationB = 1;
    // With a Dx station shown, the click is ignored and the caption stays.
    QTest::mouseClick(form->Panel7, Qt::LeftButton);
    EXPECT_EQ(App().PlannerBelowHorizon, 0);
    EXPECT_EQ(form->Panel7->text(), atStart);

    App().ShowStationB = 0;
    // Without a Dx station, each click toggles the setting, the caption and the colour.
    QTest::mouseClick(form->Panel7, Qt::LeftButton);
    EXPECT_EQ(App().PlannerBelowHorizon, 1);
    EXPECT_EQ(form->Panel7->text(), QStringLiteral("Calculate Moon even when below the Horizon"));
    EXPECT_EQ(form->Panel7->Colour(), QColor(192, 192, 192));
    QTest::mouseClick(form->Panel7, Qt::LeftButton);
    EXPECT_EQ(App().PlannerBelowHorizon, 0);
    EXPECT_EQ(form->Panel7->text(), QStringLiteral("Calculate Moon when only Above Horizon"));
    EXPECT_EQ(form->Panel7->Colour(), QColor(166, 202, 240));
}

TEST_F(PlannerWindow, AStartDateAfterTheEndMovesTheEnd)
{
    form->FormActivate();
    form->DateTimePicker2->setDate(QDate(2010, 5, 20));
    // A start that does not pass the end leaves the end alone; 25 May does pass it and moves the
    // end to 25 May.
    form->DateTimePicker1->setDate(QDate(2010, 5, 18));
    EXPECT_EQ(form->DateTimePicker2->date(), QDate(2010, 5, 20));
    form->DateTimePicker1->setDate(QDate(2010, 5, 25));
    EXPECT_EQ(form->DateTimePicker2->date(), QDate(2010, 5, 25));

    // An end before the start is taken as it is, and the run gives its first sample only.
    form->DateTimePicker2->setDate(QDate(2010, 5, 10));
    EXPECT_EQ(form->DateTimePicker1->date(), QDate(2010, 5, 25));
    EXPECT_EQ(form->DateTimePicker2->date(), QDate(2010, 5, 10));
    // No Dx and calculation below the horizon, so the single sample is kept whatever the Moon's
    // position.
    App().ShowStationB = 0;
    App().PlannerBelowHorizon = 1;
    form->Calculate->click();
    // The table holds the date row and the 0000 row, and nothing more.
    EXPECT_EQ(form->Table().currentRow, 2);
    EXPECT_EQ(form->Table().rows[1].cells[0].text, QStringLiteral("Tuesday 25/5/2010"));
    EXPECT_EQ(form->Table().rows[2].cells[0].text, QStringLiteral("0000"));
}

TEST_F(PlannerWindow, CalculateShowsTheCoreRows)
{
    for (const uint8_t withDx : {1, 0}) {
        App().ShowStationB = withDx;
        form->FormActivate();
        // The expected table is built from a copy of the state after activation, with the clock's
        // current time, using the planner's own functions.
        AppState expectedState = App();
        CurrentUtc(expectedState);
        PlannerTable expected;
        SetPlannerHeaders(expectedState, expected);
        PlanTable(expectedState, expected, May16, May16.addDays(1));
        ASSERT_GT(expected.currentRow, 4);

        RunPlan(May16, May16.addDays(1));
        const PlannerTable& shown = form->Table();
        ASSERT_EQ(shown.currentRow, expected.currentRow);
        ExpectShows(*form->ProfGrid1, expected);
        // Column 7's heading reads HmLib with a Dx station and LibHm without one.
        EXPECT_EQ(form->ProfGrid1->model()->headerData(7, Qt::Horizontal).toString(),
                  withDx ? QStringLiteral("HmLib") : QStringLiteral("LibHm"));
        EXPECT_EQ(form->ProfGrid1->model()->data(form->ProfGrid1->model()->index(0, 0)),
                  QStringLiteral("Sunday 16/5/2010"));
        // The run leaves the global calculation fields as they are in the expected state.
        EXPECT_EQ(App().CalcDay, expectedState.CalcDay);
        EXPECT_EQ(App().CalcHour, expectedState.CalcHour);
        EXPECT_EQ(App().CalcMinute, expectedState.CalcMinute);
        EXPECT_EQ(App().HomeSignalWidth, expectedState.HomeSignalWidth);
    }
}

TEST_F(PlannerWindow, ARunTooLongIsRefusedAndTheTableStays)
{
    form->FormActivate();
    RunPlan(May16, May16);
    const int rows = form->Table().currentRow;
    ASSERT_GT(rows, 1);
    const uint16_t calcDay = App().CalcDay;
    App().PlannerIntervalMinutes = 1;
    RunPlan(QDate(2010, 1, 1), QDate(2010, 12, 31));
    ASSERT_EQ(messages.boxes.shown.size(), 1u);
    // One-minute steps over the 365 days of 2010 give 525600 samples, and the run is refused with
    // that count.
    EXPECT_EQ(messages.boxes.shown[0].text, PlannerTooLongMessage(525600));
    // The refused run leaves the table, the model and the calculation day as they were.
    EXPECT_EQ(form->Table().currentRow, rows);
    EXPECT_EQ(form->ProfGrid1->model()->rowCount(),
              static_cast<int>(form->Table().rows.size()) - 1);
    EXPECT_EQ(App().CalcDay, calcDay);
}

TEST_F(PlannerWindow, ClearDxStationEmptiesTheTableForHomeOnlyHeadings)
{
    form->FormActivate();
    RunPlan(May16, May16);
    ASSERT_GT(form->Table().currentRow, 1);
    // Clears the Dx station: the panels are emptied, the table is reset, and column 8 changes from
    // Spatial to dB.
    form->ColorButton2->click();
    EXPECT_EQ(App().ShowStationB, 0);
    EXPECT_EQ(form->Panel201->text(), QStringLiteral("Not selected"));
    EXPECT_EQ(form->Panel202->text(), QString());
    EXPECT_EQ(form->Panel203->text(), QString());
    EXPECT_EQ(form->Table().currentRow, 0);
    EXPECT_EQ(form->ProfGrid1->model()->rowCount(), 3);
    EXPECT_EQ(form->ProfGrid1->model()->headerData(8, Qt::Horizontal).toString(),
              QStringLiteral("dB"));
}

TEST_F(PlannerWindow, SaveHomeDataWritesTheSetupFile)
{
    form->SaveHomeData->click();
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("Tavrel.dat"))));
    ASSERT_FALSE(messages.boxes.shown.empty());
    EXPECT_EQ(messages.boxes.shown.back().text,
              QStringLiteral("The Home Set up Data File has been updated."));
}

TEST_F(PlannerWindow, ADayChosenInBestTimesShowsItsSignalWidthChartInTheMainWindow)
{
    form1 = std::make_unique<TForm1>();
    coordinator.Attach(form1.get());
    form1->show();
    PlannerStations(App());
    // Opens the planner from the main window's tab.
    form1->TabControl1Click(1);
    ASSERT_TRUE(form->isVisible());
    App().SweepKind = 1;

    // Emitted directly, as choosing a day in the Best Times tab would.
    Q_EMIT form->BestTimesTab->DayChosen(QDate(2027, 1, 18));
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form1->isVisible());
    EXPECT_EQ(QDate(App().CalcYear, App().CalcMonth, App().CalcDay), QDate(2027, 1, 18));
    // The chosen day is shown in the main window on the sweep-2 chart in place of chart 1.
    EXPECT_EQ(App().SweepKind, 2);
    EXPECT_EQ(form1->DatePicker->date(), QDate(2027, 1, 18));
    EXPECT_TRUE(form1->ChartView(2)->isVisible());
    EXPECT_FALSE(form1->ChartView(1)->isVisible());
}

TEST_F(PlannerWindow, ClosingReturnsToAndRecomputesTheMainWindow)
{
    form1 = std::make_unique<TForm1>();
    coordinator.Attach(form1.get());
    form1->show();
    const QPoint home(130, 70);
    form1->move(home);
    PlannerStations(App());
    // Opening the planner hides the main window.
    form1->TabControl1Click(1);
    ASSERT_TRUE(form1->isHidden());
    ASSERT_TRUE(form->isVisible());
    RunPlan(May16, May16);
    form->ColorButton2->click(); // the Dx station out of use
    form->move(1, 1);
    // Values that the return must reset or recompute, so any that survive show up below.
    App().TargetIsSun = 1;
    App().TopoLibrationLatitude = 1234;
    App().TopoLibrationLongitude = 1234;
    App().OpenedFromMain = 0;

    form->CloseButton->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form1->isVisible());
    EXPECT_TRUE(form1->isEnabled());
    EXPECT_EQ(form1->TabControl1->currentIndex(), 0);
    // The main window keeps its own place, not the planner's.
    EXPECT_EQ(form1->pos(), home);
    EXPECT_EQ(App().MainWindowLeft, home.x());
    EXPECT_EQ(App().MainWindowTop, home.y());
    EXPECT_EQ(App().OpenedFromMain, 1);
    EXPECT_EQ(App().TargetIsSun, 0);

    // It shows the state the planner handed back: the date the run left
    // behind in the date field and on the rerun chart's axis, the Dx station
    // out of use, and values recomputed from that state.
    EXPECT_EQ(App().CalcDay, 16);
    EXPECT_EQ(form1->DatePicker->date(), May16);
    const QList<QAbstractAxis*> axes =
        form1->ChartView(App().SweepKind)->chart()->axes(Qt::Horizontal);
    ASSERT_FALSE(axes.isEmpty());
    EXPECT_EQ(axes.first()->titleText(), QStringLiteral("UTC Hour 16/5/2010"));
    qsizetype plotted = 0;
    // Points from the first three series of chart 1 are added up; any plotted point counts.
    for (int series = 0; series < 3; ++series)
        plotted += form1->SeriesAt(1, series)->count();
    EXPECT_GT(plotted, 0);
    EXPECT_TRUE(form1->CheckBox1->isChecked());
    EXPECT_FALSE(form1->CheckBox3->isChecked());
    // With the Dx station out of use, station A alone is shown.
    EXPECT_EQ(App().StationAOnly, 1);
    EXPECT_EQ(form1->DxStationBox->title(), QStringLiteral("(B)   Dx Station "));
    AppState again = App();
    // Recomputing a copy of the handed-back state must give the same libration values, and these
    // must differ from the 1234 planted above.
    Recalculate(again);
    EXPECT_NE(App().TopoLibrationLatitude, 1234);
    EXPECT_EQ(App().TopoLibrationLatitude, again.TopoLibrationLatitude);
    EXPECT_EQ(App().TopoLibrationLongitude, again.TopoLibrationLongitude);
}

// Pages of a PDF file and whether its first page stands upright.
struct PdfPages {
    int count = 0;
    bool portrait = false;
};

PdfPages ReadPdf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    PdfPages pages;
    if (!bytes.startsWith("%PDF"))
        return pages;
    // Counts page objects. The character after "/Type /Page" must be a newline, return, slash or
    // space, so "/Type /Pages" is not counted.
    pages.count = bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                  bytes.count("/Type /Page/") + bytes.count("/Type /Page ");
    const QRegularExpression mediaBox(
        QStringLiteral("/MediaBox \\[\\s*0 0 ([0-9.]+) ([0-9.]+)\\s*\\]"));
    // Latin-1 maps each byte to one character, so binary parts of the file do not disturb the
    // match.
    const QRegularExpressionMatch m = mediaBox.match(QString::fromLatin1(bytes));
    // Only the first MediaBox found is read; the page is upright when its width is less than its
    // height. A missing or non-PDF file gives a count of 0 and not upright.
    pages.portrait = m.hasMatch() && m.captured(1).toDouble() < m.captured(2).toDouble();
    return pages;
}

// The text of each page of a PDF file, as poppler's pdftotext reads it.
QStringList PdfPageTexts(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    // If the tool cannot start, fails, or takes longer than 60 s, the list is empty, so the size
    // checks below fail.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    // pdftotext ends each page with a form feed, which leaves an empty piece after the last page.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

TEST_F(PlannerWindow, PrintingWritesEveryRowPortrait)
{
    int dialogs = 0;
    QString file;
    bool confirm = true;
    // The hook stands in for the print dialog and sends output to a PDF file. Returning false
    // cancels the print.
    form->PrintDialogHook = [&](QPrinter& printer) {
        ++dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        // What the operator chose; the planner prints upright regardless.
        printer.setPageOrientation(QPageLayout::Landscape);
        return confirm;
    };
    form->FormActivate();
    App().ShowStationB = 0;
    App().PlannerBelowHorizon = 1;
    App().PlannerIntervalMinutes = 1;
    form->ColorButton2->click();
    RunPlan(May16, May16);
    // Calculating every minute below the horizon without a Dx station gives the date row plus 1440
    // sample rows.
    ASSERT_EQ(form->Table().currentRow, 1441);

    file = Path(QStringLiteral("day.pdf"));
    form->BitBtn3->click();
    const PdfPages day = ReadPdf(file);
    EXPECT_TRUE(day.portrait);

    // Activation empties the table, so this print has no data rows.
    form->FormActivate();
    file = Path(QStringLiteral("empty.pdf"));
    form->BitBtn3->click();
    const PdfPages empty = ReadPdf(file);
    EXPECT_EQ(empty.count, 1);
    EXPECT_TRUE(PdfPageTexts(file).value(0).contains(QStringLiteral("page 1 of 1")));
    EXPECT_TRUE(empty.portrait);
    // A day at one minute cannot fit on a few pages; every row is printed.
    EXPECT_GT(day.count, 10);

    // Each page names the run, says where it stands and, when it starts
    // inside the day, which day that is.
    const QStringList pages = PdfPageTexts(Path(QStringLiteral("day.pdf")));
    ASSERT_EQ(pages.size(), day.count);
    QStringList cells;
    for (int n = 0; n < pages.size(); ++n) {
        SCOPED_TRACE(n + 1);
        const QString& text = pages[n];
        EXPECT_TRUE(text.contains(QStringLiteral("Home VK0HOM QF22ii"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("no Dx station")));
        EXPECT_TRUE(text.contains(QStringLiteral("1.296 GHz")));
        EXPECT_TRUE(text.contains(QStringLiteral("2010-05-16")));
        EXPECT_TRUE(text.contains(QStringLiteral("every 1 min")));
        EXPECT_TRUE(text.contains(QStringLiteral("page %1 of %2").arg(n + 1).arg(pages.size())));
        // Only pages after the first start inside the day, so only they carry the "(continued)"
        // line.
        EXPECT_EQ(text.contains(QStringLiteral("Sunday 16/5/2010 (continued)")), n > 0);
        cells += text.split(u'\n', Qt::SkipEmptyParts);
    }
    // Every minute's row, in order, across the pages.
    int minute = 0;
    // Steps through the expected times in order; minute 75 must appear as 0115. A row that is
    // missing or out of order stops the count short of 1440.
    for (const QString& cell : cells)
        if (minute < 1440 && cell == QStringLiteral("%1%2")
                                         .arg(minute / 60, 2, 10, QLatin1Char('0'))
                                         .arg(minute % 60, 2, 10, QLatin1Char('0')))
            ++minute;
    EXPECT_EQ(minute, 1440);

    confirm = false;
    file = Path(QStringLiteral("cancelled.pdf"));
    form->BitBtn3->click();
    EXPECT_FALSE(QFile::exists(file));
    // The hook also ran for the cancelled print, which writes no file and shows no box.
    EXPECT_EQ(dialogs, 3);
    EXPECT_TRUE(messages.boxes.shown.empty());
}

TEST_F(PlannerWindow, ExportWritesTheTableAsCsv)
{
    QString offeredDirectory;
    QString answer;
    // The hook stands in for the save dialog. It records the directory offered and returns the
    // chosen path; an empty path means cancel.
    form->ExportFileHook = [&](const QString& directory) {
        offeredDirectory = directory;
        return answer;
    };
    form->FormActivate();
    RunPlan(May16, May16.addDays(1));
    const int rows = form->Table().currentRow;
    ASSERT_GT(rows, 4);

    answer = Path(QStringLiteral("plan.csv"));
    form->ExportButton->click();
    EXPECT_EQ(offeredDirectory, QDir::currentPath());
    QFile f(answer);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes, PlannerCsv(form->Table()).toUtf8());
    const QList<QByteArray> lines = bytes.split('\n');
    // Lines end in CRLF, so splitting on \n keeps the \r. The count is the heading, one line per
    // table row, and the empty piece after the last newline.
    ASSERT_EQ(lines.size(), rows + 2);
    EXPECT_EQ(lines[0], QByteArray("UTC,Local,HmAz,HmEl,Dec,GHA,HM-HM,HmLib,Spatial,DxLocal,"
                                   "DxAz,DxEl,HM-DX,DxLib,B@A,dB\r"));
    // A day row fills only its first field, leaving the other fifteen empty.
    EXPECT_EQ(lines[1], QByteArray("Sunday 16/5/2010,,,,,,,,,,,,,,,\r"));
    EXPECT_TRUE(lines.contains(QByteArray("Monday 17/5/2010,,,,,,,,,,,,,,,\r")));
    EXPECT_TRUE(messages.boxes.shown.empty());

    // Cancelled: nothing written, nothing said.
    answer.clear();
    form->ExportButton->click();
    EXPECT_TRUE(messages.boxes.shown.empty());

    // A file that cannot be written is reported; the table stays.
    answer = Path(QStringLiteral("no such folder/plan.csv"));
    form->ExportButton->click();
    ASSERT_EQ(messages.boxes.shown.size(), 1u);
    EXPECT_EQ(messages.boxes.shown[0].kind, MessageBoxes::Kind::Error);
    EXPECT_TRUE(messages.boxes.shown[0].text.contains(QStringLiteral("plan.csv")));
    // The failed export leaves the table as it was.
    EXPECT_EQ(form->Table().currentRow, rows);
}

TEST_F(PlannerWindow, WindowListAndItsExports)
{
    QString answer;
    form->SheetFileHook = [&](const QString&) { return answer; };
    form->CalendarFileHook = [&](const QString&) { return answer; };
    form->FormActivate();
    EXPECT_EQ(form->WindowList->count(), 0);
    RunPlan(May16, May16.addDays(6));
    // The fixture shares the record's name.
    const std::vector<::PlannerWindow> windows = PlannerWindows(form->Table());
    ASSERT_FALSE(windows.empty());
    ASSERT_EQ(form->WindowList->count(), static_cast<int>(windows.size()));
    for (int i = 0; i < form->WindowList->count(); ++i)
        EXPECT_EQ(form->WindowList->item(i)->text(), PlannerWindowLine(windows[i]));

    struct Case {
        QPushButton* button;
        const char* name;
        QByteArray expected;
    };
    // Each export button, the file it writes, and the bytes expected from the shared export
    // functions.
    const Case cases[] = {
        {form->SheetExportButton, "plan-sheet.csv", PlannerSheet(form->Table()).toUtf8()},
        {form->CalendarExportButton, "moon.ics", PlannerWindowsIcs(windows, form->Table().run)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer = Path(QString::fromLatin1(c.name));
        c.button->click();
        QFile f(answer);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.expected);
        EXPECT_TRUE(messages.boxes.shown.empty());

        answer = Path(QStringLiteral("no such folder/") + QString::fromLatin1(c.name));
        c.button->click();
        ASSERT_EQ(messages.boxes.shown.size(), 1u);
        EXPECT_EQ(messages.boxes.shown[0].kind, MessageBoxes::Kind::Error);
        EXPECT_TRUE(messages.boxes.shown[0].text.contains(QString::fromLatin1(c.name)));
        // Cleared so that the next case's count starts again from zero.
        messages.boxes.shown.clear();
    }
    // Exporting leaves the list as it was.
    EXPECT_EQ(form->WindowList->count(), static_cast<int>(windows.size()));

    // A new activation empties the list with the table.
    form->FormActivate();
    EXPECT_EQ(form->WindowList->count(), 0);
}

// A database file of one station in row 1.
void WriteDatabase(const QString& name, const QString& location, const QString& call)
{
    // An ASSERT failure here returns only from this helper, and the test goes on to its own
    // checks.
    GridModel grid;
    ResetToEmptyDatabase(grid);
    // Two rows, with the one station in row 1.
    ASSERT_TRUE(grid.SetSize(StationColumn::Count, 2));
    // Cells in column order, starting with the location and call sign.
    const QString cells[StationColumn::Count] = {location,
                                                 call,
                                                 QStringLiteral("1"),
                                                 QStringLiteral("JO43jb"),
                                                 QStringLiteral("10"),
                                                 QStringLiteral("53"),
                                                 QStringLiteral("4"),
                                                 QStringLiteral("48"),
                                                 QStringLiteral("N"),
                                                 QStringLiteral("8"),
                                                 QStringLiteral("48"),
                                                 QStringLiteral("0"),
                                                 QStringLiteral("E")};
    for (int col = 0; col < StationColumn::Count; ++col)
        ASSERT_TRUE(grid.SetText(col, 1, cells[col]));
    ASSERT_TRUE(SaveGridToIni(grid, name).ok);
}

TEST_F(PlannerWindow, SelectADxStationFromTheDatabase)
{
    form1 = std::make_unique<TForm1>();
    coordinator.Attach(form1.get());
    form1->show();
    form4 = std::make_unique<TForm4>();
    coordinator.Attach(form4.get());
    PlannerStations(App());
    App().ShowStationB = 0;
    form1->TabControl1Click(1);
    WriteDatabase(DatabaseFileName, QStringLiteral("Shipped"), QStringLiteral("DL0SHP"));
    // Both the database file and the saved copy exist, each with a different call sign, so the
    // file read can be told from the call shown.
    WriteDatabase(DatabaseCopyFileName, QStringLiteral("Saved copy"), QStringLiteral("DL0CPY"));

    form->ColorButton1->click();
    EXPECT_TRUE(form4->isVisible());
    EXPECT_TRUE(form1->isHidden());
    EXPECT_EQ(form4->width(), 415);
    EXPECT_EQ(form4->Grid->size(), QSize(400, 610));
    EXPECT_EQ(App().OpenedFromPlanner, 1);
    // When the saved copy exists, it is the one read.
    EXPECT_EQ(form4->DatabaseGrid().CellText(StationColumn::CallSign, 1), QStringLiteral("DL0CPY"));
    form4->CloseButton->click();

    // Without the saved copy the shipped list is offered, not an empty grid.
    ASSERT_TRUE(QFile::remove(DatabaseCopyFileName));
    form->ColorButton1->click();
    EXPECT_EQ(form4->DatabaseGrid().CellText(StationColumn::CallSign, 1), QStringLiteral("DL0SHP"));

    form4->Grid->SelectCell(StationColumn::Location, 1);
    // Queues a No answer for the question box that selecting a station shows.
    messages.boxes.answers.push_back(MessageBoxes::Answer::No);
    form4->SelectDxButton->click();
    EXPECT_EQ(App().ShowStationB, 1);
    // Activation refreshes the Dx panels from the newly selected station.
    form->FormActivate();
    EXPECT_EQ(form->Panel201->text(), QStringLiteral("DL0SHP"));
    EXPECT_EQ(form->Panel202->text(), QStringLiteral("Shipped  JO43jb  10m ASL"));
    EXPECT_EQ(form->Panel203->text(), QStringLiteral("53 : 4 : 48 : N    8 : 48 : 0 E"));
}

} // namespace
