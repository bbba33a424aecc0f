// SPDX-License-Identifier: GPL-3.0-or-later
#include "HomeDataScreen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "AppState.h"
#include "Coordinates.h"
#include "FileLookup.h"
#include "FormatFixed.h"
#include "FramePlacementWindow.h"
#include "GridTableView.h"
#include "Locator.h"
#include "MainControls.h"
#include "MessageBoxes.h"
#include "SetupFile.h"
#include "SetupRefresh.h"
#include "SpinButtonWidget.h"
#include "StationDatabase.h"
#include "StationDatabaseFiles.h"

// The row order here is the order OptionsListClick switches on: row 0 selects a Dx station, 1 goes
// to the calculator, 2 adds, 3 deletes. Reordering these texts changes which action a row runs.
const QStringList THomeDataForm::OptionItems = {
    QStringLiteral("Select a Dx Station from the Data Base."),
    QStringLiteral("Go direct to Libration Calculator Screen."),
    QStringLiteral("Add this New Station to the Data Base ?"),
    QStringLiteral("Delete the highlighted entry in the User Data Base ?"),
};

namespace
{

// These limits are used twice: as the edits' setMaxLength and to truncate text when it is copied
// into App(). Keeping one constant for both keeps the widget and the stored value the same length;
// for example, a call sign is at most 8 characters in both.
constexpr int kCallSignMax = 8;
constexpr int kLocationMax = 15;
constexpr int kGridSquareMax = 6;

// Shows a Yes/No confirmation box with an empty title at the given screen point and returns the
// button chosen.
MessageBoxes::Answer Ask(const QString& text, QPoint at)
{
    return Messages().Show(MessageBoxes::Kind::Confirmation, MessageBoxes::Buttons::YesNo,
                           QString(), text, at);
}

// Shows a single OK box of the given kind. Callers pass either a point worked out from MainOffset
// or DatabaseOffset, or QPoint(-1, -1).
void Tell(MessageBoxes::Kind kind, const QString& text, QPoint at)
{
    Messages().Show(kind, MessageBoxes::Buttons::Ok, QString(), text, at);
}

// Used as the start of every object name in a panel, so the Home and Dx copies of a widget get
// different names, such as "HomeLatDeg" and "DxLatDeg".
QString Prefix(Station station)
{
    return station == Station::Home ? QStringLiteral("Home") : QStringLiteral("Dx");
}

// Writes a text only when it differs, as the fields' change handling runs
// on a different text only.
void SetTextIfDifferent(QLineEdit* edit, const QString& text)
{
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace

// CustomizeWindowHint with only WindowTitleHint gives a title bar without the system close or
// minimise buttons. The window is closed through CloseButton or a close event.
THomeDataForm::THomeDataForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("HomeDataForm"));
    setWindowTitle(QStringLiteral("Home Data Set Up"));

    // Both panels must exist before the loops below connect them. The options list is also added
    // into Dx.Panel's layout, so that layout must already be built.
    BuildPanel(Home, Station::Home);
    BuildPanel(Dx, Station::Dx);
    Home.Panel->setStyleSheet(QStringLiteral("QGroupBox#HomePanel { background: #FFF8DC; }"));
    Dx.Panel->setStyleSheet(QStringLiteral("QGroupBox#DxPanel { background: #D8F0D8; }"));
    Dx.CallSign->setToolTip(QStringLiteral("Enter Call Sign"));
    Dx.Location->setToolTip(QStringLiteral("Enter Location"));
    Dx.Utc->setToolTip(QStringLiteral("Enter UTC off set"));
    Dx.Height->setToolTip(QStringLiteral("Enter height above sea level"));
    Dx.GridSquare->setToolTip(QStringLiteral("Click to enter Grid Square"));

    OptionsList = new QListWidget(Dx.Panel);
    OptionsList->setObjectName(QStringLiteral("OptionsList"));
    OptionsList->addItems(OptionItems);
    // The height fits all four option rows without scrolling, plus 16 pixels for the frame. For
    // example, a 15-pixel font gives 4 * 15 + 16 = 76 pixels.
    OptionsList->setFixedHeight(4 * OptionsList->fontMetrics().height() + 16);
    auto* optionsBox = new QVBoxLayout;
    optionsBox->addWidget(new QLabel(QStringLiteral("Options"), Dx.Panel));
    optionsBox->addWidget(OptionsList);
    // The cast relies on BuildPanel having given the panel a QGridLayout. BuildPanel fills rows 0
    // to 4, so the options take row 5 across 8 columns.
    static_cast<QGridLayout*>(Dx.Panel->layout())->addLayout(optionsBox, 5, 0, 1, 8);

