// SPDX-License-Identifier: GPL-3.0-or-later
#include "StationWindowsFixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <cmath>
#include <functional>

#include "FormatFixed.h"
#include "GridIniFile.h"
#include "SetupFile.h"
#include "SpinButtonWidget.h"
#include "StationDatabase.h"

namespace
{

using Panel = THomeDataForm::StationPanel;

// Fixture that builds fresh windows for each test. PanelOf and Leave pick and act on the Home or
// Dx panel of the setup window.
class SetupWindowTest : public StationWindowsTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the windows are created on whatever state it prepares.
        StationWindowsTest::SetUp();
        CreateWindows();
    }

    // Any value other than Station::Home selects the Dx panel.
    Panel& PanelOf(Station station) { return station == Station::Home ? setup->Home : setup->Dx; }

    // Leaves the field the way an operator does, into another field.
    void Leave(Station station)
    {
        // Moving focus into the call sign field takes it from the field being tested.
        // processEvents delivers the focus-out, so that field's leave handling has run before the
        // test reads it back.
        PanelOf(station).CallSign->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
};

// After every key the stored home call sign equals the prefix typed so far, and the main window's
// group box title ends with it. After "VK3", for example, the title reads "(A)   Home Station
// VK3".
TEST_F(SetupWindowTest, HomeCallSignRetitlesTheMainWindowAtEachKey)
{
    ShowSetup();
    QLineEdit* call = setup->Home.CallSign;
    call->setFocus();
    QString typed;
    for (char c : std::string("VK3ABC")) {
        QTest::keyClick(call, c);
        typed += QLatin1Char(c);
        EXPECT_EQ(App().HomeCallSign, typed);
        EXPECT_EQ(form1->HomeStationBox->title(), QStringLiteral("(A)   Home Station  ") + typed);
    }
}

// Each case is typed in mixed case and stored with its pair letters and digits upper and its last
// two letters lower ("qf22LE" becomes "QF22le"). The stored text gives -37.8125 = 37° 48' 45" S
// (0.8125 × 60 = 48.75') and 144.958333 = 144° 57' 30" E. For JJ00aa it gives 0.0208333 = 0° 1'
// 15" N and 0.0416667 = 0° 2' 30" E.
TEST_F(SetupWindowTest, GridSquareTypedSetsThePositionAndClearsCallAndLocation)
{
    struct Case {
        Station station;
        const char* typed;
        const char* stored;
        double lat, lon;
        const char *latDeg, *latMin, *latSec, *longDeg, *longMin, *longSec;
        const char *latLetter, *longLetter;
    };
    const Case cases[] = {
        {Station::Home, "qf22LE", "QF22le", -37.8125, 144.958333333333, "37", "48", "45", "144",
         "57", "30", "S", "E"},
        {Station::Dx, "jj00AA", "JJ00aa", 0.0208333333333, 0.0416666666667, "0", "1", "15", "0",
         "2", "30", "N", "E"},
    };
    for (const Case& c : cases) {
        // The state is reset for each case, so nothing stored by the previous case can satisfy
        // this one's checks.
        App() = AppState{};
        App().ShowStationB = 1;
        App().HomeDishCm = 300;
        App().DxDishCm = 250;
        ShowSetup();
        Panel& p = PanelOf(c.station);
        // A call sign and location are entered first so the test can show that completing a
        // locator clears both.
        TypeOver(p.CallSign, "VK3ABC");
        TypeOver(p.Location, "Melbourne");
        QApplication::processEvents();

        // Clicking the grid square empties it, as the next line checks, so the typed locator
        // starts from an empty field.
        QTest::mouseClick(p.GridSquare, Qt::LeftButton);
        EXPECT_TRUE(p.GridSquare->text().isEmpty());
        p.GridSquare->setFocus();
        // Fewer than six characters change nothing but the stored text.
        Type(p.GridSquare, std::string(c.typed).substr(0, 4).c_str());
        // After four characters the latitude is still 0.0, while ShownLocator already holds those
        // four characters.
        const StationFields partial = FieldsOf(App(), c.station);
        EXPECT_EQ(double(partial.Latitude), 0.0) << c.typed;
        EXPECT_EQ(partial.ShownLocator, QString::fromLatin1(c.typed).left(4));
        // `c.typed + 4` points past the first four characters, so only the last two are typed and
        // the locator completes on the sixth key.
        Type(p.GridSquare, c.typed + 4);

        const StationFields f = FieldsOf(App(), c.station);
        EXPECT_EQ(p.GridSquare->text(), QString::fromLatin1(c.stored)) << c.typed;
        EXPECT_EQ(f.ShownLocator, QString::fromLatin1(c.stored));
        EXPECT_NEAR(double(f.Latitude), c.lat, 1e-9) << c.typed;
        EXPECT_NEAR(double(f.Longitude), c.lon, 1e-9) << c.typed;
        // Pairs each degree, minute and second field with the text the case expects, so one loop
        // checks all six fields.
        const QList<std::pair<QLineEdit*, const char*>> dms{
            {p.LatDeg, c.latDeg},   {p.LatMin, c.latMin},   {p.LatSec, c.latSec},
            {p.LongDeg, c.longDeg}, {p.LongMin, c.longMin}, {p.LongSec, c.longSec}};
        for (const auto& [edit, text] : dms)
            EXPECT_EQ(edit->text(), QString::fromLatin1(text)) << edit->objectName().toStdString();
        EXPECT_EQ(p.LatHemisphere->text(), QString::fromLatin1(c.latLetter));
        EXPECT_EQ(p.LongHemisphere->text(), QString::fromLatin1(c.longLetter));
        // The decimal latitude field shows the value through FormatFixed with width 18 and 5
        // decimals.
        EXPECT_EQ(p.Latitude->text(), FormatFixed(c.lat, 18, 5));
        EXPECT_TRUE(p.CallSign->text().isEmpty());
        EXPECT_TRUE(p.Location->text().isEmpty());
        EXPECT_TRUE(f.CallSign.isEmpty());
        EXPECT_TRUE(f.Location.isEmpty());
        // Only the Home station feeds the main window title. With the call sign cleared, the title
        // is the fixed prefix with nothing after it.
        if (c.station == Station::Home) {
            EXPECT_EQ(App().HomeGridSquare, QString::fromLatin1(c.stored));
            EXPECT_EQ(form1->HomeStationBox->title(), QStringLiteral("(A)   Home Station  "));
        }
    }
}

