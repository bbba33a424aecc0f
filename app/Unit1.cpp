// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit1.h"

#include <QApplication>
#include <QButtonGroup>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>

#include "AppState.h"
#include "BandTable.h"
#include "ChartSet.h"
#include "ClickablePanelWidget.h"
#include "Clock.h"
#include "FramePlacementWindow.h"
#include "HelpFile.h"
#include "HelpViewerDialog.h"
#include "HintTimingWidget.h"
#include "LiveClock.h"
#include "MainPaletteView.h"
#include "MessageBoxes.h"
#include "NowPanelView.h"
#include "Recalculate.h"
#include "ScaledLayoutWidget.h"
#include "SettingsFile.h"
#include "SetupFile.h"
#include "SpinButtonWidget.h"
#include "TrackingView.h"
#include "VersionInfo.h"

// Builds the window in a fixed order: the scaled client area, then every control at design
// coordinates, then the design capture, the start states, the timer and hooks, the signal
// connections, SetUp, and finally the clock.
TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Libration"));

    Client = new ScaledLayout(QSize(DesignWidth, DesignHeight), this);
    Client->setObjectName(QStringLiteral("Client"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Client);
    Client->resize(DesignWidth, DesignHeight);
    resize(DesignWidth, DesignHeight);

    CreateControls();
    // The tracking switch and the Now panel are placed on Client before CaptureDesign, so they are
    // part of the design that CaptureDesign records.
    Tracking = new TrackingView(App(), Client);
    // Under the home station's box, beside the X 10 button.
    Tracking->setGeometry(336, 106, 222, 22);
    NowPanel = new NowPanelView(Client, QRect(672, 174, 331, 70));
    Client->CaptureDesign();

    // The states the window is designed with.
    CheckBox2->setChecked(true);
    CheckBox3->setChecked(true);
    MonoPrinterButton->setChecked(true);
    ApplyDishColours();
    // Chart kinds run 1..7; index 0 of ChartButtons is unused.
    for (int kind = 1; kind <= 7; ++kind)
        ChartButtons[kind]->SetColour(MainColours::ButtonFace(this));
    Panel186->SetColour(MainColours::ButtonFace(this));
    Label146->hide();

    hints_ = new HintTimingFilter(this);
    // The live display ticks once every 1000 ms, but the timer is only started after SetUp, so the
    // first tick sees a loaded set-up.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    // Returns true only when the user accepts the dialog; PrintButtonClick prints nothing
    // otherwise.
    PrintDialogHook = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
    QuitHook = [] { QCoreApplication::quit(); };

    // Timer1 and every control must exist before this, since each connect names them as senders.
    ConnectControls();
    SetUp();
    Timer1->start();
}

// FormDestroy is guarded by destroyed_, so the settings are written at most once, even if it is
// also called elsewhere.
TForm1::~TForm1()
{
    FormDestroy();
}