    CloseButton = new QPushButton(QStringLiteral("&Close [Esc]"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    // Esc clicks the button, which runs CloseButtonClick (hide, then HandedBack). It does not go
    // through closeEvent, which emits Closed instead.
    CloseButton->setShortcut(QKeySequence(Qt::Key_Escape));

    auto* notes = new QVBoxLayout;
    for (const char* line :
         {"Note .. There are 3 ways you can enter your Latitude and Longitude by,",
          "1. Typing in your Lat and Long in decimal degrees (the most accurate),",
          "2. Entering your Degrees, Minutes and Seconds, or",
          "3. Typing in your grid square will automatically calculate the "
          "values."})
        notes->addWidget(new QLabel(QString::fromLatin1(line), this));
    auto* blue = new QLabel(
        QStringLiteral("After you save your Home Data you also have the option to save  it in "
                       "the User area of the DXCC Database."),
        this);
    blue->setObjectName(QStringLiteral("DatabaseNote"));
    blue->setStyleSheet(QStringLiteral("color: blue;"));
    notes->addWidget(blue);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Home.Panel);
    layout->addWidget(Dx.Panel);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(notes, 1);
    bottom->addWidget(CloseButton, 0, Qt::AlignBottom);
    layout->addLayout(bottom);

    // Each lambda captures its station, so one handler method serves the matching fields of both
    // panels.
    for (Station station : {Station::Home, Station::Dx}) {
        StationPanel& p = PanelOf(station);
        connect(p.LatHemisphere, &QPushButton::clicked, this,
                [this, station] { LatHemisphereClick(station); });
        connect(p.LongHemisphere, &QPushButton::clicked, this,
                [this, station] { LongHemisphereClick(station); });
        connect(p.Utc, &QLineEdit::textChanged, this,
                [this, station] { NumericFieldChange(station, NumericField::UtcOffset); });
        connect(p.Height, &QLineEdit::textChanged, this,
                [this, station] { NumericFieldChange(station, NumericField::Height); });
        // The grid square and save button are filtered so eventFilter can act on mouse presses,
        // key releases and focus loss, which have no matching signals on these widgets.
        p.GridSquare->installEventFilter(this);
        p.SaveButton->installEventFilter(this);
        // textEdited fires only for user edits, never for setText. The flag therefore tells typing
        // apart from values the code writes, and GridSquareKeyUp reads and resets it.
        connect(p.GridSquare, &QLineEdit::textEdited, this,
                [this, station] { gridSquareEdited_[int(station)] = true; });
        // Any change to the text, typed or written, first clears the red mark. GridSquareKeyUp
        // sets the mark again if the new text is still invalid.
        connect(p.GridSquare, &QLineEdit::textChanged, this,
                [this, station] { MarkGridSquare(station, false); });
    }
    // The Home call sign and location update state and refresh the window on every change. The Dx
    // call sign is only copied on key release through the event filter, and the Dx location is
    // handled both ways.
    connect(Home.CallSign, &QLineEdit::textChanged, this, &THomeDataForm::HomeCallSignChange);
    connect(Home.Location, &QLineEdit::textChanged, this, &THomeDataForm::HomeLocationChange);
    connect(Dx.Location, &QLineEdit::textChanged, this, &THomeDataForm::DxLocationChange);
    Dx.CallSign->installEventFilter(this);
    Dx.Location->installEventFilter(this);
    connect(Home.DishSpin, &SpinButton::upClicked, this, &THomeDataForm::HomeDishUpClick);
    connect(Home.DishSpin, &SpinButton::downClicked, this, &THomeDataForm::HomeDishDownClick);
    connect(Dx.DishSpin, &SpinButton::upClicked, this, &THomeDataForm::DxDishUpClick);
    connect(Dx.DishSpin, &SpinButton::downClicked, this, &THomeDataForm::DxDishDownClick);
    connect(Home.GetButton, &QPushButton::clicked, this, &THomeDataForm::GetHomeDataClick);
    connect(Dx.GetButton, &QPushButton::clicked, this, &THomeDataForm::GetDxDataClick);
    connect(Home.SaveButton, &QPushButton::clicked, this, &THomeDataForm::SaveHomeDataClick);
    connect(Dx.SaveButton, &QPushButton::clicked, this, &THomeDataForm::SaveDxDataClick);
    connect(OptionsList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { OptionsListClick(OptionsList->row(item)); });
    connect(CloseButton, &QPushButton::clicked, this, &THomeDataForm::CloseButtonClick);
}

THomeDataForm::~THomeDataForm() = default;

// Relies on the station's Panel already existing, since the edit is parented to it. Registering
// the edit in numericFields_ lets eventFilter map the widget back to its station and field. A rule
// MaxLength of zero or less leaves the edit's own default length.
QLineEdit* THomeDataForm::NumericEdit(Station station, NumericField field, const QString& name)
{
    auto* edit = new QLineEdit(PanelOf(station).Panel);
    edit->setObjectName(Prefix(station) + name);
    const NumericFieldRule rule = RuleOf(field, station);
    if (rule.MaxLength > 0)
        edit->setMaxLength(rule.MaxLength);
    edit->setAlignment(Qt::AlignRight);
    edit->installEventFilter(this);
    numericFields_.insert(edit, FieldRef{station, field});
    return edit;
}

// Grid rows: 0 holds headers; 1 holds the latitude fields, call sign, location, grid square and
// beam width; 2 holds headers; 3 holds the longitude fields, UTC, height and dish; 4 holds the
// buttons. The constructor adds row 5.
void THomeDataForm::BuildPanel(StationPanel& p, Station station)
{
    const bool home = station == Station::Home;
    const QString prefix = Prefix(station);
    p.Panel =
        new QGroupBox(home ? QStringLiteral("Home Station") : QStringLiteral("Dx Station"), this);
    p.Panel->setObjectName(prefix + QStringLiteral("Panel"));
    auto* g = new QGridLayout(p.Panel);

    auto header = [&](const QString& text, int row, int col, int span = 1) {
        g->addWidget(new QLabel(text, p.Panel), row, col, 1, span);
    };
    auto named = [&](auto* widget, const QString& name) {
        widget->setObjectName(prefix + name);
        return widget;
    };

    header(QStringLiteral("Latitude"), 0, 0, 5);
    p.LatDeg = NumericEdit(station, NumericField::LatDeg, QStringLiteral("LatDeg"));
    p.LatMin = NumericEdit(station, NumericField::LatMin, QStringLiteral("LatMin"));
    p.LatSec = NumericEdit(station, NumericField::LatSec, QStringLiteral("LatSec"));
    // "S" and "E" are only the first labels; RefreshStation overwrites them from the stored
    // hemispheres.
    p.LatHemisphere = named(new QPushButton(QStringLiteral("S"), p.Panel), "LatHemisphere");
    p.Latitude = NumericEdit(station, NumericField::DecimalLatitude, QStringLiteral("Latitude"));
    header(QStringLiteral("Longitude"), 2, 0, 5);
    p.LongDeg = NumericEdit(station, NumericField::LongDeg, QStringLiteral("LongDeg"));
    p.LongMin = NumericEdit(station, NumericField::LongMin, QStringLiteral("LongMin"));
    p.LongSec = NumericEdit(station, NumericField::LongSec, QStringLiteral("LongSec"));
    p.LongHemisphere = named(new QPushButton(QStringLiteral("E"), p.Panel), "LongHemisphere");
    p.Longitude = NumericEdit(station, NumericField::DecimalLongitude, QStringLiteral("Longitude"));
    const QList<QWidget*> lat{p.LatDeg, p.LatMin, p.LatSec, p.LatHemisphere, p.Latitude};
    const QList<QWidget*> lon{p.LongDeg, p.LongMin, p.LongSec, p.LongHemisphere, p.Longitude};
    // Latitude and longitude share column indexes, so degrees, minutes, seconds, hemisphere and
    // decimal line up between rows 1 and 3.
    for (int i = 0; i < lat.size(); ++i) {
        g->addWidget(lat[i], 1, i);
        g->addWidget(lon[i], 3, i);
    }
    p.LatHemisphere->setFixedWidth(28);
    p.LongHemisphere->setFixedWidth(28);

    header(QStringLiteral("Call Sign"), 0, 5);
    p.CallSign = named(new QLineEdit(p.Panel), "CallSign");
    p.CallSign->setMaxLength(kCallSignMax);
    g->addWidget(p.CallSign, 1, 5);
    header(QStringLiteral("Location"), 0, 6);
    p.Location = named(new QLineEdit(p.Panel), "Location");
    p.Location->setMaxLength(kLocationMax);
    g->addWidget(p.Location, 1, 6);
    header(QStringLiteral("UTC"), 2, 5);
    p.Utc = NumericEdit(station, NumericField::UtcOffset, QStringLiteral("Utc"));
    g->addWidget(p.Utc, 3, 5);
    header(QStringLiteral("Height ASL ( m)"), 2, 6);
    p.Height = NumericEdit(station, NumericField::Height, QStringLiteral("Height"));
    g->addWidget(p.Height, 3, 6);
    header(QStringLiteral("Grid Square"), 0, 7);
    p.GridSquare = named(new QLineEdit(p.Panel), "GridSquare");
    p.GridSquare->setMaxLength(kGridSquareMax);
    g->addWidget(p.GridSquare, 1, 7);

    header(QStringLiteral("Dish Size"), 2, 7);
    auto* dish = new QHBoxLayout;
    p.DishSpin = named(new SpinButton(p.Panel), "DishSpin");
    p.DishSpin->setToolTip(QStringLiteral("Vary dish diameter"));
    p.DishSpin->setFixedSize(18, 24);
    p.DishBox = named(new QLabel(p.Panel), "DishBox");
    p.DishBox->setToolTip(QStringLiteral("Dish Size in Meters"));
    p.DishBox->setFrameShape(QFrame::Panel);
    dish->addWidget(p.DishBox);
    dish->addWidget(p.DishSpin);
    g->addLayout(dish, 3, 7);
    header(QStringLiteral("Beam Width"), 0, 8);
    p.BeamBox = named(new QLabel(p.Panel), "BeamBox");
    p.BeamBox->setFrameShape(QFrame::Panel);
    g->addWidget(p.BeamBox, 1, 8);

    p.GetButton = named(new QPushButton(home ? QStringLiteral("Get your  Home Data")
                                             : QStringLiteral("Get your  Dx Data"),
                                        p.Panel),
                        "GetButton");
    p.SaveButton = named(new QPushButton(home ? QStringLiteral("Save your Home Data")
                                              : QStringLiteral("Save your Dx Data"),
                                         p.Panel),
                         "SaveButton");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(p.GetButton);
    buttons->addWidget(p.SaveButton);
    buttons->addStretch();
    g->addLayout(buttons, 4, 0, 1, 9);

    // Outside the layout: it is placed below whichever field it speaks of.
    p.Note = named(new QLabel(p.Panel), "Note");
    p.Note->setStyleSheet(QStringLiteral("background: #FFFFE0; color: #B00000; border: 1px solid "
                                         "#B00000; padding: 1px;"));
    p.Note->hide();
}

// Maps each enumerator to its edit in the chosen panel. nullptr is reached only for a value
// outside the listed enumerators, and callers use the result without a check.
QLineEdit* THomeDataForm::FieldEdit(Station station, NumericField field) const
{
    const StationPanel& p = station == Station::Home ? Home : Dx;
    switch (field) {
    case NumericField::LatDeg:
        return p.LatDeg;
    case NumericField::LatMin:
        return p.LatMin;
    case NumericField::LatSec:
        return p.LatSec;
    case NumericField::LongDeg:
        return p.LongDeg;
    case NumericField::LongMin:
        return p.LongMin;
    case NumericField::LongSec:
        return p.LongSec;
    case NumericField::DecimalLatitude:
        return p.Latitude;
    case NumericField::DecimalLongitude:
        return p.Longitude;
    case NumericField::UtcOffset:
        return p.Utc;
    case NumericField::Height:
        return p.Height;
    }
    return nullptr;
}

// ---- Writing the controls ---------------------------------------------------

void THomeDataForm::WriteNumeric(Station station, NumericField field, long double value)
{
    // The text is formatted from the value before the focus test, so both sides of the comparison
    // go through NumericFieldText the same way.
    QLineEdit* edit = FieldEdit(station, field);
    const QString text = NumericFieldText(field, station, value);
    // While the operator types, "-" or "37.8" already stand for the value the
    // field would show; rewriting them would take the typing away.
    if (edit->hasFocus() &&
        NumericFieldText(field, station, NumericFieldValue(edit->text())) == text)
        return;
    SetTextIfDifferent(edit, text);
}

void THomeDataForm::WriteDmsFields(Station station)
{
    // Takes a fresh FieldsOf snapshot, so it must run after any call that changes the station's
    // DMS values in state.
    const StationFields f = FieldsOf(App(), station);
    WriteNumeric(station, NumericField::LatDeg, f.LatDeg);
    WriteNumeric(station, NumericField::LatMin, f.LatMin);
    WriteNumeric(station, NumericField::LatSec, f.LatSec);
    WriteNumeric(station, NumericField::LongDeg, f.LongDeg);
    WriteNumeric(station, NumericField::LongMin, f.LongMin);
    WriteNumeric(station, NumericField::LongSec, f.LongSec);
}

void THomeDataForm::WriteDecimalFields(Station station)
{
    const StationFields f = FieldsOf(App(), station);
    WriteNumeric(station, NumericField::DecimalLatitude, f.Latitude);
    WriteNumeric(station, NumericField::DecimalLongitude, f.Longitude);
}

// The order matters. The decimals are written first, then SplitStationToDms recomputes degrees,
// minutes and seconds in state before WriteDmsFields reads them again. PositionToLocator runs
// before the grid square text is written.
void THomeDataForm::RefreshStation(Station station)
{
    AppState& s = App();
    StationPanel& p = PanelOf(station);
    StationFields f = FieldsOf(s, station);
    ShowHemispheres(s, station);
    WriteDecimalFields(station);
    SplitStationToDms(s, station);
    WriteDmsFields(station);
    SetTextIfDifferent(p.CallSign, f.CallSign);
    SetTextIfDifferent(p.Location, f.Location);
    WriteNumeric(station, NumericField::UtcOffset, f.UtcOffset);
    WriteNumeric(station, NumericField::Height, f.HeightM);
    p.LatHemisphere->setText(f.LatHemisphere);
    p.LongHemisphere->setText(f.LongHemisphere);
    PositionToLocator(s, station);
    SetTextIfDifferent(p.GridSquare, f.ShownLocator);
}

// One RefreshSetupTexts call yields the dish and beam texts for both stations and the two titles.
// Listeners of StationTitlesChanged receive the titles on every refresh.
void THomeDataForm::WriteDishAndBeamBoxes()
{
    const SetupRefreshTexts t = RefreshSetupTexts(App());
    Home.DishBox->setText(t.HomeDish);
    Home.BeamBox->setText(t.HomeBeam);
    Dx.DishBox->setText(t.DxDish);
    Dx.BeamBox->setText(t.DxBeam);
    Q_EMIT StationTitlesChanged(t.HomeStationTitle, t.DxStationTitle);
}

// An empty text hides the note. Otherwise the note is sized to its text, moved to the field's
// bottom-left corner in panel coordinates, and raised, because it is outside the layout and could
// sit under siblings. For example, a field at (40, 20) with height 22 puts the note at (40, 42).
void THomeDataForm::ShowNote(Station station, QWidget* field, const QString& text)
{
    QLabel* note = PanelOf(station).Note;
    if (text.isEmpty()) {
        note->hide();
        return;
    }
    note->setText(text);
    note->adjustSize();
    note->move(field->mapTo(PanelOf(station).Panel, QPoint(0, field->height())));
    note->raise();
    note->show();
}

// The valid case takes the application palette's text colour for this widget, rather than
// restoring a saved colour, so it undoes any earlier red.
void THomeDataForm::MarkGridSquare(Station station, bool invalid)
{
    QLineEdit* edit = PanelOf(station).GridSquare;
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text,
                     invalid ? QColor(Qt::red) : QApplication::palette(edit).color(QPalette::Text));
    edit->setPalette(palette);
}