TEST_F(SetupWindowTest, DegreeFieldsTakeTheClampedValueAndShowItOnceLeft)
{
    // StationFields holds references; reach the companions through a copy of it.
    const auto companion = [](Station station, const char* which) {
        const StationFields f = FieldsOf(App(), station);
        const QString name = QString::fromLatin1(which);
        if (name == QLatin1String("LatDeg"))
            return f.LatDeg;
        if (name == QLatin1String("LatMin"))
            return f.LatMin;
        if (name == QLatin1String("LatSec"))
            return f.LatSec;
        return f.LongDeg;
    };
    // A row names its field by a pointer to a Panel member, so one table covers either panel.
    // `used` is the value the state takes and `shown` is the text left after leaving the field.
    struct Row {
        Station station;
        QLineEdit* Panel::*field;
        const char* companionName;
        const char* typed;
        int32_t used;
        const char* shown;
    };
    // Seconds clamp to 59, latitude degrees to 90 and longitude degrees to 179. In "4x5" the x is
    // not taken, which leaves 45, and a lone "-" counts as 0.
    const Row rows[] = {
        {Station::Home, &Panel::LatDeg, "LatDeg", "75", 75, "75"},
        {Station::Home, &Panel::LatSec, "LatSec", "75", 59, "59"},
        {Station::Home, &Panel::LatSec, "LatSec", "4x5", 45, "45"},
        {Station::Home, &Panel::LatDeg, "LatDeg", "95", 90, "90"},
        {Station::Home, &Panel::LongDeg, "LongDeg", "185", 179, "179"},
        {Station::Home, &Panel::LatDeg, "LatDeg", "-", 0, "0"},
        {Station::Dx, &Panel::LatDeg, "LatDeg", "95", 90, "90"},
        {Station::Dx, &Panel::LongDeg, "LongDeg", "185", 179, "179"},
    };
    App().ShowStationB = 1;
    ShowSetup();
    for (const Row& r : rows) {
        // `.*` applies the member pointer to the chosen panel.
        QLineEdit* edit = PanelOf(r.station).*r.field;
        TypeOver(edit, r.typed);
        // The clamped value is already in the state while the field still shows what was typed.
        EXPECT_EQ(companion(r.station, r.companionName), r.used) << r.typed;
        Leave(r.station);
        // Only after leaving does the field show the clamped value, and the state still holds the
        // same number.
        EXPECT_EQ(edit->text(), QString::fromLatin1(r.shown)) << r.typed;
        EXPECT_EQ(companion(r.station, r.companionName), r.used) << r.typed;
    }
    // The position follows the companions: 90° north, 179° west.
    EXPECT_NEAR(double(App().DxLatitude), 90.0, 1e-12);
    EXPECT_NEAR(double(App().DxLongitude), -179.0, 1e-12);
}

// Decimal degrees typed into either panel set the position and update the other displays at once.
// -37.8125 gives 37° 45" S and locator QF22le.
TEST_F(SetupWindowTest, DecimalFieldsTakeTypedDegreesForBothStations)
{
    App().ShowStationB = 1;
    ShowSetup();
    for (Station station : {Station::Home, Station::Dx}) {
        Panel& p = PanelOf(station);
        TypeOver(p.Latitude, "-37.8125");
        // The latitude text is not reformatted while the field still has focus.
        EXPECT_EQ(p.Latitude->text(), QStringLiteral("-37.8125"));
        TypeOver(p.Longitude, "144.958333");
        const StationFields f = FieldsOf(App(), station);
        EXPECT_NEAR(double(f.Latitude), -37.8125, 1e-12);
        EXPECT_NEAR(double(f.Longitude), 144.958333, 1e-12);
        EXPECT_EQ(p.LatDeg->text(), QStringLiteral("37"));
        EXPECT_EQ(p.LatSec->text(), QStringLiteral("45"));
        EXPECT_EQ(p.LatHemisphere->text(), QStringLiteral("S"));
        EXPECT_EQ(p.GridSquare->text(), QStringLiteral("QF22le"));
        Leave(station);
        // Once the field is left, the longitude is shown with five decimals, so 144.958333 becomes
        // 144.95833.
        EXPECT_EQ(p.Longitude->text(), QStringLiteral("144.95833"));
    }
}

