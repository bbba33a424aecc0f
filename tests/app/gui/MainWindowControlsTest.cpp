// SPDX-License-Identifier: GPL-3.0-or-later
#include <QButtonGroup>
#include <QChartView>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTextBrowser>
#include <QValueAxis>
#include <QXYSeries>
#include <QtTest>

#include "ChartSet.h"
#include "ChartSweeps.h"
#include "ClickablePanelWidget.h"
#include "EphemerisPanels.h"
#include "HelpViewerDialog.h"
#include "MainControls.h"
#include "MainPaletteView.h"
#include "MainResultSlotsView.h"
#include "MainWindowFixture.h"
#include "ScaledLayoutWidget.h"
#include "SpinButtonWidget.h"

namespace
{

// Fixture for the main-window tests: each test starts with a written setup file, the windows open
// and no message boxes recorded, and works through the helpers below.
class MainWindowControlsTest : public MainWindowFixture
{
protected:
    // The setup file must exist before the windows open, because the tests later read it back and
    // compare its contents.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        WriteSetupFile();
        OpenWindows();
        // Opening the windows may already record message boxes, so the list is emptied here;
        // CountShown and LastShown then see only what the test itself caused.
        messages.boxes.shown.clear();
    }

    // A plain left click at the widget's centre, with no modifier keys.
    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

    // The box colour is read from the label's Window palette role, so a label that paints its
    // colour some other way would not show up here.
    QColor BoxColour(QLabel* box) const { return box->palette().color(QPalette::Window); }

    QValueAxis* AxisOf(int chart, Qt::Orientation o) const
    {
        // Takes the first axis of that orientation on the chart; qobject_cast yields null if that
        // axis is not a QValueAxis, and the test would then fail on the null.
        return qobject_cast<QValueAxis*>(form1->ChartView(chart)->chart()->axes(o).first());
    }

    const ScriptedMessageBoxes::Shown* LastShown() const
    {
        // Returns null rather than reading back() of an empty list, so callers can check for null
        // before dereferencing.
        return messages.boxes.shown.empty() ? nullptr : &messages.boxes.shown.back();
    }
};

// Starting at 1 cm, one down step lands on 10 and the box shows metres with two decimals. With the
// x10 step on, 15 goes down to 5, and the next down gives 10. The x10 button also turns both dish
// boxes and itself yellow; turning it off restores cream, money green and the button face colour.
TEST_F(MainWindowControlsTest, DishSpinnersStepAndX10ColoursTheBoxes)
{
    AppState& s = App();
    s.HomeDishCm = 1;
    Click(form1->DishStationA->DownButton());
    EXPECT_EQ(s.HomeDishCm, 10);
    EXPECT_EQ(form1->HomeDishBox->text(), QStringLiteral("0.10 M"));
    Click(form1->DishStationA->UpButton());
    EXPECT_EQ(s.HomeDishCm, 11);

    EXPECT_EQ(BoxColour(form1->HomeDishBox), MainColours::Cream);
    EXPECT_EQ(BoxColour(form1->DxDishBox), MainColours::MoneyGreen);
    Click(form1->X10Button);
    EXPECT_EQ(s.DishStepTen, 1);
    EXPECT_EQ(BoxColour(form1->HomeDishBox), MainColours::Yellow);
    EXPECT_EQ(form1->X10Button->Colour(), MainColours::Yellow);
    EXPECT_EQ(BoxColour(form1->DxDishBox), MainColours::Yellow);

    s.HomeDishCm = 15;
    Click(form1->DishStationA->DownButton());
    EXPECT_EQ(s.HomeDishCm, 5);
    Click(form1->DishStationA->DownButton());
    EXPECT_EQ(s.HomeDishCm, 10);
    // Station B's up step here follows the x10 step as well, giving 260 cm, shown as 2.60 M.
    Click(form1->DishStationB->UpButton());
    EXPECT_EQ(s.DxDishCm, 260);
    EXPECT_EQ(form1->DxDishBox->text(), QStringLiteral("2.60 M"));

    Click(form1->X10Button);
    EXPECT_EQ(s.DishStepTen, 0);
    EXPECT_EQ(BoxColour(form1->HomeDishBox), MainColours::Cream);
    EXPECT_EQ(form1->X10Button->Colour(), MainColours::ButtonFace(form1.get()));
    EXPECT_EQ(BoxColour(form1->DxDishBox), MainColours::MoneyGreen);
}