void TForm1::ConnectControls()
{
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(SunMoonButton, &QPushButton::clicked, this, &TForm1::SunMoonClick);
    connect(BandButtons, &QButtonGroup::idClicked, this, &TForm1::RadioGroup1Click);
    connect(DishStationA, &SpinButton::upClicked, this, &TForm1::DishStationAUpClick);
    connect(DishStationA, &SpinButton::downClicked, this, &TForm1::DishStationADownClick);
    connect(DishStationB, &SpinButton::upClicked, this, &TForm1::DishStationBUpClick);
    connect(DishStationB, &SpinButton::downClicked, this, &TForm1::DishStationBDownClick);
    connect(X10Button, &ClickablePanel::clicked, this, &TForm1::X10ButtonClick);
    connect(DatePicker, &QDateEdit::dateChanged, this, &TForm1::DatePickerChange);
    connect(ResetDateButton, &QPushButton::clicked, this, &TForm1::ResetDateButtonClick);
    connect(StartHourSpin, &SpinButton::upClicked, this, &TForm1::StartHourUpClick);
    connect(StartHourSpin, &SpinButton::downClicked, this, &TForm1::StartHourDownClick);
    connect(EndHourSpin, &SpinButton::upClicked, this, &TForm1::EndHourUpClick);
    connect(EndHourSpin, &SpinButton::downClicked, this, &TForm1::EndHourDownClick);
    connect(SaveHoursButton, &QPushButton::clicked, this, &TForm1::SaveHoursButtonClick);
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::toggled, this, &TForm1::CheckBox2Click);
    connect(CheckBox3, &QCheckBox::toggled, this, &TForm1::CheckBox3Click);
    connect(ChartButtons[1], &ClickablePanel::clicked, this, &TForm1::Panel27Click);
    connect(ChartButtons[2], &ClickablePanel::clicked, this, &TForm1::Panel167Click);
    connect(ChartButtons[3], &ClickablePanel::clicked, this, &TForm1::Panel168Click);
    connect(ChartButtons[4], &ClickablePanel::clicked, this, &TForm1::Panel172Click);
    connect(ChartButtons[5], &ClickablePanel::clicked, this, &TForm1::Panel171Click);
    connect(ChartButtons[6], &ClickablePanel::clicked, this, &TForm1::Panel170Click);
    connect(ChartButtons[7], &ClickablePanel::clicked, this, &TForm1::Panel193Click);
    connect(SaveDataButton, &QPushButton::clicked, this, &TForm1::SaveDataButtonClick);
    connect(TabControl1, &QTabBar::tabBarClicked, this, &TForm1::TabControl1Click);
    connect(HelpTab, &QPushButton::clicked, this, &TForm1::HelpTabClick);
    connect(AboutTab, &QPushButton::clicked, this, &TForm1::AboutTabClick);
    connect(ExitTab, &QPushButton::clicked, this, &TForm1::ExitTabClick);
    // Both a click and an activation report the row index, so HintListClick works from the row
    // number alone.
    connect(HintList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { HintListClick(HintList->row(item)); });
    connect(HintList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { HintListClick(HintList->row(item)); });
    // The filter handles the list's focus loss and background clicks on the two panels; see
    // eventFilter.
    HintList->installEventFilter(this);
    HintPanel->installEventFilter(this);
    PrintPanel->installEventFilter(this);
    connect(PrintSetupButton, &QPushButton::clicked, this, &TForm1::PrintSetupButtonClick);
    connect(MonoPrinterButton, &QRadioButton::clicked, this, &TForm1::MonoPrinterClick);
    connect(ColourPrinterButton, &QRadioButton::clicked, this, &TForm1::ColourPrinterClick);
    connect(PrintButton, &QPushButton::clicked, this, &TForm1::PrintButtonClick);
    connect(ResetSizeButton, &QPushButton::clicked, this, &TForm1::ResetSizeButtonClick);
}

// ---- Start, show, close ----------------------------------------------------