// The Dx panel is rewritten only when ShowStationB is 1. The dish, beam and title texts for both
// stations are rewritten every time.
void THomeDataForm::RefreshSetupWindow()
{
    RefreshStation(Station::Home);
    if (App().ShowStationB == 1)
        RefreshStation(Station::Dx);
    WriteDishAndBeamBoxes();
}

void THomeDataForm::ClearOptionsSelection()
{
    OptionsList->clearSelection();
}

// ---- Showing, activating, closing --------------------------------------------

QPoint THomeDataForm::MainOffset(int dx, int dy) const
{
    const AppState& s = App();
    return QPoint(s.MainWindowLeft + dx, s.MainWindowTop + dy);
}

// A window that is already visible gets no new show event, so FormActivate is called directly.
// Otherwise show() raises showEvent, which runs FormShow.
void THomeDataForm::ShowSetupWindow()
{
    if (isVisible()) {
        raise();
        activateWindow();
        FormActivate();
        return;
    }
    show();
    raise();
    activateWindow();
}

// Spontaneous show events come from the window system, for example on restore. Only shows the
// program asks for run FormShow, so the frame is placed and the database loaded just then.
void THomeDataForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// OpenedFromMain is reset to 0 here, and DeleteEntryOption sets it to 1. The database is loaded
// last, after the window has been refreshed from state.
void THomeDataForm::FormShow()
{
    Home.LatDeg->setFocus();
    App().OpenedFromMain = 0;
    PlaceFrame(this, MainOffset(100, 50));
    RefreshSetupWindow();
    LoadDatabaseIfPresent();
}