TEST_F(SetupWindowTest, UtcOffsetsOutOfRange)
{
    struct Case {
        Station station;
        const char* typed;
        const char* textTyped;
        double valueTyped;
        const char* textLeft;
        double valueLeft;
        bool focusKept;
    };
    // Home and Dx treat the same bad offset differently. Home "24" is replaced at once by "0.0"
    // and focus moves on. Dx "24" and "-30" stay as typed until leaving, are then clamped to
    // ±23.5, and focus returns to the field. Home "9.75" is rounded to one decimal, "9.8", on
    // leaving.
    const Case cases[] = {
        {Station::Home, "24", "0.0", 0, "0.0", 0, false},
        {Station::Dx, "24", "24", 24, "23.5", 23.5, true},
        {Station::Dx, "-30", "-30", -30, "-23.5", -23.5, true},
        {Station::Home, "9.75", "9.75", 9.75, "9.8", 9.8, false},
    };
    App().ShowStationB = 1;
    ShowSetup();
    for (const Case& c : cases) {
        QLineEdit* utc = PanelOf(c.station).Utc;
        TypeOver(utc, c.typed);
        EXPECT_EQ(utc->text(), QString::fromLatin1(c.textTyped)) << c.typed;
        EXPECT_NEAR(double(FieldsOf(App(), c.station).UtcOffset), c.valueTyped, 1e-12) << c.typed;
        Leave(c.station);
        // The short wait lets events posted after the focus change run before the text, the value
        // and the focus are read.
        QTest::qWait(20);
        EXPECT_EQ(utc->text(), QString::fromLatin1(c.textLeft)) << c.typed;
        EXPECT_NEAR(double(FieldsOf(App(), c.station).UtcOffset), c.valueLeft, 1e-12) << c.typed;
        EXPECT_EQ(utc->hasFocus(), c.focusKept) << c.typed;
    }
}

TEST_F(SetupWindowTest, GetDxDataAfterASaveRestoresUtcAndHeight)
{
    App().ShowStationB = 1;
    ShowSetup();
    TypeOver(setup->Dx.Utc, "5.5");
    TypeOver(setup->Dx.Height, "120");
    // Answers are handed out in order: Ok for the first box shown by the save and No for the
    // second.
    Boxes().answers = {MessageBoxes::Answer::Ok, MessageBoxes::Answer::No};
    QTest::mouseClick(setup->Dx.SaveButton, Qt::LeftButton);
    // The saved setup file is expected to be exactly 328 bytes.
    ASSERT_EQ(FileBytes(QStringLiteral("Tavrel.dat")).size(), 328);
    EXPECT_TRUE(
        ShownTexts().contains(QStringLiteral("The Home Set up Data File has been updated.")));

    // The values are changed after the save so that only the Get button can bring back 5.5 and
    // 120.
    TypeOver(setup->Dx.Utc, "3");
    TypeOver(setup->Dx.Height, "7");
    // Confirms the new height has already reached the state, so the later 120 really comes from
    // the file.
    EXPECT_EQ(double(App().DxHeightM), 7.0);
    QTest::mouseClick(setup->Dx.GetButton, Qt::LeftButton);
    EXPECT_EQ(setup->Dx.Utc->text(), QStringLiteral("5.5"));
    EXPECT_EQ(setup->Dx.Height->text(), QStringLiteral("120"));
    EXPECT_EQ(double(App().DxUtcOffset), 5.5);
    EXPECT_EQ(double(App().DxHeightM), 120.0);
}

TEST_F(SetupWindowTest, HomeBeamFollowsItsSpinnerAtOnceDxBeamAtTheNextRefresh)
{
    App().ShowStationB = 1;
    App().HomeDishCm = 300;
    App().DxDishCm = 250;
    App().WavelengthMm = 231.3;
    ShowSetup();
    // Beam width is 70 × wavelength / dish diameter, with centimetres turned into millimetres. For
    // 300 cm that is 70 × 231.3 / 3000 = 5.397, shown as "5.40°".
    const auto beam = [](long double dishCm) {
        return FormatFixed(70 * 231.3L / (dishCm * 10), 6, 2) + QStringLiteral("\u00b0");
    };
    EXPECT_EQ(setup->Home.BeamBox->text(), beam(300));

    // One click on the up button adds 1 cm. The dish box shows metres to two decimals, and the
    // Home beam becomes 16191 / 3010 = 5.379, "5.38°".
    QTest::mouseClick(setup->Home.DishSpin->UpButton(), Qt::LeftButton);
    EXPECT_EQ(double(App().HomeDishCm), 301.0);
    EXPECT_EQ(setup->Home.DishBox->text(), QStringLiteral("3.01 M"));
    EXPECT_EQ(setup->Home.BeamBox->text(), beam(301));

    const QString dxBeamBefore = setup->Dx.BeamBox->text();
    EXPECT_EQ(dxBeamBefore, beam(250));
    QTest::mouseClick(setup->Dx.DishSpin->DownButton(), Qt::LeftButton);
    EXPECT_EQ(double(App().DxDishCm), 249.0);
    EXPECT_EQ(setup->Dx.DishBox->text(), QStringLiteral("2.49 M"));
    // The Dx beam keeps its old text, 6.48° for 250 cm, right after the Dx spinner moves.
    EXPECT_EQ(setup->Dx.BeamBox->text(), dxBeamBefore);
    // A refresh is what brings the Dx beam up to date: 16191 / 2490 = 6.502, "6.50°".
    setup->RefreshSetupWindow();
    EXPECT_EQ(setup->Dx.BeamBox->text(), beam(249));
}

