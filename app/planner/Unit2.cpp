// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit2.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QWindow>

#include "AppState.h"
#include "AtomicFile.h"
#include "BestTimesView.h"
#include "ClickablePanelWidget.h"
#include "Clock.h"
#include "FramePlacementWindow.h"
#include "GridTableView.h"
#include "MainControls.h"
#include "MessageBoxes.h"
#include "PlannerControls.h"
#include "PlannerCsv.h"
#include "PlannerSheet.h"
#include "PlannerTableView.h"
#include "PlannerWindowExport.h"
#include "PlannerWindows.h"
#include "SetupFile.h"
#include "SpinButtonWidget.h"
#include "StationDatabase.h"

namespace
{

// The planner's outer size in pixels; the constructor uses it as the client size, and PlaceWindow
// later subtracts the window frame so that the frame is included.
constexpr int WindowWidth = 1024;
constexpr int WindowHeight = 768;

// Builds a sunken, centred label that paints its own background; the object name is set to the
// member name it is stored in, and the parent owns the label.
QLabel* MakePanel(QWidget* parent, const char* name, const QRect& geometry,
                  const QString& text = QString())
{
    auto* panel = new QLabel(text, parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    panel->setAutoFillBackground(true);
    panel->setGeometry(geometry);
    return panel;
}

// Runs a modal save dialog and returns the first chosen file, or an empty string on cancel or when
// nothing was chosen, which WriteExport takes as nothing to do. QFileDialog adds the default
// suffix only when the typed name has none, so "plan" becomes "plan.csv".
QString AskSaveFile(QWidget* parent, const QString& title, const QString& directory,
                    const QString& filter, const QString& suffix)
{
    QFileDialog dialog(parent, title, directory, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// A plain caption label with no object name; its pointer is not kept, so only its text and place
// matter.
QLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& geometry,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(alignment);
    label->setGeometry(geometry);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

// The small up/down control beside a value panel; the window connects its upClicked and
// downClicked signals to one handler each.
SpinButton* MakeSpin(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* spin = new SpinButton(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setGeometry(geometry);
    return spin;
}

// A limit box: the caption panel holding the value panel and its spinner.
ClickablePanel* MakeLimitPanel(QWidget* parent, const char* name, const QString& caption,
                               const QPoint& at)
{
    auto* panel = new ClickablePanel(caption, parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    panel->setWordWrap(false);
    // Every limit box has the same 150 × 50 size, so a minimum box and a maximum box made at the
    // same point cover each other exactly.
    panel->setGeometry(QRect(at, QSize(150, 50)));
    return panel;
}

QDateEdit* MakeDatePicker(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(QString::fromLatin1(name));
    // The pickers hold dates only; the time of day is not part of a planner run's date range.
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    // The years the ephemeris is meant for, as in the main window.
    picker->setDateRange(QDate(1900, 1, 1), QDate(2100, 12, 31));
    picker->setGeometry(geometry);
    return picker;
}

QDate Today()
{
    // Today's date comes from the program's own local clock, decoded into year, month and day
    // fields.
    const DecodedDateTime now = DecodeDateTime(LocalNow());
    return QDate(now.Year, now.Month, now.Day);
}

// The main window, the database and the set-up window count as the
// program's own windows (the secondary ones are dialog-type windows, kept
// above the main window); message boxes, file and print dialogs, calendar
// pop-ups and other programs do not.
bool IsOwnWindow(QWindow* window)
{
    // Looks for the top-level widget that owns the native window. Calendar pop-ups have the Popup
    // window type and message boxes, file and print dialogs are QDialog subclasses, so all of them
    // fail the test; a window that no top-level widget owns falls through to false.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window)
            return (widget->windowType() == Qt::Window || widget->windowType() == Qt::Dialog) &&
                   !qobject_cast<QDialog*>(widget);
    return false;
}

} // namespace

// Qt::Window makes the planner a top-level window even when it is given a parent.
TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Dravik Libration Planner"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    // The controls must exist before they are connected, and the table needs its headers before
    // ShowTable fills the grid and the window list from it.
    CreateControls();
    ConnectControls();
    SetPlannerHeaders(App(), table_);
    ShowTable();
    resize(WindowWidth, WindowHeight);

    // The default hooks: the print hook reports whether the print dialog was accepted, and each
    // file hook returns an empty name on cancel. Tests can replace them.
    PrintDialogHook = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
    ExportFileHook = [this](const QString& directory) {
        return AskSaveFile(this, QStringLiteral("Export the plan"), directory,
                           QStringLiteral("CSV files (*.csv);;All files (*)"),
                           QStringLiteral("csv"));
    };
    SheetFileHook = [this](const QString& directory) {
        return AskSaveFile(this, QStringLiteral("Export for spreadsheet"), directory,
                           QStringLiteral("CSV files (*.csv);;All files (*)"),
                           QStringLiteral("csv"));
    };
    CalendarFileHook = [this](const QString& directory) {
        return AskSaveFile(this, QStringLiteral("Export the windows to a calendar"), directory,
                           QStringLiteral("iCalendar files (*.ics);;All files (*)"),
                           QStringLiteral("ics"));
    };
}

TForm2::~TForm2()
{
    // The grid reads table_, which goes before the window's children do.
    delete ProfGrid1;
    // Nulling the pointer means nothing later in the destructor chain can reach the deleted grid
    // through this member.
    ProfGrid1 = nullptr;
}

void TForm2::CreateControls()
{
    // All controls are placed by fixed pixel geometry relative to their parent, with no layouts,
    // so moving one may mean moving its neighbours by hand.
    Panel1 = new QGroupBox(QStringLiteral("Home  QTH"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 4, 300, 104);
    Panel101 = MakePanel(Panel1, "Panel101", QRect(10, 20, 280, 22));
    Panel102 = MakePanel(Panel1, "Panel102", QRect(10, 46, 280, 22));
    Panel8 = MakePanel(Panel1, "Panel8", QRect(10, 72, 280, 22));
    // One bold copy of the panel font serves both station-name panels, Panel101 here and Panel201
    // below.
    QFont bold = Panel101->font();
    bold.setBold(true);
    Panel101->setFont(bold);

    Panel2 = new QGroupBox(QStringLiteral("Dx  QTH"), this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(316, 4, 300, 104);
    // The Dx name panel starts with NotSelectedText; FormActivate and WriteDxPanels later replace
    // it from the application state.
    Panel201 = MakePanel(Panel2, "Panel201", QRect(10, 20, 280, 22), NotSelectedText);
    Panel202 = MakePanel(Panel2, "Panel202", QRect(10, 46, 280, 22));
    Panel203 = MakePanel(Panel2, "Panel203", QRect(10, 72, 280, 22));
    Panel201->setFont(bold);

    ColorButton1 = MakeButton(this, "ColorButton1", QStringLiteral("Select a Dx Station"),
                              QRect(626, 14, 140, 32));
    ColorButton2 = MakeButton(this, "ColorButton2", QStringLiteral("Clear Dx Station"),
                              QRect(626, 58, 140, 32));

    MakeLabel(this, QStringLiteral("U.T.C . Date"), QRect(778, 4, 230, 16), Qt::AlignCenter);
    MakeLabel(this, QStringLiteral("Start Date"), QRect(780, 24, 80, 22));
    DateTimePicker1 = MakeDatePicker(this, "DateTimePicker1", QRect(866, 24, 120, 22));
    MakeLabel(this, QStringLiteral("End Date"), QRect(780, 52, 80, 22));
    DateTimePicker2 = MakeDatePicker(this, "DateTimePicker2", QRect(866, 52, 120, 22));
    MakeLabel(this, QStringLiteral("Click on arrow for calendar display"), QRect(778, 82, 230, 16),
              Qt::AlignCenter);

    MakeLabel(this, QStringLiteral("Calculation Interval"), QRect(8, 116, 130, 16));
    Panel501 = MakePanel(this, "Panel501", QRect(8, 134, 60, 24));
    SpinButton4 = MakeSpin(this, "SpinButton4", QRect(70, 134, 18, 24));
    MakeLabel(this, QStringLiteral("Minutes"), QRect(94, 134, 50, 24));
    const QString intervalHint = QStringLiteral("Change calculation interval");
    Panel501->setToolTip(intervalHint);
    SpinButton4->setToolTip(intervalHint);

    // The horizon switch starts with the caption HorizonSwitchAtStart gives; FormActivate resets
    // it to that caption each time it runs.
    Panel7 = new ClickablePanel(HorizonSwitchAtStart().Caption, this);
    Panel7->setObjectName(QStringLiteral("Panel7"));
    Panel7->setGeometry(150, 114, 170, 50);
    Panel7->setToolTip(QStringLiteral("Calculate the Moon position when above or below Horizon"));

    // The minimum and maximum boxes share a place; a double click swaps them.
    Panel401 =
        MakeLimitPanel(this, "Panel401", QStringLiteral("  Min  Home Elevation"), QPoint(330, 114));
    Panel401->setToolTip(QStringLiteral("Double click to get max Home elevation"));
    Panel402 = MakePanel(Panel401, "Panel402", QRect(30, 22, 60, 22));
    SpinButton3 = MakeSpin(Panel401, "SpinButton3", QRect(92, 21, 18, 24));
    Panel9 =
        MakeLimitPanel(this, "Panel9", QStringLiteral("  Max  Home Elevation"), QPoint(330, 114));
    Panel9->setToolTip(QStringLiteral("Double click to get min Home elevation"));
    Panel10 = MakePanel(Panel9, "Panel10", QRect(30, 22, 60, 22));
    SpinButton5 = MakeSpin(Panel9, "SpinButton5", QRect(92, 21, 18, 24));
    Panel9->hide();

    Panel403 =
        MakeLimitPanel(this, "Panel403", QStringLiteral("  Min  Dx  Elevation"), QPoint(488, 114));
    Panel403->setToolTip(QStringLiteral("Double click to get max Dx elevation"));
    Panel404 = MakePanel(Panel403, "Panel404", QRect(30, 22, 60, 22));
    SpinButton2 = MakeSpin(Panel403, "SpinButton2", QRect(92, 21, 18, 24));
    Panel11 =
        MakeLimitPanel(this, "Panel11", QStringLiteral("  Max  Dx  Elevation"), QPoint(488, 114));
    Panel11->setToolTip(QStringLiteral("Double click to get min Dx elevation"));
    Panel12 = MakePanel(Panel11, "Panel12", QRect(30, 22, 60, 22));
    SpinButton6 = MakeSpin(Panel11, "SpinButton6", QRect(92, 21, 18, 24));
    Panel11->hide();

    // The spatial limit has a single raised panel with no maximum twin, so no double click is
    // connected to it.
    Panel405 = MakePanel(this, "Panel405", QRect(646, 114, 150, 50));
    Panel405->setText(QStringLiteral("   Min Spatial"));
    Panel405->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Panel405->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel405->setToolTip(QStringLiteral("Maximum Spatial Offset"));
    Panel406 = MakePanel(Panel405, "Panel406", QRect(30, 22, 60, 22));
    SpinButton1 = MakeSpin(Panel405, "SpinButton1", QRect(92, 21, 18, 24));

    Calculate = MakeButton(this, "Calculate", QStringLiteral("Calculate"), QRect(8, 170, 110, 26));
    SaveHomeData = MakeButton(this, "SaveHomeData", QStringLiteral("Save Home Data"),
                              QRect(126, 170, 110, 26));
    BitBtn3 = MakeButton(this, "BitBtn3", QStringLiteral("Print"), QRect(244, 170, 90, 26));
    ExportButton =
        MakeButton(this, "ExportButton", QStringLiteral("Export\u2026"), QRect(342, 170, 90, 26));
    ExportButton->setToolTip(QStringLiteral("Write the table to a CSV file"));
    SheetExportButton =
        MakeButton(this, "SheetExportButton", QStringLiteral("Export for spreadsheet\u2026"),
                   QRect(440, 170, 160, 26));
    SheetExportButton->setToolTip(
        QStringLiteral("Write the data rows to a CSV file for a spreadsheet: ISO 8601 times, "
                       "units in the header"));
    CalendarExportButton =
        MakeButton(this, "CalendarExportButton", QStringLiteral("Windows to calendar\u2026"),
                   QRect(608, 170, 160, 26));
    CalendarExportButton->setToolTip(
        QStringLiteral("Write the common Moon windows to an iCalendar (.ics) file"));
    CloseButton =
        MakeButton(this, "CloseButton", QStringLiteral("&Close [Esc]"), QRect(898, 170, 110, 26));
    // Esc triggers the same close path as a click: close(), then closeEvent, then FormClose.
    CloseButton->setShortcut(QKeySequence(Qt::Key_Escape));

    // The table and the best times of the pair share the table's place.
    PlannerTabs = new QTabWidget(this);
    PlannerTabs->setObjectName(QStringLiteral("PlannerTabs"));
    PlannerTabs->setGeometry(8, 204, 1000, 410);
    // The grid keeps a pointer to table_ and reads it for as long as it lives, which is why the
    // destructor deletes the grid first.
    ProfGrid1 = new PlannerTableView(&table_, this);
    ProfGrid1->setObjectName(QStringLiteral("ProfGrid1"));
    PlannerTabs->addTab(ProfGrid1, QStringLiteral("Table"));
    BestTimesTab = new BestTimesView(this);
    BestTimesTab->setObjectName(QStringLiteral("BestTimesTab"));
    PlannerTabs->addTab(BestTimesTab, QStringLiteral("Best times"));

    MakeLabel(this, QStringLiteral("Common Moon windows (UTC)"), QRect(8, 616, 300, 16));
    WindowList = new QListWidget(this);
    WindowList->setObjectName(QStringLiteral("WindowList"));
    WindowList->setGeometry(8, 634, 1000, 96);
    WindowList->setSelectionMode(QAbstractItemView::SingleSelection);
}

// Each control signal goes to exactly one handler. dateChanged also fires on a programmatic
// setDate, which is why the code that sets dates itself blocks the pickers' signals.
void TForm2::ConnectControls()
{
    connect(ColorButton1, &QPushButton::clicked, this, &TForm2::ColorButton1Click);
    connect(ColorButton2, &QPushButton::clicked, this, &TForm2::ColorButton2Click);
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, &TForm2::DateTimePicker1Click);
    connect(DateTimePicker2, &QDateEdit::dateChanged, this, &TForm2::DateTimePicker2Click);
    connect(SpinButton4, &SpinButton::upClicked, this, &TForm2::SpinButton4UpClick);
    connect(SpinButton4, &SpinButton::downClicked, this, &TForm2::SpinButton4DownClick);
    connect(SpinButton3, &SpinButton::upClicked, this, &TForm2::SpinButton3UpClick);
    connect(SpinButton3, &SpinButton::downClicked, this, &TForm2::SpinButton3DownClick);
    connect(SpinButton5, &SpinButton::upClicked, this, &TForm2::SpinButton5UpClick);
    connect(SpinButton5, &SpinButton::downClicked, this, &TForm2::SpinButton5DownClick);
    connect(SpinButton2, &SpinButton::upClicked, this, &TForm2::SpinButton2UpClick);
    connect(SpinButton2, &SpinButton::downClicked, this, &TForm2::SpinButton2DownClick);
    connect(SpinButton6, &SpinButton::upClicked, this, &TForm2::SpinButton6UpClick);
    connect(SpinButton6, &SpinButton::downClicked, this, &TForm2::SpinButton6DownClick);
    connect(SpinButton1, &SpinButton::upClicked, this, &TForm2::SpinButton1UpClick);
    connect(SpinButton1, &SpinButton::downClicked, this, &TForm2::SpinButton1DownClick);
    connect(Panel401, &ClickablePanel::doubleClicked, this, &TForm2::Panel401DblClick);
    connect(Panel9, &ClickablePanel::doubleClicked, this, &TForm2::Panel9DblClick);
    connect(Panel403, &ClickablePanel::doubleClicked, this, &TForm2::Panel403DblClick);
    connect(Panel11, &ClickablePanel::doubleClicked, this, &TForm2::Panel11DblClick);
    connect(Panel7, &ClickablePanel::clicked, this, &TForm2::Panel7Click);
    connect(Calculate, &QPushButton::clicked, this, &TForm2::CalculateClick);
    connect(SaveHomeData, &QPushButton::clicked, this, &TForm2::SaveHomeDataClick);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm2::BitBtn3Click);
    connect(ExportButton, &QPushButton::clicked, this, &TForm2::ExportButtonClick);
    connect(SheetExportButton, &QPushButton::clicked, this, &TForm2::SheetExportButtonClick);
    connect(CalendarExportButton, &QPushButton::clicked, this, &TForm2::CalendarExportButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &TForm2::CloseButtonClick);
    // Every focus change in the application is watched, so previousFocusOwnWindow_ can tell where
    // the planner's focus came from.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TForm2::FocusWindowChanged);
}

// ---- Showing and activation -------------------------------------------------

void TForm2::ShowPlanner(int left, int top)
{
    // show() sends a non-spontaneous show event, so FormActivate runs here before the window is
    // raised and activated.
    PlaceFrame(this, QPoint(left, top));
    show();
    raise();
    activateWindow();
}

void TForm2::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only a show caused by the program resets the planner; a spontaneous show from the window
    // system, such as restoring a minimised window, leaves the table alone.
    if (!event->spontaneous())
        FormActivate();
}

bool TForm2::event(QEvent* event)
{
    // A return from the database or the main window is an activation; a
    // message box, a file or print dialog, or another program is not, so the
    // table survives printing and exporting.
    if (event->type() == QEvent::WindowActivate && previousFocusOwnWindow_)
        FormActivate();
    return QWidget::event(event);
}

void TForm2::FocusWindowChanged(QWindow* window)
{
    // A null window means the application lost focus; the flag keeps whatever the last window with
    // focus was judged to be.
    if (!window)
        return;
    // When focus lands on the planner itself the flag is cleared, so only a later move to another
    // of the program's own windows can set it again.
    if (window == windowHandle()) {
        previousFocusOwnWindow_ = false;
        return;
    }
    previousFocusOwnWindow_ = IsOwnWindow(window);
}

void TForm2::PlaceWindow()
{
    // 1024 × 768 including the frame the window system adds.
    QMargins frame;
    // The frame margins are only known once a native window exists; before that they are zero and
    // the full 1024 × 768 goes to the client area. With margins of 8, 8, 31 and 8 pixels, for
    // example, the client becomes 1008 × 729.
    if (const QWindow* handle = windowHandle())
        frame = handle->frameMargins();
    resize(WindowWidth - frame.left() - frame.right(), WindowHeight - frame.top() - frame.bottom());
    PlaceFrame(this, QPoint(1, 1));
}

void TForm2::FormActivate()
{
    // Each activation brings the planner back to its starting state: Moon as the target, headers
    // rebuilt from the current stations, below-horizon off, and both dates set to today.
    AppState& s = App();
    PlaceWindow();
    s.TargetIsSun = 0;
    SetPlannerHeaders(s, table_);
    ShowTable();
    // The below-horizon flag is cleared before the switch shows its starting caption, so that the
    // caption and the flag agree.
    s.PlannerBelowHorizon = 0;
    const HorizonSwitch horizon = HorizonSwitchAtStart();
    ShowHorizonSwitch(horizon.Caption,
                      QColor(horizon.Colour.r, horizon.Colour.g, horizon.Colour.b));

    const PlannerPanelTexts t = PlannerPanels(s);
    Panel101->setText(t.Panel101);
    Panel102->setText(t.Panel102);
    Panel8->setText(t.Panel8);
    Panel501->setText(t.Panel501);
    Panel406->setText(t.Panel406);
    Panel402->setText(t.Panel402);
    Panel10->setText(t.Panel10);
    Panel404->setText(t.Panel404);
    Panel12->setText(t.Panel12);

    const QDate today = Today();
    {
        // The blockers stop DateTimePicker1Click from running EndDateForStart on the reset; the
        // cached dates are written directly below instead.
        const QSignalBlocker block1(DateTimePicker1);
        const QSignalBlocker block2(DateTimePicker2);
        DateTimePicker1->setDate(today);
        DateTimePicker2->setDate(today);
    }
    startDate_ = today;
    endDate_ = today;
    WriteDxPanels();
}

void TForm2::WriteDxPanels()
{
    // Only the three Dx panels are rewritten, because only they change when a station is chosen or
    // cleared.
    const PlannerPanelTexts t = PlannerPanels(App());
    Panel201->setText(t.Panel201);
    Panel202->setText(t.Panel202);
    Panel203->setText(t.Panel203);
}

void TForm2::ShowHorizonSwitch(const QString& caption, const QColor& colour)
{
    Panel7->setText(caption);
    Panel7->SetColour(colour);
}

// ---- Closing ----------------------------------------------------------------

void TForm2::closeEvent(QCloseEvent* event)
{
    // FormClose runs before the base handler, so Closed is emitted even though the base class is
    // what accepts the close.
    FormClose();
    QWidget::closeEvent(event);
}

void TForm2::FormClose()
{
    // The target goes back to the Moon, which is the same reset FormActivate makes when the
    // planner opens.
    App().TargetIsSun = 0;
    // The coordinator brings the main window back at its own place, showing
    // the date and time the table left behind.
    Q_EMIT Closed();
}

void TForm2::CloseButtonClick()
{
    // Closing runs FormClose, which brings the main window back with its
    // live clock running, its first tab selected and its values recomputed.
    close();
}

// ---- The table --------------------------------------------------------------

void TForm2::CalculateClick()
{
    AppState& s = App();
    // The sample count is checked before anything else, so a range that is too long leaves the
    // existing table untouched and no busy cursor is shown under the warning. The picker dates are
    // read directly here, not startDate_ and endDate_.
    const long long samples = PlannerSampleCount(DateTimePicker1->date(), DateTimePicker2->date(),
                                                 s.PlannerIntervalMinutes);
    if (samples > PlannerMaxSamples) {
        Messages().Show(MessageBoxes::Kind::Warning, MessageBoxes::Buttons::Ok, QString(),
                        PlannerTooLongMessage(samples), QPoint(-1, -1));
        return;
    }
    // The wait cursor covers clearing, planning and redrawing, and restoreOverrideCursor at the
    // end undoes it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Only for DaylightSaving, which the local times depend on.
    CurrentUtc(s);
    // The old rows are cleared and the headers rebuilt before planning, so the headers follow the
    // current stations, for example after a Dx station has been cleared.
    ClearPlannerTable(table_);
    SetPlannerHeaders(s, table_);
    PlanTable(s, table_, DateTimePicker1->date(), DateTimePicker2->date());
    ShowTable();
    QApplication::restoreOverrideCursor();
}

void TForm2::DateTimePicker1Click()
{
    // EndDateForStart decides whether the end date must move with the new start date. When it
    // does, the end picker is set under a blocker, because endDate_ is already updated and
    // DateTimePicker2Click would only repeat that.
    startDate_ = DateTimePicker1->date();
    const QDate end = EndDateForStart(startDate_, endDate_);
    if (end != endDate_) {
        endDate_ = end;
        const QSignalBlocker block(DateTimePicker2);
        DateTimePicker2->setDate(end);
    }
}

void TForm2::DateTimePicker2Click()
{
    // The end picker only records its date; it is not checked against the start date here.
    endDate_ = DateTimePicker2->date();
}

// ---- Interval and limits ----------------------------------------------------

void TForm2::SpinButton4UpClick()
{
    AppState& s = App();
    // IntervalUp and IntervalDown decide the step and its bounds; the panel shows the stored value
    // as a whole number of minutes.
    s.PlannerIntervalMinutes = IntervalUp(s.PlannerIntervalMinutes);
    Panel501->setText(QString::number(s.PlannerIntervalMinutes));
}

void TForm2::SpinButton4DownClick()
{
    AppState& s = App();
    s.PlannerIntervalMinutes = IntervalDown(s.PlannerIntervalMinutes);
    Panel501->setText(QString::number(s.PlannerIntervalMinutes));
}

namespace
{

// The limit is changed in place through the reference, so the application state and the panel
// always show the same value; ShortestDecimal formats the long double without trailing digits.
void StepLimit(long double& field, QLabel* panel, int step)
{
    field = LimitStep(field, step);
    panel->setText(ShortestDecimal(field));
}

} // namespace

void TForm2::SpinButton3UpClick()
{
    // Each limit spinner pairs one AppState field with the value panel inside its box.
    StepLimit(App().PlannerMinHomeElevation, Panel402, +1);
}

void TForm2::SpinButton3DownClick()
{
    StepLimit(App().PlannerMinHomeElevation, Panel402, -1);
}

void TForm2::SpinButton5UpClick()
{
    StepLimit(App().PlannerMaxHomeElevation, Panel10, +1);
}

void TForm2::SpinButton5DownClick()
{
    StepLimit(App().PlannerMaxHomeElevation, Panel10, -1);
}

void TForm2::SpinButton2UpClick()
{
    StepLimit(App().PlannerMinDxElevation, Panel404, +1);
}

void TForm2::SpinButton2DownClick()
{
    StepLimit(App().PlannerMinDxElevation, Panel404, -1);
}

void TForm2::SpinButton6UpClick()
{
    StepLimit(App().PlannerMaxDxElevation, Panel12, +1);
}

void TForm2::SpinButton6DownClick()
{
    StepLimit(App().PlannerMaxDxElevation, Panel12, -1);
}

void TForm2::SpinButton1UpClick()
{
    StepLimit(App().PlannerSpatialLimit, Panel406, +1);
}

void TForm2::SpinButton1DownClick()
{
    StepLimit(App().PlannerSpatialLimit, Panel406, -1);
}

void TForm2::Panel401DblClick()
{
    // A double click only swaps which of the two overlapping boxes is visible; neither limit's
    // value changes.
    Panel401->hide();
    Panel9->show();
}

void TForm2::Panel9DblClick()
{
    Panel9->hide();
    Panel401->show();
}

void TForm2::Panel403DblClick()
{
    Panel403->hide();
    Panel11->show();
}

void TForm2::Panel11DblClick()
{
    Panel11->hide();
    Panel403->show();
}

void TForm2::Panel7Click()
{
    // ToggleBelowHorizon returns nothing when the switch does not change, and then the caption and
    // colour stay as they are.
    if (const std::optional<HorizonSwitch> horizon = ToggleBelowHorizon(App()))
        ShowHorizonSwitch(horizon->Caption,
                          QColor(horizon->Colour.r, horizon->Colour.g, horizon->Colour.b));
}

// ---- Stations ---------------------------------------------------------------

void TForm2::ColorButton1Click()
{
    // The coordinator opens the database over the planner.
    Q_EMIT DatabaseRequested();
}

void TForm2::ColorButton2Click()
{
    AppState& s = App();
    // Clearing ShowStationB drops the Dx station; the Dx panels, the headers and the table are
    // then redrawn to match.
    s.ShowStationB = 0;
    WriteDxPanels();
    SetPlannerHeaders(s, table_);
    ShowTable();
}

void TForm2::SaveHomeDataClick()
{
    // SetupSaved is emitted only when SaveSetup reports success.
    if (SaveSetup(App()))
        Q_EMIT SetupSaved();
}

// ---- Printing and export ----------------------------------------------------

void TForm2::ShowError(const QString& text)
{
    // The error box takes the default place, given as (-1, -1), and has an OK button only.
    Messages().Show(MessageBoxes::Kind::Error, MessageBoxes::Buttons::Ok, QString(), text,
                    QPoint(-1, -1));
}

void TForm2::BitBtn3Click()
{
    // When there is no print hook or the dialog is cancelled, nothing is printed and no error is
    // shown. Portrait is set after the dialog, so it overrides any orientation chosen there.
    QPrinter printer(QPrinter::HighResolution);
    if (!PrintDialogHook || !PrintDialogHook(printer))
        return;
    printer.setPageOrientation(QPageLayout::Portrait);
    if (!ProfGrid1->Print(printer))
        ShowError(QStringLiteral("The table could not be printed."));
}

void TForm2::ShowTable()
{
    ProfGrid1->ShowTable();
    WindowList->clear();
    // The window list is rebuilt from table_ on every redraw, so it always matches the grid.
    for (const QString& line : PlannerWindowLines(table_)) {
        auto* item = new QListWidgetItem(line, WindowList);
        item->setToolTip(line); // a long line is cut at the list's edge
    }
}

void TForm2::WriteExport(const QString& path, const QString& what,
                         const std::function<bool(const QString&, QString&)>& write)
{
    // An empty path means the file request was cancelled, so nothing is written and no message
    // appears.
    if (path.isEmpty())
        return;
    QString error;
    // The writer fills error with its reason on failure; the message shows the path with native
    // separators, and "\r\r" puts the reason on its own paragraph.
    if (!write(path, error))
        ShowError(QStringLiteral("The %1 could not be written to %2.\r\r%3")
                      .arg(what, QDir::toNativeSeparators(path), error));
}

void TForm2::ExportButtonClick()
{
    // Both file dialogs start in the process's current directory. This export writes the table
    // with WritePlannerCsv, while the spreadsheet export writes the same table with
    // WritePlannerSheet.
    if (ExportFileHook)
        WriteExport(ExportFileHook(QDir::currentPath()), QStringLiteral("table"),
                    [this](const QString& path, QString& error) {
                        return WritePlannerCsv(table_, path, error);
                    });
}

void TForm2::SheetExportButtonClick()
{
    if (SheetFileHook)
        WriteExport(SheetFileHook(QDir::currentPath()), QStringLiteral("table"),
                    [this](const QString& path, QString& error) {
                        return WritePlannerSheet(table_, path, error);
                    });
}

void TForm2::CalendarExportButtonClick()
{
    if (CalendarFileHook)
        WriteExport(CalendarFileHook(QDir::currentPath()), QStringLiteral("calendar"),
                    [this](const QString& path, QString& error) {
                        // The windows are worked out from table_ when the button is clicked, so
                        // the calendar matches the last run shown, written through
                        // WriteFileAtomically.
                        return WriteFileAtomically(
                            path, PlannerWindowsIcs(PlannerWindows(table_), table_.run), error);
                    });
}