// There are three outcomes. A good load clears the damaged mark and tells listeners. A missing
// file is silent. Any other failure records the existing file's path and shows the error.
void THomeDataForm::LoadDatabaseIfPresent()
{
    const GridFileResult result = LoadStationDatabaseFile(App().StationDatabase, DatabaseFileName);
    if (result.ok) {
        App().StationDatabaseDamaged.clear();
        Q_EMIT DatabaseChanged();
    } else if (!result.fileMissing) {
        // Nothing is written into it until the station list window restores it.
        App().StationDatabaseDamaged = FindExistingFile(DatabaseFileName);
        Tell(MessageBoxes::Kind::Error, result.message, QPoint(-1, -1));
    }
}

// An empty refusal means writing is allowed. Otherwise the refusal text is shown and false stops
// the caller before it changes anything.
bool THomeDataForm::DatabaseWritable()
{
    const QString refusal = StationDatabaseWriteRefusal(App());
    if (refusal.isEmpty())
        return true;
    Tell(MessageBoxes::Kind::Error, refusal, QPoint(-1, -1));
    return false;
}

// Returns false without writing when writing is refused, and shows the error box when the save
// itself fails. Callers use the result to decide on a success message.
bool THomeDataForm::SaveDatabase()
{
    if (!DatabaseWritable())
        return false;
    const GridFileResult result = SaveStationDatabaseFile(App().StationDatabase, DatabaseFileName);
    if (!result.ok)
        Tell(MessageBoxes::Kind::Error, result.message, QPoint(-1, -1));
    return result.ok;
}