// The start hour cannot be raised to the end hour, and the end hour cannot be lowered to the start
// hour, so a 5 to 6 window stays as it is. The end hour stops at 24. The horizontal axis of chart
// 5 follows both hours.
TEST_F(MainWindowControlsTest, HourSpinnersKeepTheWindowAndSetTheTimeWindowAxis)
{
    // Reads the whole setup file, or gives an empty array if it cannot be opened, so a missing
    // file still compares equal to a missing file.
    const auto setupFile = [] {
        QFile f(QStringLiteral("Tavrel.DAT"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Snapshot taken before any spinner is clicked, for comparison at the end of the test.
    const QByteArray stored = setupFile();
    AppState& s = App();
    s.StartHour = 5;
    s.EndHour = 6;
    Click(form1->StartHourSpin->UpButton());
    EXPECT_EQ(s.StartHour, 5);
    Click(form1->EndHourSpin->DownButton());
    EXPECT_EQ(s.EndHour, 6);
    EXPECT_EQ(form1->StartHourBox->text(), QStringLiteral("+5 z"));
    EXPECT_EQ(form1->EndHourBox->text(), QStringLiteral("+6 z"));

    // From 23, two up clicks reach only 24, which is the ceiling.
    s.EndHour = 23;
    Click(form1->EndHourSpin->UpButton());
    Click(form1->EndHourSpin->UpButton());
    EXPECT_EQ(s.EndHour, 24);
    EXPECT_EQ(form1->EndHourBox->text(), QStringLiteral("+24 z"));
    QValueAxis* bottom = AxisOf(5, Qt::Horizontal);
    EXPECT_EQ(bottom->min(), 5);
    EXPECT_EQ(bottom->max(), 24);
    // Lowering the start hour widens the window and moves the axis minimum with it.
    Click(form1->StartHourSpin->DownButton());
    EXPECT_EQ(form1->StartHourBox->text(), QStringLiteral("+4 z"));
    EXPECT_EQ(bottom->min(), 4);
    // Nothing is saved until asked.
    EXPECT_EQ(setupFile(), stored);
}

// Saving the hours asks a yes/no confirmation first. "No" leaves the stored start hour at 6, the
// value in the file written by SetUp. "Yes" writes the live value 3 and reports the update.
TEST_F(MainWindowControlsTest, SaveHoursAsksFirst)
{
    App().StartHour = 3;
    // Answers are used in order, one for each box the code asks; this one answers the save
    // question.
    messages.boxes.answers = {MessageBoxes::Answer::No};
    Click(form1->SaveHoursButton);
    ASSERT_EQ(CountShown(SaveHoursQuestion), 1);
    EXPECT_EQ(LastShown()->kind, MessageBoxes::Kind::Confirmation);
    EXPECT_EQ(LastShown()->buttons, MessageBoxes::Buttons::YesNo);
    AppState stored;
    SetupRecord before{};
    {
        QFile f(QStringLiteral("Tavrel.DAT"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The file must hold at least one whole record; a short read fails the test here rather
        // than decoding a partly zeroed record.
        ASSERT_EQ(f.read(reinterpret_cast<char*>(before.data()), qint64(before.size())),
                  qint64(before.size()));
    }
    // The raw record is decoded into a fresh AppState, so only what the file holds is checked, not
    // the live state.
    ApplySetupRecord(before, stored);
    EXPECT_EQ(stored.StartHour, 6);

    messages.boxes.answers = {MessageBoxes::Answer::Yes};
    Click(form1->SaveHoursButton);
    EXPECT_EQ(CountShown(QStringLiteral("The Home Set up Data File has been updated.")), 1);
    SetupRecord after{};
    {
        QFile f(QStringLiteral("Tavrel.DAT"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // This read is not checked for length; the zero-initialised record and the start-hour
        // check below cover a short file.
        f.read(reinterpret_cast<char*>(after.data()), qint64(after.size()));
    }
    ApplySetupRecord(after, stored);
    EXPECT_EQ(stored.StartHour, 3);
}

// For each band button, the test checks both frequency fields, the box text, and the vertical
// range of chart 2. The band-5 row shows that the MHz value (10038) and the box text (10.4 GHz)
// are not derived from each other.
TEST_F(MainWindowControlsTest, BandSelectorSetsFrequencyBoxAndAxis)
{
    struct Case {
        int band;
        // The values are long double and are compared exactly, so they must match the stored
        // constants bit for bit.
        long double ghz, mhz;
        const char* box;
        double width;
    };
    const Case cases[] = {
        {0, 0.432L, 432, "0.432 GHz", 15},
        {5, 10.4L, 10038, "10.4 GHz", 280},
        {9, 122, 122000, "122 GHz", 3500},
        {1, 1.3L, 1296, "1.3 GHz", 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        Click(form1->BandButtons->button(c.band));
        EXPECT_EQ(App().FrequencyGHz, c.ghz);
        EXPECT_EQ(App().FrequencyMHz, c.mhz);
        EXPECT_EQ(form1->FrequencyBox->text(), QString::fromLatin1(c.box));
        EXPECT_EQ(AxisOf(2, Qt::Vertical)->max(), c.width);
        // The selected chart is redrawn for the new band.
        EXPECT_GT(form1->SeriesAt(1, 2)->count(), 0);
    }
}

// Each of the seven chart buttons must show only its own chart and turn only its own button
// yellow. Every series must hold exactly the points that the core SelectChart gives for the same
// state, and each series must be filled with one replace call.
TEST_F(MainWindowControlsTest, ChartButtonShowsItsChartWithThePointsTheCoreReturned)
{
    for (int kind = 1; kind <= 7; ++kind) {
        SCOPED_TRACE(kind);
        // What the core gives for the state the window holds now.
        AppState copy = App();
        const std::optional<SelectChartResult> expected =
            ::SelectChart(copy, kind, form1->ProgressBar1->maximum());
        ASSERT_TRUE(expected.has_value());

        std::map<SeriesRef, int> added, replaced;
        std::vector<QMetaObject::Connection> watch;
        for (const auto& [ref, points] : expected->sweep.points) {
            QXYSeries* series = form1->SeriesAt(ref.chart, ref.series);
            ASSERT_NE(series, nullptr);
            // The ref is captured by value because the structured binding does not live past this
            // loop pass.
            watch.push_back(QObject::connect(series, &QXYSeries::pointAdded,
                                             [&added, r = ref](int) { ++added[r]; }));
            watch.push_back(QObject::connect(series, &QXYSeries::pointsReplaced,
                                             [&replaced, r = ref] { ++replaced[r]; }));
        }
        // The counters take references to the maps, which live only in this loop pass.
        // Disconnecting right after the click keeps later redraws from writing into maps that are
        // gone.
        Click(form1->ChartButtons[kind]);
        for (const auto& c : watch)
            QObject::disconnect(c);

        EXPECT_EQ(App().SweepKind, kind);
        for (int other = 1; other <= 7; ++other) {
            EXPECT_EQ(form1->ChartView(other)->isVisible(), other == kind) << other;
            EXPECT_EQ(form1->ChartButtons[other]->Colour() == MainColours::Yellow, other == kind)
                << other;
        }
        // Panel186 is yellow only for chart kind 5.
        EXPECT_EQ(form1->Panel186->Colour() == MainColours::Yellow, kind == 5);
        for (const auto& [ref, points] : expected->sweep.points) {
            const QList<QPointF> shown = form1->SeriesAt(ref.chart, ref.series)->points();
            // Sizes must match before indexing, so a short series fails here and does not read
            // past its end.
            ASSERT_EQ(shown.size(), qsizetype(points.size())) << ref.chart << "/" << ref.series;
            for (size_t i = 0; i < points.size(); ++i) {
                EXPECT_DOUBLE_EQ(shown[qsizetype(i)].x(), points[i].Hours());
                EXPECT_DOUBLE_EQ(shown[qsizetype(i)].y(), points[i].value);
            }
            // All points of a series go in with one call.
            EXPECT_EQ(added[ref], 0);
            // An empty series is expected to get no replace call at all, not a replace with an
            // empty list.
            EXPECT_EQ(replaced[ref], points.empty() ? 0 : 1);
        }
        for (const auto& [slot, text] : expected->sweep.texts) {
            // Result slots are found by object name through ResultSlotControlName, so a renamed
            // control breaks this lookup.
            const QString name = QString::fromLatin1(ResultSlotControlName(slot));
            auto* label = form1->findChild<QLabel*>(name);
            ASSERT_NE(label, nullptr) << name.toStdString();
            EXPECT_EQ(label->text(), text) << name.toStdString();
        }
        for (const auto& [slot, visible] : expected->sweep.shown) {
            const QString name = QString::fromLatin1(ResultSlotControlName(slot));
            auto* widget = form1->findChild<QWidget*>(name);
            ASSERT_NE(widget, nullptr) << name.toStdString();
            // isHidden is used rather than isVisible, so a slot inside a hidden parent still
            // counts by its own flag.
            EXPECT_EQ(!widget->isHidden(), visible) << name.toStdString();
        }
        // The progress maximum must be what the core asked for, which may differ from the maximum
        // passed in.
        EXPECT_EQ(form1->ProgressBar1->maximum(), expected->sweep.progress.maximum);
    }
}

// Each result slot name must match exactly one widget, and no two slots may share a widget, so
// each slot has its own control.
TEST_F(MainWindowControlsTest, EveryResultSlotHasOneControlOfItsOwn)
{
    QSet<QWidget*> seen;
    for (int i = 0; i < ResultSlotCount; ++i) {
        const QString name = QString::fromLatin1(ResultSlotControlName(static_cast<ResultSlot>(i)));
        SCOPED_TRACE(name.toStdString());
        const QList<QWidget*> found = form1->findChildren<QWidget*>(name);
        // Zero matches means a missing control; two means an ambiguous name that findChild would
        // resolve arbitrarily.
        ASSERT_EQ(found.size(), 1);
        EXPECT_FALSE(seen.contains(found.front()));
        seen.insert(found.front());
    }
}

// Uses chart 2 to check which result boxes are shown and their captions, then what the three
// checkboxes do to the boxes and to series 2 and 3.
TEST_F(MainWindowControlsTest, ResultBoxesShowTheMinimaAndMaxima)
{
    Click(form1->ChartButtons[2]);
    for (const char* name : {"Panel2", "Panel3", "Panel9", "Panel169", "Label4", "Label125"})
        EXPECT_TRUE(form1->findChild<QWidget*>(QString::fromLatin1(name))->isVisible()) << name;
    EXPECT_TRUE(form1->findChild<QLabel*>(QStringLiteral("Label111"))
                    ->text()
                    .startsWith(QStringLiteral("Occurs at ")));
    EXPECT_TRUE(form1->findChild<QLabel*>(QStringLiteral("Label6"))
                    ->text()
                    .startsWith(QStringLiteral("Dec ")));
    EXPECT_TRUE(form1->findChild<QLabel*>(QStringLiteral("Label4"))
                    ->text()
                    .startsWith(QStringLiteral("Minimum received Libration from Dx Station")));
    EXPECT_TRUE(form1->Label146->isVisible());

    // Station A only: the Dx boxes go, and so do the Dx points.
    Click(form1->CheckBox1);
    EXPECT_FALSE(form1->CheckBox3->isChecked());
    EXPECT_EQ(App().StationAOnly, 1);
    EXPECT_EQ(App().ShowStationB, 0);
    for (const char* name : {"Panel3", "Panel169", "Label4", "Label125"})
        EXPECT_FALSE(form1->findChild<QWidget*>(QString::fromLatin1(name))->isVisible()) << name;
    EXPECT_TRUE(form1->findChild<QWidget*>(QStringLiteral("Panel2"))->isVisible());
    // Series 3 of chart 2 holds the Dx points and is emptied; series 2 keeps the home points.
    EXPECT_EQ(form1->SeriesAt(2, 3)->count(), 0);
    EXPECT_GT(form1->SeriesAt(2, 2)->count(), 0);

    Click(form1->CheckBox3);
    EXPECT_FALSE(form1->CheckBox1->isChecked());
    EXPECT_EQ(App().StationAOnly, 0);
    EXPECT_GT(form1->SeriesAt(2, 3)->count(), 0);

    // Switching the horizon test off plots every sample.
    const qsizetype above = form1->SeriesAt(2, 2)->count();
    Click(form1->CheckBox2);
    EXPECT_EQ(App().AboveHorizonOnly, 0);
    EXPECT_GT(form1->SeriesAt(2, 2)->count(), above);
    // Label146 is tied to the horizon test and is hidden once the test is off.
    EXPECT_FALSE(form1->Label146->isVisible());
}

// Setting the date while the seven-day chart is shown updates the stored date, the day labels and
// the axis caption. Reset Date turns the horizon test back on, moves to the reset date, keeps the
// sweep kind and recomputes the chart.
TEST_F(MainWindowControlsTest, DateChangeAndResetDate)
{
    Click(form1->ChartButtons[7]);
    form1->DatePicker->setDate(QDate(2011, 2, 27));
    EXPECT_EQ(App().CalcYear, 2011);
    EXPECT_EQ(App().CalcMonth, 2);
    EXPECT_EQ(App().CalcDay, 27);
    auto label = [&](const char* name) {
        return form1->findChild<QLabel*>(QString::fromLatin1(name))->text();
    };
    EXPECT_EQ(label("Label152"), QStringLiteral("27 / 2 / 2011"));
    // Label157 reads two days after the start day; from the 27th of February in a non-leap year,
    // that rolls into the first of March.
    EXPECT_EQ(label("Label157"), QStringLiteral("1 / 3 / 2011"));
    EXPECT_EQ(AxisOf(7, Qt::Horizontal)->titleText(),
              QStringLiteral("Hours since Start Day 27 / 2 / 2011"));

    // The horizon test is turned off first so the test can show that Reset Date turns it back on.
    Click(form1->CheckBox2); // horizon test off
    ASSERT_FALSE(form1->CheckBox2->isChecked());
    Click(form1->ResetDateButton);
    EXPECT_TRUE(form1->CheckBox2->isChecked());
    EXPECT_EQ(App().AboveHorizonOnly, 1);
    EXPECT_EQ(form1->DatePicker->date(), QDate(2026, 3, 28));
    EXPECT_EQ(App().CalcDay, 28);
    EXPECT_EQ(App().SweepKind, 7);
    // The seven-day chart is computed again for today.
    EXPECT_TRUE(form1->ChartView(7)->isVisible());
    EXPECT_EQ(label("Label152"), QStringLiteral("28 / 3 / 2026"));
    // Label161 reads six days after the start day, rolling into the next month here.
    EXPECT_EQ(label("Label161"), QStringLiteral("3 / 4 / 2026"));
    AppState copy = App();
    const SweepResult expected = SweepSevenDays(copy);
    // The point count is checked against the core's seven-day sweep run on a copy of the state
    // after the reset.
    EXPECT_EQ(form1->SeriesAt(7, 2)->count(), qsizetype(expected.Points(7, 2).size()));
    EXPECT_GT(form1->SeriesAt(7, 2)->count(), 0);

    // A day chart takes the date into its axis caption.
    Click(form1->ChartButtons[3]);
    form1->DatePicker->setDate(QDate(2010, 5, 16));
    EXPECT_EQ(AxisOf(3, Qt::Horizontal)->titleText(), QStringLiteral("UTC Hour 16/5/2010"));
}

// The print dialog is replaced by a hook that points the printer at a PDF file. The test checks
// that one print makes exactly one landscape page, and that a cancelled dialog writes no file.
TEST_F(MainWindowControlsTest, PrintingWritesOneLandscapePage)
{
    const QString pdf = QDir::current().filePath(QStringLiteral("chart.pdf"));
    int dialogs = 0;
    form1->PrintDialogHook = [&](QPrinter& printer) {
        // Counts dialog calls so the test can show that Print opens the dialog exactly once.
        ++dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    Click(form1->PrintSetupButton);
    EXPECT_TRUE(form1->PrintPanel->isVisible());
    EXPECT_TRUE(form1->MonoPrinterButton->isChecked());
    // The print panel opens with the mono printer option chosen and row 1 of the chart list
    // selected.
    EXPECT_EQ(form1->ChartSelectList->currentRow(), 1); // "Signal Width"
    Click(form1->PrintButton);
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(form1->PrintPanel->isVisible());

    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    const QString text = QString::fromLatin1(bytes);
    // The negative lookahead skips the "/Type /Pages" tree node, so only page objects are counted.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))), 1);
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)"))
            .match(text);
    ASSERT_TRUE(box.hasMatch());
    // A MediaBox wider than it is high means landscape.
    EXPECT_GT(box.captured(1).toDouble(), box.captured(2).toDouble());

    // A cancelled dialog prints nothing.
    QFile::remove(pdf);
    form1->PrintDialogHook = [](QPrinter&) { return false; };
    Click(form1->PrintSetupButton);
    Click(form1->PrintButton);
    EXPECT_FALSE(QFile::exists(pdf));
}

// The exit question is placed 400 right and 300 below the window's corner, and "Yes" requests a
// quit once. The About box is placed 350 right and 300 below, with only an OK button.
TEST_F(MainWindowControlsTest, ExitAndAboutAskAtTheirPlaces)
{
    // A known window position makes the expected box positions exact.
    form1->move(100, 60);
    messages.boxes.answers = {MessageBoxes::Answer::No};
    Click(form1->ExitTab);
    ASSERT_NE(LastShown(), nullptr);
    EXPECT_EQ(LastShown()->text, QStringLiteral("Do you wish to exit now ?"));
    EXPECT_EQ(LastShown()->kind, MessageBoxes::Kind::Confirmation);
    EXPECT_EQ(LastShown()->position, QPoint(form1->x() + 400, form1->y() + 300));
    EXPECT_EQ(quitRequests, 0);
    messages.boxes.answers = {MessageBoxes::Answer::Yes};
    Click(form1->ExitTab);
    EXPECT_EQ(quitRequests, 1);

    Click(form1->AboutTab);
    EXPECT_EQ(LastShown()->kind, MessageBoxes::Kind::Information);
    EXPECT_EQ(LastShown()->buttons, MessageBoxes::Buttons::Ok);
    EXPECT_EQ(LastShown()->position, QPoint(form1->x() + 350, form1->y() + 300));
    // The About text separates its lines with carriage returns.
    EXPECT_TRUE(LastShown()->text.contains(QStringLiteral("\rBuild .. 2026.1.10.0\r")));
}

// The switch toggles TargetIsSun and names the current target on its own face.
TEST_F(MainWindowControlsTest, SunMoonSwitchChangesTheLiveTarget)
{
    Click(form1->SunMoonButton);
    EXPECT_EQ(App().TargetIsSun, 1);
    EXPECT_EQ(form1->SunMoonButton->text(), QStringLiteral("Sun"));
    // The timer slot is called directly so the live label updates at once, without waiting for the
    // timer.
    form1->Timer1Timer();
    EXPECT_EQ(form1->LibrationLabel->text(), QStringLiteral("Moon is below Home horizon"));
    Click(form1->SunMoonButton);
    EXPECT_EQ(App().TargetIsSun, 0);
    EXPECT_EQ(form1->SunMoonButton->text(), QStringLiteral("Moon"));
}

TEST_F(MainWindowControlsTest, EphemerisPanelsShowTheCoreTexts)
{
    // Opening tab 5 shows the ephemeris area. Each button then shows only its own panels, placed
    // side by side inside the client area, none cut or overlapping. Every box holds the core's
    // text.
    form1->TabControl1Click(5);
    EXPECT_TRUE(form1->EphemerisDataPanel->isVisible());
    const auto panel = [&](EphemerisPanelId id) { return form1->ResultPanels[size_t(id)]; };
    struct Case {
        const char* button;
        std::vector<EphemerisPanelId> shown;
    };
    const Case cases[] = {
        {"NumericalResultsButton", {EphemerisPanelId::NumericalResults}},
        {"TimeButton", {EphemerisPanelId::Time}},
        {"SunPositionButton", {EphemerisPanelId::Sun}},
        {"MoonButton", {EphemerisPanelId::Moon}},
        {"SelenographicButton", {EphemerisPanelId::SubSolar, EphemerisPanelId::SubEarth}},
        {"MoonIlluminationButton", {EphemerisPanelId::Disc, EphemerisPanelId::Illumination}},
        {"AxisButton", {EphemerisPanelId::Axis}},
        {"TopocentricButton", {EphemerisPanelId::Topocentric}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Click(form1->findChild<QPushButton*>(QString::fromLatin1(c.button)));
        // Every panel is checked, not just the listed ones, so a panel left over from the previous
        // button fails.
        for (size_t p = 0; p < size_t(EphemerisPanelId::Count); ++p) {
            const bool expected =
                std::find(c.shown.begin(), c.shown.end(), EphemerisPanelId(p)) != c.shown.end();
            EXPECT_EQ(form1->ResultPanels[p]->isVisible(), expected) << p;
        }
        // The panels of a page stand side by side on the window, none over
        // another, each saying which instant and observer it shows.
        EXPECT_EQ(panel(c.shown[0])->pos(), QPoint(250, 55));
        for (size_t i = 0; i < c.shown.size(); ++i) {
            const QFrame* a = panel(c.shown[i]);
            EXPECT_TRUE(form1->Client->rect().contains(a->geometry()))
                << a->objectName().toStdString();
            for (size_t j = i + 1; j < c.shown.size(); ++j)
                EXPECT_FALSE(a->geometry().intersects(panel(c.shown[j])->geometry()));
            const auto* context =
                a->findChild<QLabel*>(a->objectName() + QStringLiteral("Context"));
            ASSERT_NE(context, nullptr);
            EXPECT_EQ(context->text(), EphemerisContextText(App()));
            // No caption or context text is cut.
            for (const QLabel* label : a->findChildren<QLabel*>())
                if (!label->text().isEmpty() && label->frameStyle() == QFrame::NoFrame)
                    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                              label->contentsRect().width())
                        << label->text().toStdString();
        }
    }

    // Every box holds the core's text for the present ephemeris.
    const EphemerisPanelSet set = BuildEphemerisPanels(App().Ephemeris);
    for (size_t p = 0; p < set.size(); ++p)
        for (int r = 0; r < set[p].Rows.size(); ++r) {
            const EphemerisRow& row = set[p].Rows[r];
            const QList<QLabel*>& boxes = form1->ResultBoxes[p][r];
            // A line row is checked only in its first box, against LineText.
            if (row.IsLine) {
                EXPECT_EQ(boxes[0]->text(), LineText(row));
                continue;
            }
            ASSERT_EQ(boxes.size(), row.Boxes.size());
            for (int b = 0; b < row.Boxes.size(); ++b)
                EXPECT_EQ(boxes[b]->text(), row.Boxes[b].Text) << p << " " << r << " " << b;
        }

    // Closing hides the data area and every panel, and returns the tab bar to tab 0.
    Click(form1->findChild<QPushButton*>(QStringLiteral("CloseEphemerisButton")));
    EXPECT_FALSE(form1->EphemerisDataPanel->isVisible());
    for (QFrame* p : form1->ResultPanels)
        EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(form1->TabControl1->currentIndex(), 0);
}

// Picking a hint delay closes the hint panel, and leaving the list asks once, as a warning,
// whether to keep the setting. Picking "No change" afterwards asks nothing and leaves the setting
// and the row as they were.
TEST_F(MainWindowControlsTest, HintChoiceAndItsQuestion)
{
    form1->TabControl1->setCurrentIndex(4);
    form1->TabControl1Click(4);
    ASSERT_TRUE(form1->HintPanel->isVisible());
    form1->activateWindow();
    // The question comes when the list loses focus, so the window must be active and the list
    // focused before clicking, or no focus change would happen.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form1.get()));
    form1->HintList->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form1->HintList->hasFocus(); }, 1000));

    messages.boxes.answers = {MessageBoxes::Answer::No};
    // Row 1 maps to HintsSetting 1.
    QListWidgetItem* item = form1->HintList->item(1); // "4 seconds"
    QTest::mouseClick(form1->HintList->viewport(), Qt::LeftButton, {},
                      form1->HintList->visualItemRect(item).center());
    QApplication::processEvents();
    EXPECT_EQ(App().HintsSetting, 1);
    EXPECT_FALSE(form1->HintPanel->isVisible());
    EXPECT_EQ(form1->TabControl1->currentIndex(), 0);
    // Leaving the list asks once whether to keep the setting.
    ASSERT_EQ(CountShown(HintSaveQuestion), 1);
    EXPECT_EQ(LastShown()->kind, MessageBoxes::Kind::Warning);
    EXPECT_EQ(LastShown()->position, QPoint(form1->x() + 350, form1->y() + 300));
    EXPECT_EQ(form1->HintList->currentRow(), 1);

    // "No change" asks nothing.
    form1->TabControl1Click(4);
    form1->HintList->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form1->HintList->hasFocus(); }, 1000));
    // Row 4 is the "No change" entry.
    QListWidgetItem* none = form1->HintList->item(4);
    QTest::mouseClick(form1->HintList->viewport(), Qt::LeftButton, {},
                      form1->HintList->visualItemRect(none).center());
    QApplication::processEvents();
    // The count stays 1, so no second question was shown.
    EXPECT_EQ(CountShown(HintSaveQuestion), 1);
    EXPECT_EQ(App().HintsSetting, 1);
    EXPECT_EQ(App().HintNoChange, 0);
    EXPECT_EQ(form1->HintList->currentRow(), 1);
}

// Tabs 3, 1 and 2 each open another window and disable the main one. Offsets of 100 right and 50
// down are kept where the screen allows; otherwise the window is pulled back inside.
TEST_F(MainWindowControlsTest, UpperTabsOpenTheOtherWindows)
{
    form1->move(120, 80);
    const QRect screen = form1->screen()->availableGeometry();
    form1->TabControl1Click(3); // "Home Data setup"
    EXPECT_TRUE(homeData->isVisible());
    EXPECT_FALSE(form1->isEnabled());
    // 100 right of and 50 below the main window, as far as the screen allows.
    EXPECT_EQ(homeData->y(), 130);
    // From x 120 the window goes to 220, unless that would push its frame past the screen's right
    // edge.
    EXPECT_EQ(homeData->x(), std::min(220, screen.right() + 1 - homeData->frameGeometry().width()));
    EXPECT_TRUE(screen.contains(homeData->frameGeometry()));
    EXPECT_EQ(App().OpenedFromSetup, 1);
    EXPECT_EQ(App().OpenedFromMain, 0);
    homeData->hide();
    // Hiding the home-data window alone does not bring the main window back; ReturnToMain is
    // called for that.
    form1->ReturnToMain();

    form1->TabControl1Click(1); // "Planner Calculator"
    EXPECT_FALSE(form1->isVisible());
    EXPECT_FALSE(form1->isEnabled());
    EXPECT_TRUE(form2->isVisible());
    EXPECT_EQ(App().OpenedFromPlanner, 1);
    EXPECT_EQ(App().OpenedFromMain, 0);
    form2->move(150, 90);
    // The planner is moved before closing, so the test can show that the main window goes back to
    // its own place and not to the planner's.
    form2->close();
    EXPECT_TRUE(form1->isVisible());
    EXPECT_TRUE(form1->isEnabled());
    // Back at its own place, not where the planner was.
    EXPECT_EQ(form1->pos(), QPoint(120, 80));
    EXPECT_EQ(App().OpenedFromMain, 1);
    EXPECT_EQ(form1->TabControl1->currentIndex(), 0);

    form1->TabControl1Click(2); // "DxData Base"
    EXPECT_TRUE(form4->isVisible());
    EXPECT_FALSE(form1->isEnabled());
    EXPECT_EQ(form4->x(), form1->x() + 100);
    // The Dx window's y is clamped against the bottom edge of the screen, as the home-data
    // window's x is against the right edge.
    EXPECT_EQ(form4->y(),
              std::min(form1->y() + 50, screen.bottom() + 1 - form4->frameGeometry().height()));
    EXPECT_TRUE(screen.contains(form4->frameGeometry()));
}

// The help tab opens the help viewer on help/index.html with text loaded, and shows no message
// box.
TEST_F(MainWindowControlsTest, HelpOpensTheContentsPage)
{
    Click(form1->HelpTab);
    HelpViewerDialog* help = form1->HelpViewer();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(
        help->Browser()->source().toLocalFile().endsWith(QStringLiteral("help/index.html")));
    EXPECT_FALSE(help->Browser()->toPlainText().isEmpty());
    EXPECT_TRUE(messages.boxes.shown.empty());
}

// At twice the design size, chart 1's position, its size and the UTC label's font all double.
// Reset Size puts back the exact design size, geometry and font.
TEST_F(MainWindowControlsTest, ContentsScaleWithTheWindowAndResetSizeRestoresIt)
{
    const QRect design = form1->ChartView(1)->geometry();
    const double designFont = form1->UtcLabel->font().pointSizeF();
    form1->resize(2 * TForm1::DesignWidth, 2 * TForm1::DesignHeight);
    QApplication::processEvents();
    const QRect big = form1->ChartView(1)->geometry();
    // Positions are allowed 1 pixel and sizes 2 pixels of slack for integer rounding when scaling.
    EXPECT_NEAR(big.x(), 2 * design.x(), 1);
    EXPECT_NEAR(big.y(), 2 * design.y(), 1);
    EXPECT_NEAR(big.width(), 2 * design.width(), 2);
    EXPECT_NEAR(big.height(), 2 * design.height(), 2);
    EXPECT_NEAR(form1->UtcLabel->font().pointSizeF(), 2 * designFont, 0.01);

    Click(form1->ResetSizeButton);
    QApplication::processEvents();
    EXPECT_EQ(form1->size(), QSize(TForm1::DesignWidth, TForm1::DesignHeight));
    // After the reset the geometry must be exact, so rounding must not build up across the two
    // resizes.
    EXPECT_EQ(form1->ChartView(1)->geometry(), design);
    EXPECT_NEAR(form1->UtcLabel->font().pointSizeF(), designFont, 0.01);
}

} // namespace