void TForm1::SetUp()
{
    AppState& s = App();
    // Every data file is looked for in the current directory at the moment it
    // is used, and file dialogs start there, so nothing is fixed here.
    const WindowGeometry design{x(), y(), width(), height()};
    // The window's current geometry is passed in as design; whatever ReadSettingsFile returns is
    // what is applied below.
    const WindowGeometry g = ReadSettingsFile(design);
    // Positions are frame positions, as the settings file stores them.
    resize(g.Width, g.Height);
    // PlaceFrame sets the frame's corner, matching what CurrentGeometry stores on the way out.
    PlaceFrame(this, QPoint(g.Left, g.Top));
    s.MainWindowTop = y();
    s.MainWindowLeft = x();

    ReadVersionInfo(s, QStringLiteral("Tavrel.exe"));
    setWindowTitle(MainWindowTitle(s.VersionInfo[FileVersionIndex]));
    s.ProgramFileDate = FileDateStamp(QCoreApplication::applicationFilePath());

    // Start values: both elevation limits at 90, dishes of 300 cm (home) and 250 cm (Dx), and
    // single-step dish changes.
    s.PlannerMaxDxElevation = 90.0L;
    s.PlannerMaxHomeElevation = 90.0L;
    s.HomeDishCm = 300;
    s.DxDishCm = 250;
    s.DishStepTen = 0;

    // Today's date comes first so that everything computed during start-up,
    // the set-up file's refresh and the band's chart included, is for today.
    ResetCalcDateToToday(s);
    SetDatePickerSilently(s.CalcYear, s.CalcMonth, s.CalcDay);

    // Only the first SetUp loads the set-up file. show() runs showEvent and so FormShow, which
    // already recalculates once before the Recalculate below.
    if (s.SetupLoaded == 0) {
        LoadSetupAtStart(s, true);
        s.SetupLoaded = 1;
        // The row is selected without signals, then HintListClick applies the stored timing itself
        // and closes the hint panel.
        SelectHintItem(s.HintsSetting);
        HintListClick(s.HintsSetting);
        ShowStationSummary();
        show();
        Recalculate();
    }

    s.TargetIsSun = 0;
    SunMoonButton->setText(SunMoonText(s));
    // ShowStationB is kept as the complement of StationAOnly, as in the check box handlers.
    s.StationAOnly = 0;
    s.ShowStationB = 1;
    s.AboveHorizonOnly = 1;
    WriteHourBoxes();

    s.PlannerDecimals = 2;
    s.OpenedFromMain = 1;
    s.OpenedFromPlanner = 0;
    s.OpenedFromSetup = 0;
    // Kept in step with the radio button checked in the constructor.
    s.MonoPrint = 1;
    MonoPrinterButton->setChecked(true);
    s.HintNoChange = 0;
    s.StationPicked = 0;
    s.SweepKind = 1;

    // A negative index means no band matches the frequency; the band controls are then left
    // untouched.
    const int band = BandIndexForFrequency(s.FrequencyGHz);
    if (band >= 0) {
        SelectBandSilently(band);
        // RadioGroup1Click clears the charts and reruns the sweep itself, so with a matched band
        // the sweep and recalculation below run a second time.
        RadioGroup1Click(band);
    }

    RunSelectedSweep();
    Recalculate();
}

// Runs on every show, including the one inside SetUp; the position is recorded before
// recalculating.
void TForm1::FormShow()
{
    App().MainWindowTop = y();
    App().MainWindowLeft = x();
    Recalculate();
}

// Settings are written with a visible warning on failure; FormDestroy writes them again at
// destruction, reporting a failure only through qWarning.
void TForm1::FormClose()
{
    WriteSettings();
    App().MainWindowTop = y();
    App().MainWindowLeft = x();
}

void TForm1::FormDestroy()
{
    // A second call returns at once, so the destructor and any earlier call never write twice.
    if (destroyed_)
        return;
    destroyed_ = true;
    QString error;
    if (!WriteSettingsFile(CurrentGeometry(), &error))
        qWarning("TavrelS.ini could not be written: %s", qPrintable(error));
}

// Mixes two coordinate systems on purpose: the frame's outer corner for position and the widget's
// own size, because SetUp restores them that way.
WindowGeometry TForm1::CurrentGeometry() const
{
    // The frame's corner as the window system reports it; the size is the
    // client area's, as it is restored.
    const QPoint corner = FramePosition(this);
    return {corner.x(), corner.y(), width(), height()};
}

void TForm1::WriteSettings()
{
    QString error;
    if (!WriteSettingsFile(CurrentGeometry(), &error))
        Messages().Show(MessageBoxes::Kind::Warning, MessageBoxes::Buttons::Ok, QString(),
                        QStringLiteral("The window position could not be saved in "
                                       "\"TavrelS.ini\".\r\r") +
                            error,
                        MessagePosition(350, 300));
}

