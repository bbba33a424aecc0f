// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls at their design places (1009 × 770).

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include "BandTable.h"
#include "ClickablePanelWidget.h"
#include "DateTypingWidget.h"
#include "MainPaletteView.h"
#include "MainResultSlotsView.h"
#include "ScaledLayoutWidget.h"
#include "SpinButtonWidget.h"
#include "Unit1.h"

namespace
{

// A sunken read-only box, as the window shows its figures.
QLabel* Box(QWidget* parent, const char* name, const QRect& r, const QString& hint = QString(),
            const QColor& colour = QColor(255, 255, 255))
{
    // The label is owned by its parent. Auto-fill is needed for the palette's Window colour, white
    // by default, to paint the box.
    auto* box = new QLabel(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(r);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    box->setIndent(4);
    box->setAutoFillBackground(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Window, colour);
    box->setPalette(p);
    // A tooltip is set only when a hint is given, so boxes without one show none.
    if (!hint.isEmpty())
        box->setToolTip(hint);
    return box;
}

// A plain caption with no object name, so findChild lookups never return it.
QLabel* Caption(QWidget* parent, const QString& text, const QRect& r)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(r);
    label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    return label;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text, const QRect& r,
                    const QString& hint = QString())
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(r);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

QGroupBox* Group(QWidget* parent, const char* name, const QString& title, const QRect& r)
{
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setGeometry(r);
    return g;
}

// One station's box: position, dish with its spin button, and beam width. The
// two stations differ only in their names, title, place and dish colour.
QGroupBox* StationBox(QWidget* parent, const QString& prefix, const QString& title, int top,
                      const QColor& dishColour, const char* spinName, QLabel*& longitude,
                      QLabel*& latitude, QLabel*& dish, SpinButton*& spin, QLabel*& beam)
{
    // Builds each child's object name from the station prefix; for example, "Home" and "DishBox"
    // give "HomeDishBox". The returned QByteArray is a temporary that lives until the end of the
    // calling statement, so the constData pointer stays valid through each Group or Box call.
    const auto name = [&prefix](const char* what) {
        return (prefix + QLatin1String(what)).toLatin1();
    };
    // Both station boxes share x 334 and a 330 × 76 size; only their top differs.
    QGroupBox* box = Group(parent, name("StationBox").constData(), title, QRect(334, top, 330, 76));
    Caption(box, QStringLiteral("Longitude"), QRect(10, 22, 66, 22));
    longitude = Box(box, name("LongitudeBox").constData(), QRect(78, 22, 96, 22));
    Caption(box, QStringLiteral("Latitude"), QRect(10, 48, 66, 22));
    latitude = Box(box, name("LatitudeBox").constData(), QRect(78, 48, 96, 22));
    Caption(box, QStringLiteral("Dish"), QRect(184, 22, 44, 22));
    dish = Box(box, name("DishBox").constData(), QRect(228, 22, 74, 22),
               QStringLiteral("Vary dish diameter"), dishColour);
    // The spin button sits just right of the dish box and is taller than it, from 20 to 46 against
    // 22 to 44.
    spin = new SpinButton(box);
    spin->setObjectName(QString::fromLatin1(spinName));
    spin->setGeometry(304, 20, 18, 26);
    spin->setToolTip(QStringLiteral("Vary dish diameter"));
    Caption(box, QStringLiteral("Beam"), QRect(184, 48, 44, 22));
    beam = Box(box, name("BeamwidthBox").constData(), QRect(228, 48, 74, 22));
    return box;
}

} // namespace

// BindResultSlots must run last because it finds result controls by object name. Any control not
// yet created at that point would leave a null slot.
void TForm1::CreateControls()
{
    CreateLiveDisplay();
    CreateStationBoxes();
    CreateBandAndDate();
    CreateChartButtons();
    CreateCharts();
    CreateEphemerisPanels();
    CreateOverlays();
    BindResultSlots();
}