// For example, DatabaseOffset(260, 400) is MainOffset(360, 450).
QPoint THomeDataForm::DatabaseOffset(int dx, int dy) const
{
    // The database window stands 100 right of and 50 below the main window.
    return MainOffset(100 + dx, 50 + dy);
}

// ActivationChange is sent both when the window gains and when it loses activation. isActiveWindow
// keeps only gaining, and isVisible skips windows that are hidden.
void THomeDataForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        FormActivate();
}

// Each activation places the frame at 100, 100 from the main window, while the first show uses
// 100, 50.
void THomeDataForm::FormActivate()
{
    Home.LatDeg->setFocus();
    PlaceFrame(this, MainOffset(100, 100));
    RefreshSetupWindow();
}

void THomeDataForm::ReturnToMainWindow()
{
    Q_EMIT HandedBack();
}

// Hiding here does not go through closeEvent, so listeners get HandedBack rather than Closed.
void THomeDataForm::CloseButtonClick()
{
    hide();
    ReturnToMainWindow();
}

// The close is always accepted. FormClose hides the window and emits Closed.
void THomeDataForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    FormClose();
}

void THomeDataForm::FormClose()
{
    hide();
    // The main window was disabled while this window was up; the coordinator
    // brings it back at its own place.
    Q_EMIT Closed();
}

// ---- Entry fields ------------------------------------------------------------