TEST_F(SetupWindowTest, SaveHomeWithoutGridSquareSavesTheSetupButNotTheDatabase)
{
    // The shipped database is copied in and its bytes kept, so the test can prove the save left it
    // untouched.
    CopyShippedDatabase();
    const QByteArray database = FileBytes(QStringLiteral("DravikDXCC.ini"));
    ShowSetup();
    TypeOver(setup->Home.CallSign, "VK3ABC");
    TypeOver(setup->Home.Location, "Melbourne");
    QTest::mouseClick(setup->Home.GridSquare, Qt::LeftButton);
    setup->Home.GridSquare->setFocus();
    // Backspace in the emptied field makes sure the working grid square is empty before saving.
    QTest::keyClick(setup->Home.GridSquare, Qt::Key_Backspace);
    ASSERT_TRUE(App().GridSquareWork.isEmpty());
    // Earlier boxes are cleared, so only the messages of the save are counted.
    Boxes().shown.clear();

    QTest::mouseClick(setup->Home.SaveButton, Qt::LeftButton);
    EXPECT_EQ(FileBytes(QStringLiteral("Tavrel.dat")).size(), 328);
    // Exactly two messages are expected: the setup file notice, then the complaint that the Home
    // data is incomplete.
    ASSERT_EQ(ShownTexts().size(), 2) << ShownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ShownTexts()[0], QStringLiteral("The Home Set up Data File has been updated."));
    EXPECT_EQ(ShownTexts()[1], QStringLiteral("The Home Data has not been defined fully.\r\n\r\n"
                                              "Enter the Home Call sign and Dx Location info."));
    // The database file must match the copy byte for byte.
    EXPECT_EQ(FileBytes(QStringLiteral("DravikDXCC.ini")), database);
    // After the complaint, focus is on the Home grid square so it can be entered.
    EXPECT_TRUE(setup->Home.GridSquare->hasFocus());
}

TEST_F(SetupWindowTest, HomeStationSavedIntoRow460SurvivesARestart)
{
    CopyShippedDatabase();
    ShowSetup();
    // A decimal position, name, offset and height are typed so the saved row can be checked column
    // by column.
    TypeOver(setup->Home.Latitude, "-37.8125");
    TypeOver(setup->Home.Longitude, "144.958333");
    TypeOver(setup->Home.CallSign, "VK3ABC");
    TypeOver(setup->Home.Location, "Melbourne");
    TypeOver(setup->Home.Utc, "10");
    TypeOver(setup->Home.Height, "35");
    // Ok acknowledges the first box, and Yes accepts the offer to add the Home data to the
    // database.
    Boxes().answers = {MessageBoxes::Answer::Ok, MessageBoxes::Answer::Yes};
    QTest::mouseClick(setup->Home.SaveButton, Qt::LeftButton);
    EXPECT_TRUE(
        ShownTexts().contains(QStringLiteral("Do you now wish save your Home Data information to "
                                             "the User section of DXCC Data Base ?")));

    GridModel saved;
    // The database is read back from disk, not from memory, so the row is known to be written to
    // the file.
    ASSERT_TRUE(LoadGridFromIni(saved, QStringLiteral("DravikDXCC.ini")).ok);
    EXPECT_EQ(saved.CellText(StationColumn::Location, 460), QStringLiteral("Melbourne"));
    EXPECT_EQ(saved.CellText(StationColumn::CallSign, 460), QStringLiteral("VK3ABC"));
    EXPECT_EQ(saved.CellText(StationColumn::GridSquare, 460), QStringLiteral("QF22le"));
    EXPECT_EQ(saved.CellText(StationColumn::LatHemisphere, 460), QStringLiteral("S"));
    EXPECT_EQ(saved.CellText(StationColumn::UtcOffset, 460), QStringLiteral("10"));
    // Row 459 keeps its own entry, so the station went into 460 and overwrote nothing before it.
    EXPECT_NE(saved.CellText(StationColumn::Location, 459), QStringLiteral("Melbourne"));

    // A restart: new windows, fresh state, the station list opened from the main window.
    DestroyWindows();
    // Destroying the windows and resetting the state before recreating them stands in for a
    // restart. Anything seen afterwards had to be read back from the files.
    App() = AppState{};
    CreateWindows();
    EXPECT_EQ(App().HomeCallSign, QStringLiteral("VK3ABC"));
    // The station list is opened as it is from the main window.
    App().OpenedFromMain = 1;
    form4->OpenDatabaseWindow();
    EXPECT_EQ(form4->DatabaseGrid().CellText(StationColumn::Location, 460),
              QStringLiteral("Melbourne"));
    // The height typed earlier comes back in the reopened grid.
    EXPECT_EQ(form4->DatabaseGrid().CellText(StationColumn::HeightM, 460), QStringLiteral("35"));
    // The next station goes below it.
    EXPECT_EQ(FindFreeRow(form4->DatabaseGrid()), 461);
}