void TForm1::BindResultSlots()
{
    // findChild searches all descendants of Client, so controls inside group boxes and panels are
    // found. A slot whose name matches no child stays nullptr.
    for (int i = 0; i < ResultSlotCount; ++i)
        SlotControls[size_t(i)] = Client->findChild<QWidget*>(
            QString::fromLatin1(ResultSlotControlName(static_cast<ResultSlot>(i))));
}

QWidget* TForm1::SlotControl(ResultSlot slot) const
{
    const int index = static_cast<int>(slot);
    // An index outside 0 to ResultSlotCount - 1 gives nullptr instead of reading past the array.
    return index >= 0 && index < ResultSlotCount ? SlotControls[size_t(index)] : nullptr;
}

void TForm1::CreateLiveDisplay()
{
    // Six tabs, each sized to its text because expanding is off and no base line is drawn.
    TabControl1 = new QTabBar(Client);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    TabControl1->setGeometry(0, 0, 640, 26);
    TabControl1->setExpanding(false);
    TabControl1->setDrawBase(false);
    for (const char* tab : {"Tavrel", "Planner Calculator", "DxData Base", "Home Data setup",
                            "Hint setup", "Ephemeris Data"})
        TabControl1->addTab(QString::fromLatin1(tab));

    TabControl2 = new QFrame(Client);
    TabControl2->setObjectName(QStringLiteral("TabControl2"));
    // The frame ends at x 1009, the right edge of the design width, so the Help, About and Exit
    // buttons sit at the window's right corner.
    TabControl2->setGeometry(790, 0, 219, 26);
    HelpTab = Button(TabControl2, "HelpTab", QStringLiteral("Help"), QRect(2, 1, 70, 24));
    AboutTab = Button(TabControl2, "AboutTab", QStringLiteral("About"), QRect(74, 1, 70, 24));
    ExitTab = Button(TabControl2, "ExitTab", QStringLiteral("Exit"), QRect(146, 1, 70, 24));

    // Two stacked cream lines at the top left: the current UTC time above the local time.
    UtcLabel = Box(Client, "UtcLabel", QRect(6, 32, 320, 22),
                   QStringLiteral("Current UTC Date and Time"), MainColours::Cream);
    LocalLabel = Box(Client, "LocalLabel", QRect(6, 56, 320, 22),
                     QStringLiteral("Local Current Date and Time"), MainColours::Cream);

    // The live panel lays its boxes in two columns, at x 8 and x 162, in rows 24 pixels apart.
    LivePanel =
        Group(Client, "LivePanel", QStringLiteral(" Home Station  "), QRect(6, 82, 320, 122));
    LivePanel->setToolTip(QStringLiteral("Station A current source position"));
    RightAscensionLabel = Box(LivePanel, "RightAscensionLabel", QRect(8, 22, 148, 22));
    DeclinationLabel = Box(LivePanel, "DeclinationLabel", QRect(162, 22, 150, 22));
    AzimuthLabel = Box(LivePanel, "AzimuthLabel", QRect(8, 46, 148, 22));
    ElevationLabel = Box(LivePanel, "ElevationLabel", QRect(162, 46, 150, 22));
    HourAngleLabel = Box(LivePanel, "HourAngleLabel", QRect(8, 70, 148, 22));
    SunMoonButton = Button(LivePanel, "SunMoonButton", QStringLiteral("Moon"),
                           QRect(162, 70, 70, 22), QStringLiteral("Click to select Sun or Moon"));
    // The libration box spans both columns and centres its text.
    LibrationLabel =
        Box(LivePanel, "LibrationLabel", QRect(8, 94, 304, 22), QString(), MainColours::MoneyGreen);
    LibrationLabel->setAlignment(Qt::AlignCenter);
}