bool THomeDataForm::eventFilter(QObject* watched, QEvent* event)
{
    // Numeric fields are looked up first and return early, because they are disjoint from the grid
    // squares, save buttons and Dx text fields checked below.
    const auto numeric = numericFields_.constFind(watched);
    const QEvent::Type type = event->type();
    if (numeric != numericFields_.cend()) {
        const FieldRef ref = *numeric;
        if (type == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            // Keys with no text (arrows, function keys) and control characters below 0x20, such as
            // backspace 0x08, always pass. Only printable characters are tested, and a rejected
            // one is swallowed by returning true.
            if (!text.isEmpty() && text.at(0).unicode() >= 0x20 &&
                !NumericFieldAcceptsKey(text.at(0)))
                return true;
        } else if (type == QEvent::KeyRelease) {
            // Auto-repeat releases are skipped, so a held key is processed once, on its final
            // release.
            if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
                NumericFieldKeyUp(ref.station, ref.field);
        } else if (type == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Losing focus to another window or to a popup, such as the context menu, does not
            // count as leaving the field. Only real focus moves run the range check.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                NumericFieldExit(ref.station, ref.field);
        }
        return QWidget::eventFilter(watched, event);
    }
    for (Station station : {Station::Home, Station::Dx}) {
        StationPanel& p = PanelOf(station);
        if (watched == p.GridSquare) {
            if (type == QEvent::MouseButtonPress)
                GridSquareClick(station);
            else if (type == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
                GridSquareKeyUp(station);
        } else if (watched == p.SaveButton && type == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // The same focus-reason test as for numeric fields: only a real move away from the
            // save button asks for the main window.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                SaveButtonExit();
        }
    }
    // The Dx call sign and location copy their text into state on release. The call sign has no
    // textChanged handler.
    if (type == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        if (watched == Dx.CallSign)
            DxCallSignKeyUp();
        else if (watched == Dx.Location)
            DxLocationKeyUp();
    }
    return QWidget::eventFilter(watched, event);
}

// ReleaseNumericField updates state from the typed text and says what to do next. A note is shown
// for Refused and hidden otherwise. RefreshWindow rewrites the decimals and then the whole window.
void THomeDataForm::NumericFieldKeyUp(Station station, NumericField field)
{
    AppState& s = App();
    QLineEdit* edit = FieldEdit(station, field);
    const FieldFollowUp follow = ReleaseNumericField(s, station, field, edit->text());
    // A refused value stays visible as typed until the field is left.
    ShowNote(station, edit, follow == FieldFollowUp::Refused ? RefusalText(field) : QString());
    if (follow == FieldFollowUp::RefreshWindow) {
        WriteDecimalFields(station);
        RefreshSetupWindow();
    }
}

// Connected only for UTC and height. ShowZero replaces the text with formatted zero, and that
// setText raises textChanged again, so this runs once more with the zero text.
void THomeDataForm::NumericFieldChange(Station station, NumericField field)
{
    QLineEdit* edit = FieldEdit(station, field);
    if (ChangeNumericField(App(), station, field, edit->text()) == FieldFollowUp::ShowZero)
        edit->setText(NumericFieldText(field, station, 0));
}

// An out-of-range value beeps, is replaced by check.Value, and the field takes focus back. The
// refocus is deferred with a zero timer because the focus change is still in progress when
// FocusOut arrives.
bool THomeDataForm::NumericFieldExit(Station station, NumericField field)
{
    QLineEdit* edit = FieldEdit(station, field);
    const LeaveCheck check = CheckFieldOnLeave(field, station, edit->text());
    if (check.OutOfRange) {
        QApplication::beep();
        edit->setText(NumericFieldText(field, station, check.Value));
        // The focus is already on its way elsewhere; take it back once it has arrived.
        QTimer::singleShot(0, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
        return false;
    }
    // A text kept while typing ("-", "37.8") now shows the value as stored.
    SetTextIfDifferent(edit, NumericFieldText(field, station, StoredValue(station, field)));
    return true;
}

// Uses the same enumerator-to-field mapping as FieldEdit, but reads the value from a state
// snapshot instead of the widget.
long double THomeDataForm::StoredValue(Station station, NumericField field) const
{
    const StationFields f = FieldsOf(App(), station);
    switch (field) {
    case NumericField::LatDeg:
        return f.LatDeg;
    case NumericField::LatMin:
        return f.LatMin;
    case NumericField::LatSec:
        return f.LatSec;
    case NumericField::LongDeg:
        return f.LongDeg;
    case NumericField::LongMin:
        return f.LongMin;
    case NumericField::LongSec:
        return f.LongSec;
    case NumericField::DecimalLatitude:
        return f.Latitude;
    case NumericField::DecimalLongitude:
        return f.Longitude;
    case NumericField::UtcOffset:
        return f.UtcOffset;
    case NumericField::Height:
        return f.HeightM;
    }
    return 0;
}

void THomeDataForm::LatHemisphereClick(Station station)
{
    AppState& s = App();
    StationFields f = FieldsOf(s, station);
    f.LatHemisphere = PanelOf(station).LatHemisphere->text();
    ToggleLatHemisphere(s, station);
    PanelOf(station).Latitude->setText(FormatFixed(f.Latitude, 4, 5));
    PanelOf(station).LatHemisphere->setText(f.LatHemisphere);
}

void THomeDataForm::LongHemisphereClick(Station station)
{
    AppState& s = App();
    StationFields f = FieldsOf(s, station);
    f.LongHemisphere = PanelOf(station).LongHemisphere->text();
    ToggleLongHemisphere(s, station);
    PanelOf(station).LongHemisphere->setText(f.LongHemisphere);
    // A Home longitude flip refreshes the whole window. A Dx flip rewrites only the Dx decimal
    // longitude.
    if (station == Station::Home)
        RefreshSetupWindow();
    else
        PanelOf(station).Longitude->setText(FormatFixed(f.Longitude, 4, 5));
}

// Runs on each change. The refresh writes the call sign back only through SetTextIfDifferent, so
// the unchanged text raises no further change.
void THomeDataForm::HomeCallSignChange()
{
    App().HomeCallSign = Home.CallSign->text().left(kCallSignMax);
    RefreshSetupWindow();
}

void THomeDataForm::HomeLocationChange()
{
    App().HomeLocation = Home.Location->text().left(kLocationMax);
    RefreshSetupWindow();
}

// Only stores the text. The window is not refreshed for a Dx call sign.
void THomeDataForm::DxCallSignKeyUp()
{
    App().DxCallSign = Dx.CallSign->text().left(kCallSignMax);
}

void THomeDataForm::DxLocationChange()
{
    App().DxLocation = Dx.Location->text().left(kLocationMax);
    RefreshSetupWindow();
}

void THomeDataForm::DxLocationKeyUp()
{
    App().DxLocation = Dx.Location->text().left(kLocationMax);
}

// clear() does not raise textEdited, so the flag is set by hand. The next key release then parses
// the field even if that key changes nothing.
void THomeDataForm::GridSquareClick(Station station)
{
    PanelOf(station).GridSquare->clear();
    gridSquareEdited_[int(station)] = true;
}

// LocatorToPosition decides the branch. Invalid shows a note and red text and writes nothing else.
// PositionSet also rewrites the decimals and hemispheres and empties call sign and location. Every
// other result writes only DMS and the grid square.
void THomeDataForm::GridSquareKeyUp(Station station)
{
    // A key that left the text as it was (Tab into the field, an arrow) is no entry.
    if (!std::exchange(gridSquareEdited_[int(station)], false))
        return;
    AppState& s = App();
    StationPanel& p = PanelOf(station);
    const LocatorEntry entry = LocatorToPosition(s, station, p.GridSquare->text());
    const StationFields f = FieldsOf(s, station);
    ShowNote(station, p.GridSquare,
             entry == LocatorEntry::Invalid
                 ? InvalidLocatorNote(p.GridSquare->text(), f.ShownLocator)
                 : QString());
    if (entry == LocatorEntry::Invalid) {
        MarkGridSquare(station, true);
        return;
    }
    if (entry == LocatorEntry::PositionSet) {
        WriteDecimalFields(station);
        p.LatHemisphere->setText(f.LatHemisphere);
        p.LongHemisphere->setText(f.LongHemisphere);
        // Emptying a filled call sign or location field refreshes the window.
        p.CallSign->clear();
        p.Location->clear();
    }
    // The grid square is rewritten to ShownLocator, which can differ from what was typed.
    WriteDmsFields(station);
    SetTextIfDifferent(p.GridSquare, f.ShownLocator);
}

// A Home dish step refreshes the whole window, including the beam box and titles. The Dx steps
// below rewrite only the Dx dish box.
void THomeDataForm::HomeDishUpClick()
{
    StepDish(App().HomeDishCm, true, App());
    RefreshSetupWindow();
}

void THomeDataForm::HomeDishDownClick()
{
    StepDish(App().HomeDishCm, false, App());
    RefreshSetupWindow();
}

void THomeDataForm::DxDishUpClick()
{
    StepDish(App().DxDishCm, true, App());
    Dx.DishBox->setText(DishBoxText(App().DxDishCm));
}

void THomeDataForm::DxDishDownClick()
{
    StepDish(App().DxDishCm, false, App());
    Dx.DishBox->setText(DishBoxText(App().DxDishCm));
}

// ---- Get and save -------------------------------------------------------------

void THomeDataForm::GetHomeDataClick()
{
    AppState& s = App();
    LoadSetupForWindow(s);
    SplitStationToDms(s, Station::Home);
    WriteDmsFields(Station::Home);
    SetTextIfDifferent(Home.CallSign, s.HomeCallSign);
    SetTextIfDifferent(Home.Location, s.HomeLocation);
    WriteNumeric(Station::Home, NumericField::UtcOffset, s.HomeUtcOffset);
    WriteNumeric(Station::Home, NumericField::Height, s.HomeHeightM);
    PositionToLocator(s, Station::Home);
    RefreshSetupWindow();
}

// Same sequence as the Home get, using the Dx station's values.
void THomeDataForm::GetDxDataClick()
{
    AppState& s = App();
    LoadSetupForWindow(s);
    SplitStationToDms(s, Station::Dx);
    WriteDmsFields(Station::Dx);
    SetTextIfDifferent(Dx.CallSign, s.DxCallSign);
    SetTextIfDifferent(Dx.Location, s.DxLocation);
    const long double utc = s.DxUtcOffset;
    const long double height = s.DxHeightM;
    WriteNumeric(Station::Dx, NumericField::UtcOffset, utc);
    WriteNumeric(Station::Dx, NumericField::Height, height);
    PositionToLocator(s, Station::Dx);
    RefreshSetupWindow();
}

// A failed SaveSetup stops here, with no SetupSaved signal and no database offer.
void THomeDataForm::SaveHomeDataClick()
{
    if (!SaveSetup(App()))
        return;
    Q_EMIT SetupSaved();
    SaveHomeToDatabase();
}

void THomeDataForm::SaveDxDataClick()
{
    if (!SaveSetup(App()))
        return;
    Q_EMIT SetupSaved();
    SaveDxToDatabase();
}

// Runs when the save button loses focus for a real move, not for a window switch or a popup.
void THomeDataForm::SaveButtonExit()
{
    Q_EMIT MainWindowWanted();
}

// The Home station is offered to the database only when GridSquareWork, location and call sign are
// all non-empty. Otherwise focus goes to the grid square.
void THomeDataForm::SaveHomeToDatabase()
{
    AppState& s = App();
    if (s.GridSquareWork.isEmpty() || s.HomeLocation.isEmpty() || s.HomeCallSign.isEmpty()) {
        Tell(MessageBoxes::Kind::Information,
             QStringLiteral("The Home Data has not been defined fully.\r\n\r\nEnter the Home Call "
                            "sign and Dx Location info."),
             MainOffset(320, 400));
        Home.GridSquare->setFocus();
        return;
    }
    SaveStationToDatabase(Station::Home,
                          QStringLiteral("Do you now wish save your Home Data information to the "
                                         "User section of DXCC Data Base ?"));
}

void THomeDataForm::SaveDxToDatabase()
{
    SaveStationToDatabase(Station::Dx,
                          QStringLiteral("Do you now wish save your Dx Data information to the "
                                         "User section of DXCC Data Base ?"));
}

// Both save buttons end alike: the station goes to the user area on Yes, then
// the database window closes and the main window comes back.
void THomeDataForm::SaveStationToDatabase(Station side, const QString& question)
{
    // Writability is checked only after Yes. AlreadyThere and a negative Row each show their
    // message. A successful add emits DatabaseChanged before SaveDatabase writes the file. The
    // three lines at the end run on every path, including No.
    AppState& s = App();
    if (Ask(question, MainOffset(160, 420)) == MessageBoxes::Answer::Yes && DatabaseWritable()) {
        const AddStationResult added =
            AddStationToUserArea(s.StationDatabase, StationFromState(s, side));
        if (added.AlreadyThere) {
            Tell(MessageBoxes::Kind::Information, added.Message, MainOffset(320, 400));
        } else if (added.Row < 0) {
            Tell(MessageBoxes::Kind::Error, added.Message, QPoint(-1, -1));
        } else {
            Q_EMIT DatabaseChanged();
            SaveDatabase();
        }
    }
    Q_EMIT DatabaseCloseWanted();
    RefreshSetupWindow();
    Q_EMIT MainWindowWanted();
}

// ---- Options -------------------------------------------------------------------

void THomeDataForm::OptionsListClick(int item)
{
    bool keepSelection = false;
    switch (item) {
    case 0:
        SelectDxStationOption();
        break;
    case 1:
        keepSelection = App().DxGridSquare.isEmpty();
        GoToCalculatorOption();
        break;
    case 2:
        AddNewStationOption();
        break;
    case 3:
        DeleteEntryOption();
        break;
    default:
        return;
    }
    if (!keepSelection)
        OptionsList->clearSelection();
}

void THomeDataForm::SelectDxStationOption()
{
    AppState& s = App();
    // The coordinator opens the database over this window and takes its
    // current row as SelectedDbRow.
    Q_EMIT DatabaseWanted();
    // StationPicked is set after the request. AddNewStationOption and DeleteEntryOption both
    // refuse to run while it is 0.
    s.StationPicked = 1;
    RefreshSetupWindow();
}

// An empty Dx grid square shows a message and puts focus on that field. Otherwise the window hides
// and hands control back, as the close button does.
void THomeDataForm::GoToCalculatorOption()
{
    if (App().DxGridSquare.isEmpty()) {
        Tell(MessageBoxes::Kind::Information, QStringLiteral("Dx Data has not been defined"),
             MainOffset(320, 400));
        Dx.GridSquare->setFocus();
        return;
    }
    hide();
    ReturnToMainWindow();
}

// Checks run in order: a station picked, Dx data complete, database writable, a free row. Each
// failure returns before state or the grid changes.
void THomeDataForm::AddNewStationOption()
{
    AppState& s = App();
    if (s.StationPicked == 0) {
        Tell(MessageBoxes::Kind::Information,
             QStringLiteral("Select a Station from the Data Base first**"), QPoint(-1, -1));
        return;
    }
    if (s.DxGridSquare.isEmpty() || s.DxLocation.isEmpty() || s.DxCallSign.isEmpty()) {
        Tell(MessageBoxes::Kind::Information,
             QStringLiteral("The Dx Data has not been defined fully.\r\n\r\nEnter the Dx Call sign "
                            "and Dx Location info."),
             MainOffset(320, 400));
        return; // a row without location or call sign is no station
    }
    if (!DatabaseWritable())
        return;
    GridModel& grid = s.StationDatabase;
    // A full user area is reported before anything changes.
    if (!FindFreeRow(grid)) {
        Tell(MessageBoxes::Kind::Error, GridIndexOutOfRangeMessage, QPoint(-1, -1));
        return;
    }
    // The hemisphere button texts are copied into state before StationFromState builds the row, so
    // the row carries the hemispheres shown.
    TakeDxHemispheresFromButtons(s, Dx.LatHemisphere->text(), Dx.LongHemisphere->text());
    const QPoint at = DatabaseOffset(260, 400);
    // The question ends with location, call sign and grid square joined by single spaces.
    const QString question =
        QStringLiteral(
            "Do you wish save this new location to the Data Base File?\r\n\r\n        ") +
        s.DxLocation + QLatin1Char(' ') + s.DxCallSign + QLatin1Char(' ') + s.DxGridSquare;
    if (Ask(question, at) == MessageBoxes::Answer::Yes) {
        const AddStationResult added = AddStationToUserArea(grid, StationFromState(s, Station::Dx));
        if (added.AlreadyThere) {
            Tell(MessageBoxes::Kind::Information, added.Message, DatabaseOffset(320, 400));
        } else if (added.Row < 0) {
            Tell(MessageBoxes::Kind::Error, added.Message, QPoint(-1, -1));
        } else {
            Q_EMIT DatabaseChanged();
            if (SaveDatabase())
                Tell(MessageBoxes::Kind::Confirmation,
                     QStringLiteral("The Data Base File has been updated."),
                     DatabaseOffset(320, 400));
            // A row is requested after any successful add, even when the file save failed.
            Q_EMIT DatabaseRowWanted();
        }
    }
    Q_EMIT DatabaseCloseWanted();
    RefreshSetupWindow();
}

// Deletion needs a picked station, an editable selected row and a writable database, checked in
// that order. The confirmation is shown once the row is gone, and the file message only if the
// save succeeds.
void THomeDataForm::DeleteEntryOption()
{
    AppState& s = App();
    if (s.StationPicked == 0) {
        Tell(MessageBoxes::Kind::Information,
             QStringLiteral("Select a Station from the Data Base First"), MainOffset(320, 400));
        return;
    }
    if (!RowIsEditable(s.SelectedDbRow)) {
        Tell(MessageBoxes::Kind::Information, ProtectedRowMessage(), MainOffset(320, 400));
        return;
    }
    if (!DatabaseWritable())
        return;
    GridModel& grid = s.StationDatabase;
    if (Ask(DeleteQuestion(grid, s.SelectedDbRow), MainOffset(320, 400)) ==
        MessageBoxes::Answer::Yes) {
        if (!DeleteUserRow(grid, s.SelectedDbRow)) {
            Tell(MessageBoxes::Kind::Error, GridIndexOutOfRangeMessage, QPoint(-1, -1));
        } else {
            Q_EMIT DatabaseChanged();
            Tell(MessageBoxes::Kind::Confirmation,
                 QStringLiteral("The last data entry has now been deleted"), MainOffset(320, 420));
            if (SaveDatabase())
                Tell(MessageBoxes::Kind::Information,
                     QStringLiteral("The Data Base File has also been updated."),
                     MainOffset(320, 420));
        }
    }
    // Every path past the checks ends the same way: the database window closes, OpenedFromMain
    // becomes 1, the window refreshes and a recalculation is requested.
    Q_EMIT DatabaseCloseWanted();
    s.OpenedFromMain = 1;
    RefreshSetupWindow();
    Q_EMIT RecalculateWanted();
}