void TForm1::showEvent(QShowEvent* event)
{
    // The base handler runs first, so FormShow reads the position of a window that is already
    // shown.
    QWidget::showEvent(event);
    FormShow();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The close is always accepted; only the settings write can fail, and that only warns.
    FormClose();
    event->accept();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // Chart resizes are not consumed: after the overlays are laid out, the event still falls
    // through to the base filter.
    if (event->type() == QEvent::Resize) {
        for (int kind : {2, 4, 5})
            if (watched == Charts[kind])
                LayoutChartOverlays(kind);
    }
    // Focus loss is also passed on. Only the panel presses below are consumed by returning true.
    if (watched == HintList && event->type() == QEvent::FocusOut) {
        HintListExit();
    } else if ((watched == HintPanel || watched == PrintPanel) &&
               event->type() == QEvent::MouseButtonPress) {
        // A click on the panel's background puts it away.
        static_cast<QWidget*>(watched)->hide();
        // The hint panel is opened from tab 4, so closing it puts the tab row back on its first
        // tab.
        if (watched == HintPanel)
            TabControl1->setCurrentIndex(0);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Refresh ----------------------------------------------------------------

void TForm1::Recalculate()
{
    AppState& s = App();
    // The core computes all texts from AppState; this method only writes them into the controls.
    const RecalculateTexts t = ::Recalculate(s);
    s.MainWindowTop = y();
    s.MainWindowLeft = x();
    HomeDishBox->setText(t.HomeDish);
    DxDishBox->setText(t.DxDish);
    HomeBeamwidthBox->setText(t.HomeBeamwidth);
    DxBeamwidthBox->setText(t.DxBeamwidth);
    LivePanel->setTitle(t.LivePanelCaption);
    HomeStationBox->setTitle(t.HomeStationTitle);
    DxStationBox->setTitle(t.DxStationTitle);
    HomeLongitudeBox->setText(t.Summary.HomeLongitude);
    HomeLatitudeBox->setText(t.Summary.HomeLatitude);
    DxLongitudeBox->setText(t.Summary.DxLongitude);
    DxLatitudeBox->setText(t.Summary.DxLatitude);
    // An empty Frequency leaves the box showing its previous text.
    if (t.Summary.Frequency)
        FrequencyBox->setText(*t.Summary.Frequency);
    WriteEphemerisPanels();
    MoonDiameterBox->setText(t.MoonDiameter);
    BeamwidthRatioBox->setText(t.BeamwidthRatio);
    CorrectionFactorBox->setText(t.CorrectionFactor);
}

void TForm1::ShowStationSummary()
{
    const StationSummaryTexts t = ::ShowStationSummary(App());
    HomeLongitudeBox->setText(t.HomeLongitude);
    HomeLatitudeBox->setText(t.HomeLatitude);
    DxLongitudeBox->setText(t.DxLongitude);
    DxLatitudeBox->setText(t.DxLatitude);
    if (t.Frequency)
        FrequencyBox->setText(*t.Frequency);
}

int TForm1::ProgressMaximum() const
{
    // The core receives the bar's maximum so its progress steps fit the bar.
    return ProgressBar1->maximum();
}

void TForm1::SelectChart(int kind)
{
    // No result means the core made no change, so the charts and figures are left as they are.
    const std::optional<SelectChartResult> r = ::SelectChart(App(), kind, ProgressMaximum());
    if (!r)
        return;
    ApplySelection(r->selection);
    ApplySweepResult(r->sweep);
    Recalculate();
}

void TForm1::RunSelectedSweep()
{
    // Same pattern as SelectChart, but for the kind already stored in AppState.
    const std::optional<SelectChartResult> r = ::RunSelectedSweep(App(), ProgressMaximum());
    if (!r)
        return;
    ApplySelection(r->selection);
    ApplySweepResult(r->sweep);
    Recalculate();
}

void TForm1::SelectFirstTab()
{
    TabControl1->setCurrentIndex(0);
}

void TForm1::EnableLiveClock()
{
    // The check matters because starting an active QTimer restarts it and would shift the
    // one-second tick.
    if (!Timer1->isActive())
        Timer1->start();
}

void TForm1::ReturnToMain()
{
    // Enabling comes first because another window may have disabled this one while it was open.
    setEnabled(true);
    show();
    raise();
    activateWindow();
    SelectFirstTab();
    EnableLiveClock();
}

void TForm1::ShowStationTitles(const QString& homeTitle, const QString& dxTitle)
{
    HomeStationBox->setTitle(homeTitle);
    DxStationBox->setTitle(dxTitle);
}

void TForm1::ShowHandedBackState()
{
    AppState& s = App();
    // Another window may have changed the date or put the Dx station in or
    // out of use: the controls show the state as it now is.
    AlignStationChoice(s);
    {
        // The blockers keep CheckBox1Click and CheckBox3Click from running, which would rerun the
        // sweep and rewrite StationAOnly before the full refresh below.
        const QSignalBlocker block1(CheckBox1);
        const QSignalBlocker block3(CheckBox3);
        CheckBox1->setChecked(s.StationAOnly == 1);
        CheckBox3->setChecked(s.StationAOnly == 0);
    }
    // An impossible date, such as month 0, leaves the picker on its previous date instead of
    // clearing it.
    if (QDate(s.CalcYear, s.CalcMonth, s.CalcDay).isValid())
        SetDatePickerSilently(s.CalcYear, s.CalcMonth, s.CalcDay);
    ShowStationSummary();
    RunSelectedSweep();
    WriteDateAxisCaption();
    Recalculate();
    SelectFirstTab();
}

void TForm1::WriteDateAxisCaption()
{
    const AppState& s = App();
    // ChartView can return null for an unknown kind; a chart without a horizontal axis is also
    // skipped.
    if (QChartView* view = ChartView(s.SweepKind)) {
        const QList<QAbstractAxis*> axes = view->chart()->axes(Qt::Horizontal);
        if (!axes.isEmpty())
            axes.first()->setTitleText(
                DateAxisCaption(s.SweepKind, s.CalcYear, s.CalcMonth, s.CalcDay));
    }
}

// ---- Live clock -------------------------------------------------------------

void TForm1::Timer1Timer()
{
    // LiveTick computes every live line from AppState; the Now panel refreshes from the same state
    // on the same tick.
    const LiveDisplayTexts t = LiveTick(App());
    UtcLabel->setText(t.UtcLine);
    RightAscensionLabel->setText(t.RightAscension);
    DeclinationLabel->setText(t.Declination);
    AzimuthLabel->setText(t.Azimuth);
    HourAngleLabel->setText(t.HourAngle);
    ElevationLabel->setText(t.Elevation);
    LibrationLabel->setText(t.LibrationLine);
    LocalLabel->setText(t.LocalLine);
    NowPanel->Refresh(App());
}

void TForm1::SunMoonClick()
{
    // ToggleSunMoon flips the target in AppState and returns the button's new caption.
    SunMoonButton->setText(ToggleSunMoon(App()));
}

// ---- Band, dishes, date, hours ----------------------------------------------

void TForm1::SelectBandSilently(int index)
{
    // An index with no button in the group changes nothing; otherwise the group's signals are
    // blocked while the button is checked.
    if (QAbstractButton* b = BandButtons->button(index)) {
        const QSignalBlocker block(BandButtons);
        b->setChecked(true);
    }
}

void TForm1::RadioGroup1Click(int index)
{
    // If ApplyBand rejects the index, nothing is cleared or rerun.
    if (!ApplyBand(App(), index))
        return;
    // Keeps the buttons in step when this is called from code rather than by a click, as SetUp
    // does.
    SelectBandSilently(index);
    if (const std::optional<QString> text = ::ShowStationSummary(App()).Frequency)
        FrequencyBox->setText(*text);
    ClearCharts();
    RunSelectedSweep();
    Recalculate();
}

void TForm1::ApplyDishColours()
{
    const DishColours c = DishColoursFor(App());
    // Only the Window role is changed, so each box keeps its other palette colours.
    for (auto [box, colour] : {std::pair{HomeDishBox, c.Home}, std::pair{DxDishBox, c.Dx}}) {
        QPalette p = box->palette();
        p.setColor(QPalette::Window, MainColours::ToColour(colour, this));
        box->setPalette(p);
    }
    X10Button->SetColour(MainColours::ToColour(c.Switch, this));
}

void TForm1::DishStationAUpClick()
{
    // StepDish changes the referenced size in place, by a step that depends on the X10 state in
    // AppState.
    StepDish(App().HomeDishCm, true, App());
    Recalculate();
}

void TForm1::DishStationADownClick()
{
    StepDish(App().HomeDishCm, false, App());
    Recalculate();
}

void TForm1::DishStationBUpClick()
{
    StepDish(App().DxDishCm, true, App());
    Recalculate();
}

void TForm1::DishStationBDownClick()
{
    StepDish(App().DxDishCm, false, App());
    Recalculate();
}

void TForm1::X10ButtonClick()
{
    // Switching the step size also recolours the switch and both dish boxes, so the user can see
    // which step is active.
    ToggleDishStepTen(App());
    ApplyDishColours();
    Recalculate();
}

void TForm1::SetDatePickerSilently(int year, int month, int day)
{
    // The blocker keeps DatePickerChange from running when the date is set from code.
    const QSignalBlocker block(DatePicker);
    DatePicker->setDate(QDate(year, month, day));
}

void TForm1::DatePickerChange()
{
    AppState& s = App();
    const QDate d = DatePicker->date();
    // Every chart button and Panel186 go back to the button face colour when the date changes.
    SetCalcDate(s, d.year(), d.month(), d.day());
    for (int kind = 1; kind <= 7; ++kind)
        ChartButtons[kind]->SetColour(MainColours::ButtonFace(this));
    Panel186->SetColour(MainColours::ButtonFace(this));
    WriteDateAxisCaption();
    RunSelectedSweep();
}

void TForm1::ResetDateButtonClick()
{
    // Checking the box runs its own handler when it was unchecked.
    CheckBox2->setChecked(true);
    AppState& s = App();
    ResetCalcDateToToday(s);
    SetDatePickerSilently(s.CalcYear, s.CalcMonth, s.CalcDay);
    ClearCharts();
    RunSelectedSweep();
    Recalculate();
}

void TForm1::WriteHourBoxes()
{
    StartHourBox->setText(HourBoxText(App().StartHour));
    EndHourBox->setText(HourBoxText(App().EndHour));
    // The axis always runs from low to high. For example, start 22 and end 6 give a range of
    // 6..22. Equal hours leave the axis as it was.
    const int low = std::min(App().StartHour, App().EndHour);
    const int high = std::max(App().StartHour, App().EndHour);
    if (low < high) {
        // Charts[5] is the chart whose horizontal axis follows the hour boxes.
        const QList<QAbstractAxis*> axes = Charts[5]->chart()->axes(Qt::Horizontal);
        if (!axes.isEmpty())
            axes.first()->setRange(low, high);
    }
}

void TForm1::StartHourUpClick()
{
    StartHourUp(App());
    WriteHourBoxes();
}

void TForm1::StartHourDownClick()
{
    StartHourDown(App());
    WriteHourBoxes();
}

void TForm1::EndHourUpClick()
{
    EndHourUp(App());
    WriteHourBoxes();
}

void TForm1::EndHourDownClick()
{
    EndHourDown(App());
    WriteHourBoxes();
}

void TForm1::SaveHoursButtonClick()
{
    // QPoint(-1, -1) is passed instead of a window-relative position. Only a Yes answer saves the
    // set-up.
    if (Messages().Show(MessageBoxes::Kind::Confirmation, MessageBoxes::Buttons::YesNo, QString(),
                        SaveHoursQuestion, QPoint(-1, -1)) != MessageBoxes::Answer::Yes)
        return;
    // The summary is refreshed only when the save succeeds.
    if (SaveSetup(App()))
        ShowStationSummary();
}

// ---- Stations, horizon, charts ----------------------------------------------

void TForm1::CheckBox1Click()
{
    {
        // Boxes 1 and 3 are always opposite. The blocker stops CheckBox3Click from running in
        // turn. For example, checking box 1 unchecks box 3, giving StationAOnly 1 and ShowStationB
        // 0.
        const QSignalBlocker block(CheckBox3);
        CheckBox3->setChecked(!CheckBox1->isChecked());
    }
    App().StationAOnly = CheckBox1->isChecked() ? 1 : 0;
    App().ShowStationB = 1 - App().StationAOnly;
    RunSelectedSweep();
}

void TForm1::CheckBox3Click()
{
    {
        // Mirror of CheckBox1Click, blocking box 1 instead.
        const QSignalBlocker block(CheckBox1);
        CheckBox1->setChecked(!CheckBox3->isChecked());
    }
    App().StationAOnly = CheckBox1->isChecked() ? 1 : 0;
    App().ShowStationB = 1 - App().StationAOnly;
    RunSelectedSweep();
}

void TForm1::CheckBox2Click()
{
    // Rerunning the sweep applies the horizon filter to the shown chart.
    App().AboveHorizonOnly = CheckBox2->isChecked() ? 1 : 0;
    RunSelectedSweep();
    Label146->hide();
}

void TForm1::Panel27Click()
{
    // Each of the seven chart buttons selects its kind, 1 through 7, in the order of ChartButtons.
    SelectChart(1);
}

void TForm1::Panel167Click()
{
    SelectChart(2);
}

void TForm1::Panel168Click()
{
    SelectChart(3);
}

void TForm1::Panel172Click()
{
    SelectChart(4);
}

void TForm1::Panel171Click()
{
    SelectChart(5);
}

void TForm1::Panel170Click()
{
    SelectChart(6);
}

void TForm1::Panel193Click()
{
    SelectChart(7);
}

void TForm1::SaveDataButtonClick()
{
    // Saves at once, with no confirmation, unlike SaveHoursButtonClick.
    if (SaveSetup(App()))
        ShowStationSummary();
}

// ---- Tabs ---------------------------------------------------------------------

void TForm1::TabControl1Click(int index)
{
    // Raised first, so the Planner tab's hide and the Ephemeris tab's show both act on the top
    // panel; tab 0 only does this.
    EphemerisDataPanel->raise();
    switch (index) {
    // The coordinator shows the other windows, places them and disables or
    // hides this one meanwhile.
    case 1: // "Planner Calculator"
        EphemerisDataPanel->hide();
        Q_EMIT PlannerRequested();
        break;
    case 2: // "DxData Base"
        Q_EMIT DatabaseRequested();
        break;
    case 3: // "Home Data setup"
        Q_EMIT SetupRequested();
        break;
    case 4: // "Hint setup"
        HintPanel->show();
        HintPanel->raise();
        break;
    case 5: // "Ephemeris Data"
        EphemerisDataPanel->show();
        EphemerisDataPanel->raise();
        break;
    // tabBarClicked gives -1 for a click outside any tab, which lands here.
    default:
        break;
    }
}

void TForm1::HelpTabClick()
{
    const QString path = FindHelpFile();
    // The viewer is created once and kept as a child of this window; the Window flag gives it its
    // own top-level frame.
    if (!help_) {
        help_ = new HelpViewerDialog(this);
        help_->setWindowFlag(Qt::Window);
    }
    // When no help file is found or it cannot be opened, the viewer is not shown, though it stays
    // created.
    if (path.isEmpty() || !help_->OpenContents(path)) {
        Messages().Show(MessageBoxes::Kind::Warning, MessageBoxes::Buttons::Ok, QString(),
                        QStringLiteral("The help file \"help/index.html\" was not found beside "
                                       "the program."),
                        MessagePosition(350, 300));
        return;
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void TForm1::AboutTabClick()
{
    Messages().Show(MessageBoxes::Kind::Information, MessageBoxes::Buttons::Ok,
                    QStringLiteral("About Tavrel"), AboutText(App()), MessagePosition(350, 300));
}

void TForm1::ExitTabClick()
{
    // QuitHook runs only on Yes; tests replace it, so no application quit is needed there.
    if (Messages().Show(MessageBoxes::Kind::Confirmation, MessageBoxes::Buttons::YesNo, QString(),
                        ExitQuestion, MessagePosition(400, 300)) == MessageBoxes::Answer::Yes)
        QuitHook();
}

QPoint TForm1::MessagePosition(int dx, int dy) const
{
    // The offset is from the window's position. For example, a window at (100, 50) with (350, 300)
    // gives (450, 350).
    return QPoint(x() + dx, y() + dy);
}

// ---- Hints ----------------------------------------------------------------------

void TForm1::SelectHintItem(int item)
{
    const QSignalBlocker block(HintList);
    // Any out-of-range item, such as -1 or count(), clears the selection; the blocker keeps the
    // click handlers from running.
    HintList->setCurrentRow(item >= 0 && item < HintList->count() ? item : -1);
}

void TForm1::HintListClick(int item)
{
    // ChooseHintItem turns the row into a timing, and the filter applies it to the window's hints.
    const HintTiming timing = ChooseHintItem(App(), item);
    hints_->Apply(timing);
    HintPanel->hide();
    TabControl1->setCurrentIndex(0);
}

void TForm1::HintListExit()
{
    // The flag is static, so it is shared by every instance. It makes a nested call, such as a
    // second focus loss while the question is open, return at once.
    static bool asking = false;
    if (asking)
        return;
    asking = true;
    AppState& s = App();
    HintPanel->hide();
    SelectHintItem(s.HintsSetting);
    // Short-circuit order: no question when HintNoChange is 1, and SaveSetup runs only after a
    // Yes.
    if (s.HintNoChange != 1 &&
        Messages().Show(MessageBoxes::Kind::Warning, MessageBoxes::Buttons::YesNo, QString(),
                        HintSaveQuestion, MessagePosition(350, 300)) == MessageBoxes::Answer::Yes &&
        SaveSetup(s))
        ShowStationSummary();
    // Cleared on every exit, so the next visit asks again unless something sets it anew.
    s.HintNoChange = 0;
    TabControl1->setCurrentIndex(0);
    Recalculate();
    asking = false;
}

// ---- Printing and size ------------------------------------------------------

void TForm1::PrintSetupButtonClick()
{
    PrintPanel->show();
    PrintPanel->raise();
}

void TForm1::MonoPrinterClick()
{
    // Read by PrintChart to choose monochrome output.
    App().MonoPrint = 1;
}

void TForm1::ColourPrinterClick()
{
    App().MonoPrint = 0;
}

void TForm1::PrintButtonClick()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    const int row = ChartSelectList->currentRow();
    // Rows are 0-based and charts 1-based. With no row selected, chart 2 is printed.
    const int chart = row >= 0 ? row + 1 : 2;
    // Nothing prints when the hook is empty or the dialog is cancelled; the warning appears only
    // when the dialog was accepted and PrintChart failed.
    if (PrintDialogHook && PrintDialogHook(printer) && !PrintChart(printer, chart))
        Messages().Show(MessageBoxes::Kind::Warning, MessageBoxes::Buttons::Ok, QString(),
                        QStringLiteral("The chart could not be printed."),
                        MessagePosition(350, 300));
    // The print panel closes whatever the outcome.
    PrintPanel->hide();
}

void TForm1::ResetSizeButtonClick()
{
    // Only the size is reset; the window keeps its position.
    resize(DesignWidth, DesignHeight);
}
