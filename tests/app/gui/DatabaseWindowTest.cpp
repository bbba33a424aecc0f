// SPDX-License-Identifier: GPL-3.0-or-later
#include "StationWindowsFixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>

#include "GridIniFile.h"
#include "GridTableView.h"
#include "SetupFile.h"
#include "ShippedList.h"
#include "StationDatabase.h"

namespace
{

// The shipped station list is copied into the working directory before the windows are created, so
// every test opens the full list.
class DatabaseWindowTest : public StationWindowsTest
{
protected:
    void SetUp() override
    {
        StationWindowsTest::SetUp();
        CopyShippedDatabase();
        CreateWindows();
    }

    // The database opened from the main window's tab.
    void OpenFromMain()
    {
        // Only the main-window flag is set. The other two are cleared in case an earlier step set
        // them, because the window's behaviour depends on which one is set.
        App().OpenedFromMain = 1;
        App().OpenedFromPlanner = 0;
        App().OpenedFromSetup = 0;
        form4->OpenDatabaseWindow();
        ASSERT_TRUE(form4->isVisible());
    }

    int FindTyped(const char* typed)
    {
        // Clicking Find swaps the button for the fast-find panel. The field is cleared before
        // typing, Return runs the search, and the row current afterwards is returned.
        QTest::mouseClick(form4->FindButton, Qt::LeftButton);
        EXPECT_TRUE(form4->FastFindPanel->isVisible());
        EXPECT_FALSE(form4->FindButton->isVisible());
        form4->FastFindEdit->clear();
        QTest::keyClicks(form4->FastFindEdit, QString::fromLatin1(typed));
        QTest::keyClick(form4->FastFindEdit, Qt::Key_Return);
        return form4->CurrentRow();
    }
};

TEST_F(DatabaseWindowTest, FastFindByLocationPrefixOrWholeCall)
{
    OpenFromMain();
    GridModel& grid = form4->DatabaseGrid();
    StationRow mine;
    mine.Location = QStringLiteral("Hilltop");
    mine.CallSign = QStringLiteral("ZZ9XYZ");
    // A new station lands in row 460, the first free user row, just after the shipped rows that
    // cannot be edited.
    ASSERT_EQ(AddStationToUserArea(grid, mine).Row, 460);
    // The station was added straight into the grid model, so the window must reload before it can
    // show or find it.
    form4->ReloadGrid();

    // A short text finds a row whose call cell begins with that prefix. A hit moves the cursor to
    // the location column, hides the panel and brings back the Find button.
    const int vk = FindTyped("vk");
    ASSERT_GT(vk, 0);
    EXPECT_TRUE(grid.CellText(StationColumn::CallSign, vk).startsWith(QStringLiteral("VK,")))
        << grid.CellText(StationColumn::CallSign, vk).toStdString();
    EXPECT_EQ(form4->Grid->CurrentGridCol(), StationColumn::Location);
    EXPECT_FALSE(form4->FastFindPanel->isVisible());
    EXPECT_TRUE(form4->FindButton->isVisible());

    // The added row is found both by its whole location and by its whole six-character call,
    // whatever the case of the typed text.
    EXPECT_EQ(FindTyped("hilltop"), 460);
    EXPECT_EQ(FindTyped("zz9xyz"), 460);

    // Part of a six-character call finds nothing; the field says so.
    form4->Grid->SelectCell(0, 1);
    // On a miss the current row stays at row 1, the field reads "Not found" and the panel stays
    // open.
    FindTyped("zz9xy");
    EXPECT_EQ(form4->FastFindEdit->text(), QStringLiteral("Not found"));
    EXPECT_EQ(form4->CurrentRow(), 1);
    EXPECT_TRUE(form4->FastFindPanel->isVisible());
}

TEST_F(DatabaseWindowTest, EditingFollowsTheCurrentRow)
{
    OpenFromMain();
    struct Case {
        int row;
        bool editable;
    };
    // Rows up to 459 are the shipped list and refuse edits; from 460 up, including the last row
    // 999, editing works. On a protected row, setData returns false and the cell text does not
    // change.
    for (const Case& c : {Case{459, false}, Case{460, true}, Case{1, false}, Case{999, true}}) {
        // Selecting a cell also records its row in SelectedDbRow, which the rest of the program
        // reads.
        form4->Grid->SelectCell(1, c.row);
        EXPECT_EQ(App().SelectedDbRow, c.row);
        EXPECT_EQ(form4->Grid->EditingEnabled(), c.editable) << c.row;
        GridTableModel* model = form4->Grid->TableModel();
        const QModelIndex index = model->IndexOf(1, c.row);
        const QString before = form4->DatabaseGrid().CellText(1, c.row);
        EXPECT_EQ(model->setData(index, QStringLiteral("K1ABC")), c.editable) << c.row;
        EXPECT_EQ(form4->DatabaseGrid().CellText(1, c.row),
                  c.editable ? QStringLiteral("K1ABC") : before)
            << c.row;
    }

    // A double click in the shipped list explains why it cannot be edited.
    Boxes().shown.clear();
    form4->Grid->SelectCell(1, 459);
    QWidget* viewport = form4->Grid->viewport();
    const QRect cell = form4->Grid->visualRect(form4->Grid->TableModel()->IndexOf(1, 459));
    // As the system delivers it: a click, then the double click.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, cell.center());
    // A real mouse sends a single click before the double click. That pair must give exactly one
    // protected-row message and leave editing disabled.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(ShownTexts(), QStringList{ProtectedRowMessage()});
    EXPECT_FALSE(form4->Grid->EditingEnabled());
}

TEST_F(DatabaseWindowTest, TakingADxStationPutsItInUseAfterStationAOnly)
{
    // Ticking this box turns station B off, so taking a Dx station has to turn it back on.
    form1->CheckBox1->click(); // "Stn A only"
    ASSERT_EQ(App().ShowStationB, 0);
    OpenFromMain();
    // The main window is disabled here so the final check shows that taking a station enables it
    // again.
    form1->setEnabled(false);
    const int row = FindTyped("vk");
    const GridModel& grid = form4->DatabaseGrid();
    Boxes().shown.clear();
    // Declining the default prompt means nothing is saved, so no set-up file appears.
    Boxes().answers = {MessageBoxes::Answer::No};
    QTest::mouseClick(form4->SelectDxButton, Qt::LeftButton);

    EXPECT_EQ(App().ShowStationB, 1);
    // The taken location and call are cut to 15 and 8 characters when copied into the state.
    EXPECT_EQ(App().DxLocation, grid.CellText(StationColumn::Location, row).left(15));
    EXPECT_EQ(App().DxCallSign, grid.CellText(StationColumn::CallSign, row).left(8));
    EXPECT_EQ(ShownTexts(), QStringList{QStringLiteral(
                                "Do you wish make this Dx Station selection as your default ?")});
    EXPECT_FALSE(QFile::exists(QStringLiteral("Tavrel.dat")));
    // Back in the main window, which shows the station.
    EXPECT_FALSE(form4->isVisible());
    EXPECT_TRUE(form1->isEnabled());
    // The Dx box title is the fixed label plus the call, cut to 25 characters.
    EXPECT_EQ(form1->DxStationBox->title(),
              (QStringLiteral("(B)   Dx Station ") + App().DxCallSign).left(25));
}

TEST_F(DatabaseWindowTest, HomeStationTakenAsDefaultFromTheSetUpWindow)
{
    App().OpenedFromMain = 0;
    // From the set-up window, the first option opens the database with StationPicked set to 1,
    // which marks the home station as the one being picked.
    App().OpenedFromSetup = 1;
    setup->ShowSetupWindow();
    setup->OptionsListClick(0);
    ASSERT_TRUE(form4->isVisible());
    EXPECT_EQ(App().StationPicked, 1);
    const int row = FindTyped("victoria");
    ASSERT_GT(row, 0);
    Boxes().shown.clear();
    // Yes accepts the default prompt and Ok dismisses the confirmation that follows. Together they
    // write a set-up file of 328 bytes.
    Boxes().answers = {MessageBoxes::Answer::Yes, MessageBoxes::Answer::Ok};
    QTest::mouseClick(form4->SelectHomeButton, Qt::LeftButton);

    EXPECT_EQ(App().HomeLocation, QStringLiteral("Victoria"));
    EXPECT_EQ(App().SelectedDbRow, row);
    EXPECT_EQ(FileBytes(QStringLiteral("Tavrel.dat")).size(), 328);
    EXPECT_TRUE(
        ShownTexts().contains(QStringLiteral("The Home Set up Data File has been updated.")));
    EXPECT_FALSE(form4->isVisible());
    EXPECT_TRUE(setup->isVisible());
    EXPECT_EQ(setup->Home.Location->text(), QStringLiteral("Victoria"));
    EXPECT_EQ(setup->Home.CallSign->text(), QStringLiteral("VK3"));
    // After returning, the set-up window has no option left selected, so the same option can be
    // clicked again.
    EXPECT_TRUE(setup->OptionsList->selectedItems().isEmpty());
}

// "Save Data Base" writes the list every window reads, and its copy.
TEST_F(DatabaseWindowTest, SaveDataBaseWritesTheListAndItsCopy)
{
    OpenFromMain();
    // Row 461 is a user row, so the edit must be accepted before saving.
    form4->Grid->SelectCell(1, 461);
    ASSERT_TRUE(form4->Grid->TableModel()->setData(
        form4->Grid->TableModel()->IndexOf(StationColumn::CallSign, 461), QStringLiteral("K9X")));
    QTest::mouseClick(form4->SaveDataBaseButton, Qt::LeftButton);

    EXPECT_EQ(ShownTexts(), QStringList{QStringLiteral(
                                "The User area of the Dravik Data Base File has been updated.")});
    // Both the list file and its copy must reload with the edit and with the shipped rows
    // unchanged.
    for (const QString& name : {DatabaseFileName, DatabaseCopyFileName}) {
        GridModel saved;
        ASSERT_TRUE(LoadGridFromIni(saved, name).ok) << name.toStdString();
        EXPECT_EQ(saved.CellText(StationColumn::CallSign, 461), QStringLiteral("K9X"));
        EXPECT_EQ(saved.CellText(StationColumn::Location, 1),
                  form4->DatabaseGrid().CellText(StationColumn::Location, 1));
    }
    // Opened again, the window reads what it wrote.
    form4->CloseWindow();
    // The cell is cleared in memory before reopening, so a reopened window showing "K9X" must have
    // read it from the saved file.
    form4->DatabaseGrid().ClearCell(StationColumn::CallSign, 461);
    OpenFromMain();
    EXPECT_EQ(form4->DatabaseGrid().CellText(StationColumn::CallSign, 461), QStringLiteral("K9X"));
}

// A station list that cannot be read: the operator may put the shipped list
// back, the damaged file being kept beside it; until then nothing is written
// into the damaged file.
TEST_F(DatabaseWindowTest, DamagedListIsKeptAndTheShippedOneOffered)
{
    // These bytes make a list the window cannot load. They are also the reference for the later
    // checks that the file was never rewritten.
    const QByteArray damaged("[Grid]\r\nAbsoluteColCount=13\r\nAbsoluteRowCount=5\r\n\r\n"
                             "[Value]\r\n0 900=100Too far\r\n");
    {
        QFile file(QStringLiteral("DravikDXCC.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
    }
    // A kept copy is named after the list with a "damaged-" infix, so counting the matches shows
    // whether one was made.
    const auto keptCopies = [] {
        return QDir::current().entryList({QStringLiteral("DravikDXCC.damaged-*.ini")}, QDir::Files);
    };

    // Declined: the list stays damaged and untouched, and nothing is written into it.
    Boxes().answers = {MessageBoxes::Answer::No};
    OpenFromMain();
    ASSERT_FALSE(Boxes().shown.empty());
    EXPECT_EQ(Boxes().shown.front().buttons, MessageBoxes::Buttons::YesNo);
    EXPECT_TRUE(ShownTexts().front().contains(QStringLiteral("Restore the station list")));
    EXPECT_TRUE(keptCopies().isEmpty());
    App().HomeCallSign = QStringLiteral("VK3ABC");
    App().HomeLocation = QStringLiteral("Melbourne");
    App().GridSquareWork = QStringLiteral("QF22le");
    Boxes().shown.clear();
    Boxes().answers = {MessageBoxes::Answer::Yes};
    setup->SaveHomeToDatabase();
    QTest::mouseClick(form4->SaveDataBaseButton, Qt::LeftButton);
    EXPECT_FALSE(ShownTexts().contains(QStringLiteral("Grid index out of range")));
    // Saving the home station and clicking Save Data Base each refuse the damaged file with the
    // same message, which gives two. Neither may fall through to a grid index error.
    EXPECT_EQ(ShownTexts().count(DamagedListNotWrittenMessage(QStringLiteral("DravikDXCC.ini"))), 2)
        << ShownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(FileBytes(QStringLiteral("DravikDXCC.ini")), damaged);

    // Accepted: the shipped list is back, the damaged one beside it.
    Boxes().shown.clear();
    Boxes().answers = {MessageBoxes::Answer::Yes};
    // Accepting puts the shipped list back with its 1000 rows and moves the damaged bytes into
    // exactly one kept copy.
    OpenFromMain();
    ASSERT_EQ(keptCopies().size(), 1);
    EXPECT_EQ(FileBytes(keptCopies().front()), damaged);
    EXPECT_EQ(FileBytes(QStringLiteral("DravikDXCC.ini")), FileBytes(ShippedDatabase()));
    EXPECT_EQ(form4->DatabaseGrid().RowCount(), 1000);
    EXPECT_FALSE(form4->DatabaseGrid().CellIsEmpty(StationColumn::Location, 1));
    Boxes().answers = {MessageBoxes::Answer::Yes};
    setup->SaveHomeToDatabase();
    GridModel saved;
    ASSERT_TRUE(LoadGridFromIni(saved, QStringLiteral("DravikDXCC.ini")).ok);
    // With the shipped list back, saving the home station works and its call lands in the first
    // user row.
    EXPECT_EQ(saved.CellText(StationColumn::CallSign, FirstUserRow), QStringLiteral("VK3ABC"));
}

// Declining one station as the default keeps it out of the set-up file when
// the other station is made the default later.
TEST_F(DatabaseWindowTest, ADeclinedDefaultIsNotSavedWithTheOtherStation)
{
    App().HomeCallSign = QStringLiteral("VK3ABC");
    App().HomeLocation = QStringLiteral("Melbourne");
    App().HomeLatitude = -37.8125L;
    App().HomeDishCm = 300;
    App().FrequencyGHz = 1.296L;
    ASSERT_TRUE(SaveSetup(App()));
    // This copy of the saved state is the baseline the file must still hold for the home station
    // and frequency at the end.
    const AppState saved = App();

    OpenFromMain();
    ASSERT_GT(FindTyped("victoria"), 0);
    Boxes().answers = {MessageBoxes::Answer::No};
    // Declining makes Victoria the home station in use without writing it to the set-up file.
    QTest::mouseClick(form4->SelectHomeButton, Qt::LeftButton);
    ASSERT_EQ(App().HomeLocation, QStringLiteral("Victoria"));
    App().FrequencyGHz = 10.368L; // a change made elsewhere, not saved

    OpenFromMain();
    const int dxRow = FindTyped("vk");
    ASSERT_GT(dxRow, 0);
    Boxes().answers = {MessageBoxes::Answer::Yes, MessageBoxes::Answer::Ok};
    // Accepting the Dx default writes the set-up file. It must contain the new Dx station but
    // neither the declined home station nor the unsaved frequency.
    QTest::mouseClick(form4->SelectDxButton, Qt::LeftButton);

    AppState reread;
    // The file is read into a fresh AppState, so no value held in memory can hide what was
    // actually written.
    ASSERT_EQ(LoadSetupForWindow(reread), SetupLoadStatus::Loaded);
    EXPECT_EQ(reread.HomeLocation, saved.HomeLocation);
    EXPECT_EQ(reread.HomeCallSign, saved.HomeCallSign);
    EXPECT_EQ(double(reread.HomeLatitude), double(saved.HomeLatitude));
    EXPECT_EQ(double(reread.FrequencyGHz), double(saved.FrequencyGHz));
    EXPECT_EQ(reread.DxLocation, App().DxLocation);
    EXPECT_EQ(reread.DxCallSign, App().DxCallSign);
    EXPECT_EQ(double(reread.DxLatitude), double(App().DxLatitude));
    // The declined home station is still the one in use.
    EXPECT_EQ(App().HomeLocation, QStringLiteral("Victoria"));
}

// The editor of a user row takes no more than the station field holds (the
// location, in the fixed column, is not edited in the grid).
TEST_F(DatabaseWindowTest, CellEditorsRefuseTextBeyondTheFieldCapacity)
{
    OpenFromMain();
    struct Case {
        int col;
        const char* typed;
        const char* stored;
    };
    // Each editor caps the typed text at its field's capacity: 8 characters for the call, 6 for
    // the grid square, 1 for the hemisphere. The height takes all 17 digits typed.
    const Case cases[] = {
        {StationColumn::CallSign, "VK3XYZLONG", "VK3XYZLO"},
        {StationColumn::GridSquare, "QF22lett", "QF22le"},
        {StationColumn::LatHemisphere, "South", "S"},
        {StationColumn::HeightM, "12345678901234567", "12345678901234567"},
    };
    for (const Case& c : cases) {
        form4->Grid->SelectCell(c.col, FirstUserRow);
        // Opening the editor from code puts a QLineEdit inside the viewport, which is then found
        // as its child.
        form4->Grid->edit(form4->Grid->TableModel()->IndexOf(c.col, FirstUserRow));
        auto* editor = form4->Grid->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr) << c.typed;
        // Selecting everything first makes the typed text replace the old value instead of being
        // added to it.
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        EXPECT_EQ(editor->text(), QString::fromLatin1(c.stored)) << c.typed;
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits and closes its editor through queued calls.
        QApplication::processEvents();
        // The closed editor is deleted now, so the next case's findChild can only find that case's
        // new editor.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(form4->DatabaseGrid().CellText(c.col, FirstUserRow),
                  QString::fromLatin1(c.stored))
            << c.typed;
    }
}

// Whole degrees, minutes and seconds of a row reach the set-up window as they are.
TEST_F(DatabaseWindowTest, TakenStationShowsTheRowsMinutesAndSeconds)
{
    App().OpenedFromSetup = 1;
    setup->ShowSetupWindow();
    setup->OptionsListClick(0);
    StationRow row;
    row.Location = QStringLiteral("Melbourne");
    row.CallSign = QStringLiteral("VK3ABC");
    // A user row with whole degrees and minutes and zero seconds, which the set-up window must
    // show digit for digit.
    row.LatDeg = 37, row.LatMin = 36, row.LatSec = 0, row.LatHemisphere = QStringLiteral("S");
    row.LongDeg = 144, row.LongMin = 58, row.LongSec = 0, row.LongHemisphere = QStringLiteral("E");
    ASSERT_EQ(AddStationToUserArea(form4->DatabaseGrid(), row).Row, FirstUserRow);
    form4->ReloadGrid();
    form4->Grid->SelectCell(0, FirstUserRow);
    // Declining the default prompt still fills the set-up window's home fields from the row.
    Boxes().answers = {MessageBoxes::Answer::No};
    QTest::mouseClick(form4->SelectHomeButton, Qt::LeftButton);
    ASSERT_TRUE(setup->isVisible());
    const THomeDataForm::StationPanel& p = setup->Home;
    const QStringList shown{p.LatDeg->text(),  p.LatMin->text(),  p.LatSec->text(),
                            p.LongDeg->text(), p.LongMin->text(), p.LongSec->text()};
    EXPECT_EQ(shown, (QStringList{"37", "36", "0", "144", "58", "0"}));
    EXPECT_EQ(std::tuple(App().HomeLatDeg, App().HomeLatMin, App().HomeLatSec),
              std::tuple(37, 36, 0));
}

// Beyond the exact rules: part of a location, then the longest prefix; a
// miss is shown so that the next key replaces it.
TEST_F(DatabaseWindowTest, FastFindTakesPartOfALocationOrACallsPrefix)
{
    OpenFromMain();
    const GridModel& grid = form4->DatabaseGrid();
    // A word inside a location finds it. A longer call finds the row of its longest matching
    // prefix: the VK3 row for VK3ABC and an Australia row for VK9ZZZ.
    EXPECT_EQ(grid.CellText(StationColumn::Location, FindTyped("germany")),
              QStringLiteral("Fed. Rep. of Germany"));
    EXPECT_EQ(grid.CellText(StationColumn::CallSign, FindTyped("vk3abc")), QStringLiteral("VK3"));
    EXPECT_EQ(grid.CellText(StationColumn::Location, FindTyped("VK9ZZZ")),
              QStringLiteral("Australia"));

    FindTyped("qqq");
    ASSERT_EQ(form4->FastFindEdit->text(), QStringLiteral("Not found"));
    // After a miss, the next key replaces "Not found" instead of being appended to it.
    QTest::keyClick(form4->FastFindEdit, 'g');
    EXPECT_EQ(form4->FastFindEdit->text(), QStringLiteral("g"));
}

TEST_F(DatabaseWindowTest, FullUserAreaIsReportedAndNothingIsWritten)
{
    GridModel full;
    ASSERT_TRUE(LoadGridFromIni(full, QStringLiteral("DravikDXCC.ini")).ok);
    // Every row from FirstUserRow to the end gets a location, so the user area has no free row.
    for (int row = FirstUserRow; row < full.RowCount(); ++row)
        full.SetText(StationColumn::Location, row, QStringLiteral("U%1").arg(row));
    ASSERT_TRUE(SaveGridToIni(full, QStringLiteral("DravikDXCC.ini")).ok);
    const QByteArray before = FileBytes(QStringLiteral("DravikDXCC.ini"));

    App().OpenedFromSetup = 1;
    setup->ShowSetupWindow();
    App().HomeCallSign = QStringLiteral("VK3ABC");
    App().HomeLocation = QStringLiteral("Melbourne");
    setup->RefreshSetupWindow();
    Boxes().shown.clear();
    Boxes().answers = {MessageBoxes::Answer::Yes};
    // With no free row, saving the home station reports "Grid index out of range" and leaves the
    // file byte for byte unchanged. It must not fall back to writing over a protected row either.
    setup->SaveHomeToDatabase();
    EXPECT_TRUE(ShownTexts().contains(QStringLiteral("Grid index out of range")));
    EXPECT_EQ(FileBytes(QStringLiteral("DravikDXCC.ini")), before);
    for (int row = 1; row <= LastProtectedRow; ++row)
        ASSERT_NE(form4->DatabaseGrid().CellText(StationColumn::Location, row),
                  QStringLiteral("Melbourne"));
}

TEST_F(DatabaseWindowTest, GridPrintsEveryRowToAPdf)
{
    OpenFromMain();
    const QString pdf = QDir::current().filePath(QStringLiteral("stations.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // The printer writes to a PDF file, so no physical printer is needed, and Print returns true
    // when it succeeds.
    ASSERT_TRUE(form4->Grid->Print(printer));
    const QByteArray bytes = FileBytes(pdf);
    ASSERT_TRUE(bytes.startsWith("%PDF"));
    // 1000 rows do not fit on one page.
    EXPECT_GT(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), 1);
}

} // namespace