TEST_F(SetupWindowTest, DeletingIsRefusedInTheProtectedListAndAllowedInTheUserArea)
{
    CopyShippedDatabase();
    GridModel seeded;
    ASSERT_TRUE(LoadGridFromIni(seeded, QStringLiteral("DravikDXCC.ini")).ok);
    StationRow mine;
    mine.Location = QStringLiteral("Mine");
    mine.CallSign = QStringLiteral("ZZ1ZZ");
    // A user station is seeded at 460 and saved, so there is a user entry to delete beside the
    // protected row 459.
    ASSERT_EQ(AddStationToUserArea(seeded, mine).Row, 460);
    ASSERT_TRUE(SaveGridToIni(seeded, QStringLiteral("DravikDXCC.ini")).ok);
    // The protected row's name is kept so both cases can check it survives.
    const QString protectedName = seeded.CellText(StationColumn::Location, 459);

    struct Case {
        int row;
        bool deleted;
    };
    for (const Case& c : {Case{459, false}, Case{460, true}}) {
        ShowSetup();
        // A picked station and a selected row are needed before option 3 acts on that row. Yes
        // answers its confirmation.
        App().StationPicked = 1;
        App().SelectedDbRow = c.row;
        Boxes().shown.clear();
        Boxes().answers = {MessageBoxes::Answer::Yes};
        setup->OptionsListClick(3);
        GridModel onDisk;
        ASSERT_TRUE(LoadGridFromIni(onDisk, QStringLiteral("DravikDXCC.ini")).ok);
        // The protected row is intact on disk and in memory in both cases.
        EXPECT_EQ(onDisk.CellText(StationColumn::Location, 459), protectedName) << c.row;
        EXPECT_EQ(form4->DatabaseGrid().CellText(StationColumn::Location, 459), protectedName);
        if (c.deleted) {
            // The confirmation shows the row's location and call sign, followed by " 0 ".
            EXPECT_EQ(ShownTexts().value(0),
                      QStringLiteral("Delete this entry ? \r\n\r\nMine ZZ1ZZ 0 "));
            EXPECT_TRUE(
                ShownTexts().contains(QStringLiteral("The Data Base File has also been updated.")));
            EXPECT_TRUE(onDisk.CellIsEmpty(StationColumn::Location, 460));
            EXPECT_TRUE(form4->DatabaseGrid().CellIsEmpty(StationColumn::Location, 460));
            // Deleting empties the row's cells; the row count stays the same.
            EXPECT_EQ(onDisk.RowCount(), seeded.RowCount());
        } else {
            // For the protected row the refusal is the only box, and the user entry at 460 stays
            // on disk.
            EXPECT_EQ(ShownTexts(), QStringList{ProtectedRowMessage()});
            EXPECT_EQ(onDisk.CellText(StationColumn::Location, 460), QStringLiteral("Mine"));
        }
    }
}

TEST_F(SetupWindowTest, NewDxStationGoesToTheUserAreaOnlyWhenConfirmed)
{
    CopyShippedDatabase();
    const QByteArray shipped = FileBytes(QStringLiteral("DravikDXCC.ini"));
    struct Case {
        MessageBoxes::Answer answer;
        bool written;
    };
    // The No case runs first, so the shipped file is still unchanged when Yes is given.
    for (const Case& c :
         {Case{MessageBoxes::Answer::No, false}, Case{MessageBoxes::Answer::Yes, true}}) {
        App().ShowStationB = 1;
        ShowSetup();
        App().StationPicked = 1;
        // The grid square is typed before the call sign and location, because a completed locator
        // clears them.
        QTest::mouseClick(setup->Dx.GridSquare, Qt::LeftButton);
        setup->Dx.GridSquare->setFocus();
        Type(setup->Dx.GridSquare, "QF21ut");
        TypeOver(setup->Dx.CallSign, "VK3XYZ");
        TypeOver(setup->Dx.Location, "Geelong");
        ASSERT_EQ(App().DxLocation, QStringLiteral("Geelong"));
        Boxes().shown.clear();
        // The single answer goes to the save question raised by option 2.
        Boxes().answers = {c.answer};
        setup->OptionsListClick(2);

        ASSERT_FALSE(ShownTexts().isEmpty());
        EXPECT_EQ(ShownTexts()[0],
                  QStringLiteral("Do you wish save this new location to the Data Base File?"
                                 "\r\n\r\n        Geelong VK3XYZ QF21ut"));
        // The Dx display flag stays set, and QF21 lies south of the equator, hence the negative
        // latitude.
        EXPECT_EQ(App().ShowStationB, 1);
        EXPECT_LT(double(App().DxLatitude), 0.0);
        GridModel onDisk;
        ASSERT_TRUE(LoadGridFromIni(onDisk, QStringLiteral("DravikDXCC.ini")).ok);
        const GridModel& inMemory = form4->DatabaseGrid();
        // When declined, the file matches the shipped bytes and the user row stays empty in
        // memory.
        if (!c.written) {
            EXPECT_EQ(FileBytes(QStringLiteral("DravikDXCC.ini")), shipped);
            EXPECT_TRUE(inMemory.CellIsEmpty(StationColumn::Location, 460));
            continue;
        }
        EXPECT_TRUE(ShownTexts().contains(QStringLiteral("The Data Base File has been updated.")));
        // The cast gives the initializer list a single element type, const GridModel*, so the disk
        // copy and the live grid get the same checks.
        for (const GridModel* grid : {static_cast<const GridModel*>(&onDisk), &inMemory}) {
            EXPECT_EQ(grid->CellText(StationColumn::Location, 460), QStringLiteral("Geelong"));
            EXPECT_EQ(grid->CellText(StationColumn::CallSign, 460), QStringLiteral("VK3XYZ"));
            EXPECT_EQ(grid->CellText(StationColumn::GridSquare, 460), QStringLiteral("QF21ut"));
            EXPECT_EQ(grid->CellText(StationColumn::LatHemisphere, 460), QStringLiteral("S"));
            EXPECT_EQ(grid->CellText(StationColumn::LongHemisphere, 460), QStringLiteral("E"));
        }
    }
}