void TForm1::CreateStationBoxes()
{
    // The home box runs from y 28 to 104 and the Dx box starts at 132. The 28-pixel gap holds the
    // "X 10" switch at y 106 to 130.
    HomeStationBox = StationBox(Client, "Home", QStringLiteral("(A)   Home Station  "), 28,
                                MainColours::Cream, "DishStationA", HomeLongitudeBox,
                                HomeLatitudeBox, HomeDishBox, DishStationA, HomeBeamwidthBox);
    DxStationBox = StationBox(Client, "Dx", QStringLiteral("(B)   Dx Station "), 132,
                              MainColours::MoneyGreen, "DishStationB", DxLongitudeBox,
                              DxLatitudeBox, DxDishBox, DishStationB, DxBeamwidthBox);

    X10Button = new ClickablePanel(QStringLiteral("X 10"), Client);
    X10Button->setObjectName(QStringLiteral("X10Button"));
    X10Button->setGeometry(562, 106, 74, 24);
    X10Button->setToolTip(QStringLiteral("Step the dish diameters by 10 cm"));

    // The frequency and Moon diameter boxes pair up on one row, and the beam width ratio and
    // correction factor boxes on the next.
    FrequencyBox = Box(Client, "FrequencyBox", QRect(334, 212, 162, 24),
                       QStringLiteral("Libration calculation frequency"), MainColours::Cream);
    MoonDiameterBox = Box(Client, "MoonDiameterBox", QRect(502, 212, 162, 24),
                          QStringLiteral("Current Moon diameter"));
    BeamwidthRatioBox = Box(Client, "BeamwidthRatioBox", QRect(334, 240, 162, 24),
                            QStringLiteral("Beam width ratio"));
    CorrectionFactorBox = Box(Client, "CorrectionFactorBox", QRect(502, 240, 162, 24),
                              QStringLiteral("Varnek BWR correction factor"));

    SaveDataButton = Button(Client, "SaveDataButton", QStringLiteral("Save Data"),
                            QRect(334, 268, 106, 24), QStringLiteral("Save a Station Data File"));
    PrintSetupButton = Button(Client, "PrintSetupButton", QStringLiteral("Print Set up"),
                              QRect(446, 268, 106, 24), QStringLiteral("Choose and print a chart"));
    ResetSizeButton =
        Button(Client, "ResetSizeButton", QStringLiteral("Default Size"), QRect(558, 268, 106, 24),
               QStringLiteral("Reset Screen size to default"));
}