TEST_F(SetupWindowTest, OptionsNeedAStationFirst)
{
    struct Case {
        int item;
        QString message;
        bool selectionKept;
    };
    // Options 2 and 3 refuse without a picked station and drop the selection. Option 1 refuses an
    // undefined Dx station and keeps the selection.
    const Case cases[] = {
        {2, QStringLiteral("Select a Station from the Data Base first**"), false},
        {3, QStringLiteral("Select a Station from the Data Base First"), false},
        {1, QStringLiteral("Dx Data has not been defined"), true},
    };
    App().ShowStationB = 1;
    ShowSetup();
    // An emptied Dx grid square leaves the Dx station undefined.
    QTest::mouseClick(setup->Dx.GridSquare, Qt::LeftButton);
    setup->Dx.GridSquare->setFocus();
    QTest::keyClick(setup->Dx.GridSquare, Qt::Key_Backspace);
    // Confirms the Dx grid square is empty, so the Dx station counts as undefined.
    ASSERT_TRUE(App().DxGridSquare.isEmpty());
    for (const Case& c : cases) {
        Boxes().shown.clear();
        QListWidgetItem* item = setup->OptionsList->item(c.item);
        // The item is clicked at its centre in the viewport, so the list's own click handling
        // runs.
        QTest::mouseClick(setup->OptionsList->viewport(), Qt::LeftButton, {},
                          setup->OptionsList->visualItemRect(item).center());
        EXPECT_EQ(ShownTexts(), QStringList{c.message}) << c.item;
        EXPECT_EQ(item->isSelected(), c.selectionKept) << c.item;
        // No refusal closes the setup window.
        EXPECT_TRUE(setup->isVisible());
    }
    // The last message was about the Dx station, whose grid square is to be entered.
    EXPECT_TRUE(setup->Dx.GridSquare->hasFocus());

    // With a Dx station the calculator is reached and this window goes away.
    App().DxGridSquare = QStringLiteral("JJ00aa");
    // With a Dx grid square set, option 1 hides the setup window and leaves the main window
    // enabled.
    setup->OptionsListClick(1);
    EXPECT_FALSE(setup->isVisible());
    EXPECT_TRUE(form1->isEnabled());
}

} // namespace

namespace
{

// Adds PlaceStation, which enters the locator before the call sign and location because a
// completed locator empties them.
class SetupEntryTest : public SetupWindowTest
{
protected:
    // A station placed by its grid square, then named.
    void PlaceStation(Station station, const char* locator, const char* call, const char* where)
    {
        Panel& p = PanelOf(station);
        QTest::mouseClick(p.GridSquare, Qt::LeftButton);
        p.GridSquare->setFocus();
        Type(p.GridSquare, locator);
        TypeOver(p.CallSign, call);
        TypeOver(p.Location, where);
        // Delivers pending events so the typed name is settled before the caller reads it.
        QApplication::processEvents();
    }
};

// Keys that leave the grid square as it is (Tab arriving in the field, arrows,
// Shift) are no entry: the station keeps its name.
TEST_F(SetupEntryTest, KeysThatChangeNoGridSquareKeepCallSignAndLocation)
{
    App().ShowStationB = 1;
    ShowSetup();
    PlaceStation(Station::Home, "QF22le", "VK3ABC", "Melbourne");
    PlaceStation(Station::Dx, "FN42ki", "W1ABC", "Boston");
    for (Station station : {Station::Home, Station::Dx}) {
        Panel& p = PanelOf(station);
        const QString call = p.CallSign->text();
        const QString location = p.Location->text();
        ASSERT_FALSE(call.isEmpty());
        // Focus given with the Tab reason, plus the Tab key's release, imitates arriving in the
        // field by Tab.
        p.GridSquare->setFocus(Qt::TabFocusReason);
        // The release of the Tab that brought the focus here.
        QTest::keyRelease(p.GridSquare, Qt::Key_Tab);
        // Arrows, Shift and End move the cursor or do nothing to the text.
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Shift, Qt::Key_End})
            QTest::keyClick(p.GridSquare, key);
        const StationFields f = FieldsOf(App(), station);
        EXPECT_EQ(f.CallSign, call);
        EXPECT_EQ(f.Location, location);
        EXPECT_EQ(p.CallSign->text(), call);
        EXPECT_EQ(p.Location->text(), location);
    }
    // A key that does change it to a new locator still moves the station.
    QTest::keyClick(setup->Dx.GridSquare, Qt::Key_Backspace);
    // Backspace and 'j' turn FN42ki into FN42kj, a new locator, so the Dx call sign is cleared.
    QTest::keyClick(setup->Dx.GridSquare, 'j');
    EXPECT_EQ(App().DxGridSquare, QStringLiteral("FN42kj"));
    EXPECT_TRUE(App().DxCallSign.isEmpty());
}

// Whole minutes and seconds come back as typed, not a second short (42 3 0
// once showed 42 2 59, and the next key made it 20 59).
TEST_F(SetupEntryTest, TypedMinutesAndSecondsComeBackAsTyped)
{
    App().ShowStationB = 1;
    ShowSetup();
    struct Step {
        QLineEdit* Panel::*field;
        const char* keys;
        bool typedOn; // added to the field's text instead of replacing it
        double latitude;
        const char *deg, *min, *sec;
    };
    // Latitude is degrees + minutes/60 + seconds/3600. Minutes 3 give 42.05. Typing 0 after the 3
    // makes 30, which gives 42.5. Then 36 seconds give 42.05 + 0.01 = 42.06, and 21 minutes with
    // 36 seconds give 42.35 + 0.01 = 42.36.
    const Step steps[] = {
        {&Panel::LatDeg, "42", false, 42, "42", "0", "0"},
        {&Panel::LatMin, "3", false, 42.05, "42", "3", "0"},
        {&Panel::LatMin, "0", true, 42.5, "42", "30", "0"},
        {&Panel::LatMin, "3", false, 42.05, "42", "3", "0"},
        {&Panel::LatSec, "36", false, 42.06, "42", "3", "36"},
        {&Panel::LatMin, "21", false, 42.36, "42", "21", "36"},
    };
    for (Station station : {Station::Home, Station::Dx}) {
        Panel& p = PanelOf(station);
        for (const Step& step : steps) {
            QLineEdit* edit = p.*step.field;
            if (step.typedOn) {
                edit->setFocus();
                // The cursor goes to the end without selecting, so the typed key is added after
                // the existing text.
                edit->end(false);
                Type(edit, step.keys);
            } else {
                TypeOver(edit, step.keys);
            }
            const StationFields f = FieldsOf(App(), station);
            // Only the size of the latitude is compared, so the hemisphere left from earlier
            // entries does not matter.
            EXPECT_NEAR(std::fabs(double(f.Latitude)), step.latitude, 1e-12) << step.keys;
            EXPECT_EQ(p.LatDeg->text(), QString::fromLatin1(step.deg)) << step.keys;
            EXPECT_EQ(p.LatMin->text(), QString::fromLatin1(step.min)) << step.keys;
            EXPECT_EQ(p.LatSec->text(), QString::fromLatin1(step.sec)) << step.keys;
        }
    }
}

// A position off the globe is refused next to the field; the last valid one
// stays, and leaving the field shows it again.
TEST_F(SetupEntryTest, PositionsOffTheGlobeAreRefusedNextToTheField)
{
    App().ShowStationB = 1;
    ShowSetup();
    // Each key is taken while it gives a position: "95.5" keeps the 9 typed
    // before the 5, "400" keeps 40.
    struct Case {
        Station station;
        QLineEdit* Panel::*field;
        const char* typed;
        NumericField rule;
        double latitude, longitude;
        const char* shownOnLeaving;
    };
    // Each case names the rule whose refusal text appears and the position that must survive. The
    // minutes case needs latitude 90 first, where any minutes would pass the pole.
    const Case cases[] = {
        {Station::Home, &Panel::Latitude, "95.5", NumericField::DecimalLatitude, 9, -71.05,
         "9.00000"},
        {Station::Dx, &Panel::Longitude, "400", NumericField::DecimalLongitude, 42.8125, 40,
         "40.00000"},
        {Station::Home, &Panel::LatMin, "48", NumericField::LatMin, 90, -71.05, "0"},
    };
    for (const Case& c : cases) {
        Panel& p = PanelOf(c.station);
        // Every case starts from the same valid position, so what remains afterwards shows exactly
        // what the refused key kept.
        TypeOver(p.Latitude, "42.8125");
        TypeOver(p.Longitude, "-71.05");
        if (c.rule == NumericField::LatMin) {
            TypeOver(p.LatDeg, "95");
            EXPECT_EQ(p.LatMin->text(), QStringLiteral("0")); // 90 degrees take 0 0
            EXPECT_EQ(double(FieldsOf(App(), c.station).Latitude), 90.0);
        }
        QLineEdit* edit = p.*c.field;
        TypeOver(edit, c.typed);
        const StationFields f = FieldsOf(App(), c.station);
        EXPECT_EQ(double(f.Latitude), c.latitude) << c.typed;
        EXPECT_EQ(double(f.Longitude), c.longitude) << c.typed;
        // The refused text stays in the field while it has focus.
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed));
        EXPECT_TRUE(p.Note->isVisible()) << c.typed;
        EXPECT_EQ(p.Note->text(), RefusalText(c.rule));
        Leave(c.station);
        // Leaving shows the last value taken in that field's own format.
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shownOnLeaving)) << c.typed;
        // The next value taken puts the note away.
        TypeOver(p.Latitude, "-37.8125");
        // A valid latitude hides the note again.
        EXPECT_FALSE(p.Note->isVisible());
    }
    // Nothing impossible reached the file either.
    Boxes().answers = {MessageBoxes::Answer::Ok, MessageBoxes::Answer::No};
    // Ok and No answer the two boxes the save shows, so the database is left alone.
    QTest::mouseClick(setup->Home.SaveButton, Qt::LeftButton);
    AppState reread;
    // Reading the setup file into a separate state proves what was saved, not what stayed in
    // memory.
    ASSERT_EQ(LoadSetupForWindow(reread), SetupLoadStatus::Loaded);
    EXPECT_EQ(double(reread.HomeLatitude), -37.8125);
    EXPECT_EQ(double(reread.DxLongitude), 40);
}