void TForm1::CreateBandAndDate()
{
    RadioGroup1 =
        Group(Client, "RadioGroup1", QStringLiteral("Libration Frequency"), QRect(2, 208, 330, 84));
    // The button group is owned by the form, not a widget. Each radio button's id is its index
    // into Bands.
    BandButtons = new QButtonGroup(this);
    // Five columns of two, filled column by column.
    for (int i = 0; i < BandCount; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(Bands[i].Caption), RadioGroup1);
        b->setObjectName(QStringLiteral("Band%1").arg(i));
        // The column is i / 2 and the row is i % 2. For example, i 0 sits at (3, 22), i 1 at (3,
        // 50) and i 2 at (68, 22).
        b->setGeometry(3 + 65 * (i / 2), 22 + 28 * (i % 2), 65, 24);
        QFont small = b->font();
        small.setPointSizeF(7.5);
        b->setFont(small);
        BandButtons->addButton(b, i);
    }

    Caption(Client, QStringLiteral("Calculation date (UTC)"), QRect(672, 30, 150, 16));
    DatePicker = new DateTypingEdit(Client);
    DatePicker->setObjectName(QStringLiteral("DatePicker"));
    DatePicker->setGeometry(672, 48, 150, 24);
    DatePicker->setCalendarPopup(true);
    // Shows dates such as "16 May 2010". The range limits both typing and the calendar popup.
    DatePicker->setDisplayFormat(QStringLiteral("d MMMM yyyy"));
    // The years the ephemeris is meant for.
    DatePicker->setDateRange(QDate(1900, 1, 1), QDate(2100, 12, 31));
    DatePicker->setToolTip(QStringLiteral("Change Date of calculation"));
    ResetDateButton = Button(Client, "ResetDateButton", QStringLiteral("Reset Date"),
                             QRect(672, 76, 150, 24), QStringLiteral("Use Current Date/Time"));

    // The panel's object name comes from its result slot, so BindResultSlots can find it. The
    // arrow cursor is set explicitly on this clickable panel.
    Panel186 = new ClickablePanel(QString(), Client);
    Panel186->setObjectName(
        QString::fromLatin1(ResultSlotControlName(ResultSlot::HourWindowButton)));
    Panel186->setGeometry(830, 30, 173, 106);
    Panel186->setCursor(Qt::ArrowCursor);
    Panel186->setToolTip(QStringLiteral("Hour window of the Signal Width Time Window chart"));
    Caption(Panel186, QStringLiteral("Start Hour"), QRect(8, 6, 70, 22));
    StartHourBox = Box(Panel186, "StartHourBox", QRect(80, 6, 58, 22));
    // Each spin button sits right of its hour box, 4 pixels wider than the box on each side
    // vertically.
    StartHourSpin = new SpinButton(Panel186);
    StartHourSpin->setObjectName(QStringLiteral("StartHourSpin"));
    StartHourSpin->setGeometry(142, 4, 18, 26);
    Caption(Panel186, QStringLiteral("End  Hour"), QRect(8, 36, 70, 22));
    EndHourBox = Box(Panel186, "EndHourBox", QRect(80, 36, 58, 22));
    EndHourSpin = new SpinButton(Panel186);
    EndHourSpin->setObjectName(QStringLiteral("EndHourSpin"));
    EndHourSpin->setGeometry(142, 34, 18, 26);
    SaveHoursButton =
        Button(Panel186, "SaveHoursButton", QStringLiteral("Save Hours"), QRect(8, 68, 152, 28),
               QStringLiteral("Save Start and End Hour times"));

    // The three check boxes sit in one column, 22 pixels apart, and are not placed in a button
    // group.
    CheckBox1 = new QCheckBox(QStringLiteral("Stn A only"), Client);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(672, 108, 150, 20);
    CheckBox1->setToolTip(QStringLiteral("Calculate for the Home station only"));
    CheckBox3 = new QCheckBox(QStringLiteral("Stn A and B"), Client);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    CheckBox3->setGeometry(672, 130, 150, 20);
    CheckBox3->setToolTip(QStringLiteral("Calculate for the Home and the Dx station"));
    CheckBox2 = new QCheckBox(QStringLiteral("Calculate only above Horizon"), Client);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setGeometry(672, 152, 240, 20);
    CheckBox2->setToolTip(QStringLiteral("Plot only while the Moon is above the horizon"));

    // Named by its result slot, like Panel186, so it binds to CalculationComplete.
    Label146 = new QLabel(QStringLiteral("Calculation Complete"), Client);
    Label146->setObjectName(
        QString::fromLatin1(ResultSlotControlName(ResultSlot::CalculationComplete)));
    Label146->setGeometry(672, 246, 331, 18);
    Label146->setAlignment(Qt::AlignCenter);
    ProgressBar1 = new QProgressBar(Client);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(672, 268, 331, 20);
    ProgressBar1->setTextVisible(false);
    // The bar starts empty with no percentage text, on a 0 to 100 scale.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
}