// Six characters that are no locator are shown as such and never become the
// station's grid square; the station stays where it was.
TEST_F(SetupEntryTest, AnInvalidGridSquareIsShownAsInvalidAndNotStored)
{
    App().ShowStationB = 1;
    ShowSetup();
    for (Station station : {Station::Home, Station::Dx}) {
        PlaceStation(station, "QF22le", "VK3ABC", "Melbourne");
        Panel& p = PanelOf(station);
        // The normal text colour is taken before the bad entry, so the refresh can be checked
        // against it.
        const QColor normal = p.GridSquare->palette().color(QPalette::Text);
        QTest::mouseClick(p.GridSquare, Qt::LeftButton);
        p.GridSquare->setFocus();
        Type(p.GridSquare, "ZZ99zz");

        const StationFields f = FieldsOf(App(), station);
        // The station's locator, latitude and call sign all stay as they were before "ZZ99zz".
        EXPECT_EQ(f.ShownLocator, QStringLiteral("QF22le"));
        EXPECT_EQ(station == Station::Home ? App().HomeGridSquare : App().DxGridSquare,
                  QStringLiteral("QF22le"));
        EXPECT_NEAR(double(f.Latitude), -37.8125, 1e-12);
        EXPECT_EQ(f.CallSign, QStringLiteral("VK3ABC"));
        EXPECT_EQ(p.GridSquare->text(), QStringLiteral("ZZ99zz"));
        // The field keeps the bad text but marks it red.
        EXPECT_EQ(p.GridSquare->palette().color(QPalette::Text), QColor(Qt::red));
        EXPECT_TRUE(p.Note->isVisible());
        EXPECT_EQ(p.Note->text(), QStringLiteral("ZZ99zz is no grid square; the station stays "
                                                 "in QF22le."));

        // The next refresh shows the station's locator again, unmarked.
        setup->RefreshSetupWindow();
        // The refresh puts the stored locator back and drops the red.
        EXPECT_EQ(p.GridSquare->text(), QStringLiteral("QF22le"));
        EXPECT_EQ(p.GridSquare->palette().color(QPalette::Text), normal);
    }
}

TEST_F(SetupEntryTest, AnUndefinedDxStationIsNotAddedToTheDataBase)
{
    CopyShippedDatabase();
    const QByteArray shipped = FileBytes(QStringLiteral("DravikDXCC.ini"));
    App().ShowStationB = 1;
    ShowSetup();
    App().StationPicked = 1;
    // The empty call sign leaves the Dx station incomplete.
    PlaceStation(Station::Dx, "QF21ut", "", "Geelong"); // no call sign
    Boxes().shown.clear();
    // Option 2 is refused with that single message instead of the save question.
    setup->OptionsListClick(2);
    EXPECT_EQ(ShownTexts(), QStringList{QStringLiteral(
                                "The Dx Data has not been defined fully.\r\n\r\nEnter the Dx Call "
                                "sign and Dx Location info.")});
    // Neither the file nor the in-memory grid gains a row.
    EXPECT_EQ(FileBytes(QStringLiteral("DravikDXCC.ini")), shipped);
    EXPECT_TRUE(form4->DatabaseGrid().CellIsEmpty(StationColumn::Location, FirstUserRow));
}

TEST_F(SetupEntryTest, SavingTheSameHomeStationTwiceAddsOneRow)
{
    CopyShippedDatabase();
    ShowSetup();
    PlaceStation(Station::Home, "QF22le", "VK3ABC", "Melbourne");
    // The second pass saves the identical station again.
    for (int time = 1; time <= 2; ++time) {
        Boxes().shown.clear();
        // Ok for the first box, then Yes to adding the station to the database.
        Boxes().answers = {MessageBoxes::Answer::Ok, MessageBoxes::Answer::Yes};
        QTest::mouseClick(setup->Home.SaveButton, Qt::LeftButton);
        GridModel onDisk;
        ASSERT_TRUE(LoadGridFromIni(onDisk, QStringLiteral("DravikDXCC.ini")).ok);
        EXPECT_EQ(onDisk.CellText(StationColumn::CallSign, FirstUserRow), QStringLiteral("VK3ABC"));
        // The row after the first user row stays empty after either save.
        EXPECT_TRUE(onDisk.CellIsEmpty(StationColumn::Location, FirstUserRow + 1)) << time;
        EXPECT_TRUE(form4->DatabaseGrid().CellIsEmpty(StationColumn::Location, FirstUserRow + 1));
    }
    // The boxes are cleared each pass, so this is the third message of the second save: the notice
    // that the station already sits in the first user row.
    EXPECT_EQ(ShownTexts().value(2),
              AlreadyInDatabaseMessage(StationFromState(App(), Station::Home), FirstUserRow));
}

} // namespace