void TForm1::CreateChartButtons()
{
    struct ButtonDef {
        int kind;
        const char* caption;
        const char* hint;
    };
    // The kinds 1 to 7 match the chart sweep kinds; 7 is the seven-day chart that DateAxisCaption
    // labels "Start Day".
    const ButtonDef defs[] = {
        {1, "Libration Rate", "Libration rate over the day"},
        {2, "Signal Width", "Echo signal width over the day"},
        {3, "Elevation Window", "Moon elevation at both stations"},
        {4, "Spatial off set", "Spatial offset between the stations"},
        {5, "Signal Width Time Window", "Signal width within the hour window"},
        {6, "Doppler", "Echo Doppler shift at each station"},
        {7, "7 Day S Width", "Calculate Signal Width for 7 consecutive days"},
    };
    // The count of 7 matches the entries in defs. The buttons are 143 pixels apart, so the last,
    // at x 864, ends at 1003, inside the 1009 width.
    for (int i = 0; i < 7; ++i) {
        const ButtonDef& d = defs[i];
        auto* b = new ClickablePanel(QString::fromLatin1(d.caption), Client);
        // Naming each button after its chart's result slot lets BindResultSlots bind it.
        b->setObjectName(QString::fromLatin1(ResultSlotControlName(ChartButtonSlot(d.kind))));
        b->setGeometry(6 + 143 * i, 298, 139, 30);
        // Two lines of "Signal Width Time Window" fit the button's height at
        // the smallest window size too.
        b->setLineWidth(1);
        QFont f = b->font();
        // Shrinks the font to 88% of its size, for example 9 pt to about 7.9 pt.
        f.setPointSizeF(f.pointSizeF() * 0.88);
        b->setFont(f);
        b->setToolTip(QString::fromLatin1(d.hint));
        // ChartButtons is indexed by kind, so this loop fills entries 1 to 7 only.
        ChartButtons[d.kind] = b;
    }
}

void TForm1::CreateOverlays()
{
    // The overlays are created after every other control. Later siblings stack above earlier ones,
    // so these panels cover the charts when shown.
    HintPanel = new QFrame(Client);
    HintPanel->setObjectName(QStringLiteral("HintPanel"));
    HintPanel->setGeometry(380, 60, 210, 170);
    HintPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    HintPanel->setLineWidth(2);
    HintPanel->setAutoFillBackground(true);
    Caption(HintPanel, QStringLiteral("On Screen Hints"), QRect(10, 6, 190, 20));
    HintList = new QListWidget(HintPanel);
    HintList->setObjectName(QStringLiteral("HintList"));
    HintList->setGeometry(10, 30, 190, 128);
    // Row n of the list is HintItems[n], matching ChooseHintItem's numbering: 3 is "Disable Hints"
    // and 4 is "No change".
    for (const char* item : HintItems)
        HintList->addItem(QString::fromLatin1(item));
    HintPanel->hide();

    PrintPanel = new QFrame(Client);
    PrintPanel->setObjectName(QStringLiteral("PrintPanel"));
    PrintPanel->setGeometry(600, 96, 240, 236);
    PrintPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PrintPanel->setLineWidth(2);
    PrintPanel->setAutoFillBackground(true);
    Caption(PrintPanel, QStringLiteral("Print a chart"), QRect(10, 6, 220, 20));
    MonoPrinterButton = new QRadioButton(QStringLiteral("Mono Printer"), PrintPanel);
    MonoPrinterButton->setObjectName(QStringLiteral("MonoPrinterButton"));
    MonoPrinterButton->setGeometry(10, 28, 110, 22);
    ColourPrinterButton = new QRadioButton(QStringLiteral("Colour Printer"), PrintPanel);
    ColourPrinterButton->setObjectName(QStringLiteral("ColourPrinterButton"));
    ColourPrinterButton->setGeometry(122, 28, 112, 22);
    ChartSelectList = new QListWidget(PrintPanel);
    ChartSelectList->setObjectName(QStringLiteral("ChartSelectList"));
    ChartSelectList->setGeometry(10, 54, 220, 140);
    // Seven entries in the chart buttons' order. Row 1, "Signal Width", starts selected.
    for (const char* item : {"Libration Rate", "Signal Width", "Elevation Window",
                             "Spatial off set", "Time Window", "Doppler", "7 Day S Width"})
        ChartSelectList->addItem(QString::fromLatin1(item));
    ChartSelectList->setCurrentRow(1);
    PrintButton = Button(PrintPanel, "PrintButton", QStringLiteral("Print"),
                         QRect(10, 200, 220, 28), QStringLiteral("Print the chosen chart"));
    // Both overlays start hidden.
    PrintPanel->hide();
}
