// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>

#include "AppState.h"
#include "GridIniFile.h"
#include "StationDatabase.h"

namespace
{

namespace C = StationColumn;

// A database of `rows` rows (title row included) with stations at the given rows.
GridModel MakeDatabase(int rows)
{
    // Row 0 is the title row, so stations go in rows 1 and up; the grid has C::Count columns.
    GridModel grid;
    ResetToEmptyDatabase(grid);
    grid.SetSize(C::Count, rows);
    // Only the location title is set; the other title cells stay empty.
    grid.SetText(C::Location, 0, QStringLiteral("Location"));
    return grid;
}

// Only the location and call sign are filled, which is all the search and free-row rules read in
// these tests.
void PutStation(GridModel& grid, int row, const QString& location, const QString& call)
{
    grid.SetText(C::Location, row, location);
    grid.SetText(C::CallSign, row, call);
}

// The position works out to 37 + 48/60 + 45/3600 = 37.8125 and 144 + 57/60 + 30/3600 ≈ 144.958333,
// the values expected once the hemispheres are applied.
StationRow Melbourne()
{
    StationRow s;
    s.Location = QStringLiteral("Melbourne");
    s.CallSign = QStringLiteral("VK3ABC");
    s.UtcOffset = 10;
    s.GridSquare = QStringLiteral("QF22le");
    s.HeightM = 35;
    s.LatDeg = 37;
    s.LatMin = 48;
    s.LatSec = 45;
    s.LatHemisphere = QStringLiteral("S");
    s.LongDeg = 144;
    s.LongMin = 57;
    s.LongSec = 30;
    s.LongHemisphere = QStringLiteral("E");
    return s;
}

// The trailing numbers give each call field's length in characters, including the commas.
TEST(StationDatabaseTest, FastFindExactMatchesLocationWholeCallAndPrefixPieces)
{
    GridModel grid = MakeDatabase(20);
    PutStation(grid, 1, QStringLiteral("Germany"), QStringLiteral("DA,DL"));
    PutStation(grid, 2, QStringLiteral("Australia"), QStringLiteral("VK,VL"));
    PutStation(grid, 3, QStringLiteral("Japan"), QStringLiteral("JA,JS,7J,8J"));       // 11
    PutStation(grid, 4, QStringLiteral("Ukraine"), QStringLiteral("UR-UZ,EM"));        // 8
    PutStation(grid, 5, QStringLiteral("Spratly"), QStringLiteral("1S0,9M0"));         // 7
    PutStation(grid, 6, QStringLiteral("Antarctica"), QStringLiteral("KC4A,CE9"));     // 8
    PutStation(grid, 7, QStringLiteral("Chicago"), QStringLiteral("W9ABC"));           // 5
    PutStation(grid, 8, QStringLiteral("My place"), QStringLiteral("VK3ABC"));         // 6
    PutStation(grid, 9, QStringLiteral("Svalbard"), QStringLiteral("jw"));             // 2
    PutStation(grid, 10, QStringLiteral("Scotland"), QStringLiteral("GM,MM,2M"));      // 8
    PutStation(grid, 11, QStringLiteral("Heard I."), QStringLiteral("vk0"));           // 3
    PutStation(grid, 12, QStringLiteral("Russia"), QStringLiteral("RA0A,RZ0Z"));       // 9
    PutStation(grid, 13, QStringLiteral("Sardinia"), QStringLiteral("IS0,IM0,X"));     // 9
    PutStation(grid, 14, QStringLiteral("Kure"), QStringLiteral("KH7K,AH,NH"));        // 10
    PutStation(grid, 17, QStringLiteral("Long list"), QStringLiteral("AB12,CD34,EF")); // 12

    struct Case {
        const char* typed;
        // nullopt means no row matches.
        std::optional<int> row;
    };
    const Case cases[] = {
        {"vk", 2},
        {"VL", 2},
        {"germany", 1},
        {"dl", 1},
        {"7j", 3},
        {"8J", 3},
        {"em", 4},
        {"UR", 4},
        {"1s0", 5},
        {"9m0", 5},
        {"kc", 6},
        {"e9", 6},
        {"w9", 7},
        {"BC", 7},
        {"vk3abc", 8},
        {"vk3", std::nullopt},
        {"JW", 9},
        {"2m", 10},
        {"VK0", 11},
        {"RA0A", 12},
        {"RZ0", 12},
        {"IS0,", 13},
        {"KH7K", 14},
        {"NH", 14},
        {"ce", std::nullopt},
        {"E", std::nullopt},
        {"AB12", 17},
        {"CD34", 17},
        {"EF", std::nullopt},
        {"not found", std::nullopt},
    };
    // Matching is not a plain substring search. "e9" finds row 6 while "ce", also inside that call
    // field, finds nothing, and "EF" misses although it is a whole piece of row 17.
    for (const Case& c : cases) {
        // The typed text goes through FastFindSearchText first, so lower-case input matches
        // upper-case calls.
        const QString s = FastFindSearchText(QString::fromLatin1(c.typed));
        EXPECT_EQ(FastFindExact(grid, s), c.row) << c.typed;
    }
}

// When the exact rules find nothing: a location containing the text, then the
// longest prefix that begins the text.
TEST(StationDatabaseTest, FastFindFallsBackToPartOfALocationThenTheLongestPrefix)
{
    // Victoria (VK3) and Australia (VK) both begin "VK3ABC", which is how the longest-prefix rule
    // is put to the test.
    GridModel grid = MakeDatabase(20);
    PutStation(grid, 1, QStringLiteral("Fed. Rep. of Germany"), QStringLiteral("DL,DA,DB,DC"));
    PutStation(grid, 2, QStringLiteral("Australia"), QStringLiteral("VK,VI,VJ,VL"));
    PutStation(grid, 3, QStringLiteral("United States"), QStringLiteral("K"));
    PutStation(grid, 4, QStringLiteral("Ukraine"), QStringLiteral("UR-UZ,EM"));
    PutStation(grid, 5, QStringLiteral("Victoria"), QStringLiteral("VK3"));
    PutStation(grid, 6, QStringLiteral("Heard I."), QStringLiteral("VK0"));
    PutStation(grid, 7, QStringLiteral("Rep. of Korea"), QStringLiteral("HL"));
    PutStation(grid, 8, QStringLiteral("Boston"), QStringLiteral("W1ABC"));

    struct Case {
        const char* typed;
        std::optional<int> row;
    };
    const Case cases[] = {
        {"germany", 1},  // part of the location
        {"rep", 1},      // the first row that contains it
        {"of korea", 7}, // spaces are part of the text
        {"states", 3},   // before any prefix rule
        {"VK3ABC", 5},   // VK3 is longer than VK
        {"VK2XYZ", 2},   // only VK begins it
        {"VK0EK", 6},    //
        {"K1JT", 3},     // a one-letter prefix
        {"UZ5A", 4},     // the end of a range is a prefix too
        {"em7", 4},      //
        {"vk", 2},       // exact rules first
        {"boston", 8},   //
        {"W1ABCD", 8},   // a whole call begins it too
        {"QQ", std::nullopt},
    };
    // Only when the exact rules fail does FastFind look inside locations, and only after that at
    // prefixes.
    for (const Case& c : cases)
        EXPECT_EQ(FastFind(grid, FastFindSearchText(QString::fromLatin1(c.typed))), c.row)
            << c.typed;
}

TEST(StationDatabaseTest, FastFindSixCharacterCallOnlyByWholeCallAndFromRowOne)
{
    GridModel grid = MakeDatabase(10);
    PutStation(grid, 3, QStringLiteral("A"), QStringLiteral("VK3ABC"));
    // Rows 5 and 7 hold the same pieces, so finding row 5 shows the search takes the first match
    // in row order.
    PutStation(grid, 5, QStringLiteral("B"), QStringLiteral("VK,VL"));
    PutStation(grid, 7, QStringLiteral("C"), QStringLiteral("VK,VL"));
    EXPECT_EQ(FastFindExact(grid, QStringLiteral("VK")), 5);
    // Searching again returns row 5 again, so the search starts from row one each time rather than
    // after the last hit.
    EXPECT_EQ(FastFindExact(grid, QStringLiteral("VK")), 5); // repeating finds the same row
    EXPECT_EQ(FastFindExact(grid, QStringLiteral("VK3ABC")), 3);
    // A six-character text matches only a whole call, never part of one.
    for (const char* part : {"VK3", "3ABC", "VK3AB", "ABC"})
        EXPECT_EQ(FastFindExact(grid, QString::fromLatin1(part)), std::nullopt) << part;
    // Upper-casing is of the letters a..z only.
    EXPECT_EQ(FastFindSearchText(QStringLiteral("vk3abc-é")), QStringLiteral("VK3ABC-é"));
}

TEST(StationDatabaseTest, FreeRowIsInTheUserAreaOnly)
{
    // Three rows in the user area: FirstUserRow, FirstUserRow + 1 and FirstUserRow + 2.
    GridModel grid = MakeDatabase(FirstUserRow + 3);
    // A damaged list with holes among the protected rows: they stay untouched.
    for (int row = 1; row <= LastProtectedRow; ++row)
        if (row % 50 != 0)
            PutStation(grid, row, QStringLiteral("P%1").arg(row), QStringLiteral("X"));
    // Every fiftieth protected row is left empty, yet the free row is still the first user row, so
    // holes among protected rows are never used.
    EXPECT_EQ(FindFreeRow(grid), FirstUserRow);
    PutStation(grid, FirstUserRow, QStringLiteral("Mine"), QStringLiteral("X"));
    EXPECT_EQ(FindFreeRow(grid), FirstUserRow + 1);
    // A row with only a call sign still counts as free: the location decides.
    grid.SetText(C::CallSign, FirstUserRow + 1, QStringLiteral("K1"));
    EXPECT_EQ(FindFreeRow(grid), FirstUserRow + 1);
    PutStation(grid, FirstUserRow + 1, QStringLiteral("Two"), QStringLiteral("X"));
    PutStation(grid, FirstUserRow + 2, QStringLiteral("Three"), QStringLiteral("X"));
    // With all three user rows holding a location, there is no free row.
    EXPECT_EQ(FindFreeRow(grid), std::nullopt);
}

TEST(StationDatabaseTest, AddingToAFullOrShortGridWritesNothing)
{
    struct Case {
        int rows;
        bool fillUserArea;
    };
    // The three grids are: a full user area; 300 rows, which end before the user area; and a title
    // row alone. In each, adding returns row -1 with the same message.
    for (const Case& c : {Case{FirstUserRow + 2, true}, Case{300, false}, Case{1, false}}) {
        GridModel grid = MakeDatabase(c.rows);
        if (c.fillUserArea)
            for (int row = FirstUserRow; row < c.rows; ++row)
                PutStation(grid, row, QStringLiteral("U%1").arg(row), QStringLiteral("X"));
        // Serialising the grid before and after catches any change at all, not only one in the
        // expected row.
        const QByteArray before = GridToIniBytes(grid);
        const AddStationResult added = AddStationToUserArea(grid, Melbourne());
        EXPECT_EQ(added.Row, -1) << c.rows;
        EXPECT_EQ(added.Message, QStringLiteral("Grid index out of range")) << c.rows;
        EXPECT_EQ(GridToIniBytes(grid), before) << c.rows;
    }
    // Writing straight into a protected row is refused as well.
    GridModel grid = MakeDatabase(FirstUserRow + 1);
    // A non-empty return is the refusal message; success returns an empty text, as the later tests
    // rely on.
    EXPECT_FALSE(WriteStationRow(grid, LastProtectedRow, Melbourne()).isEmpty());
    EXPECT_TRUE(grid.CellIsEmpty(C::Location, LastProtectedRow));
}

TEST(StationDatabaseTest, AddedStationIsInRow460OfTheSavedFileAndReadsBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    GridModel grid = MakeDatabase(FirstUserRow + 5);
    // Filling every protected row makes the first user row the only sensible target.
    for (int row = 1; row <= LastProtectedRow; ++row)
        PutStation(grid, row, QStringLiteral("P%1").arg(row), QStringLiteral("X"));
    const AddStationResult added = AddStationToUserArea(grid, Melbourne());
    ASSERT_EQ(added.Row, FirstUserRow);
    // Offset and height are stored as numbers and latitude degrees as text. These types are what
    // the save and reload below carry through the file.
    EXPECT_EQ(grid.Value(C::UtcOffset, FirstUserRow).Type, GridVarType::Double);
    EXPECT_EQ(grid.Value(C::HeightM, FirstUserRow).Type, GridVarType::Double);
    EXPECT_TRUE(grid.Value(C::LatDeg, FirstUserRow).IsText());

    // The file gets the database's own name, but inside a temporary folder.
    const QString path = dir.filePath(DatabaseFileName);
    ASSERT_TRUE(SaveGridToIni(grid, path).ok);
    GridModel reread;
    ASSERT_TRUE(LoadGridFromIni(reread, path).ok);
    // ReadStationRow gives either a row or, when it cannot read one, a message explaining why.
    const StationRowRead read = ReadStationRow(reread, FirstUserRow);
    ASSERT_TRUE(read.Row.has_value()) << read.Message.toStdString();
    const StationRow& s = *read.Row;
    EXPECT_EQ(s.Location, QStringLiteral("Melbourne"));
    EXPECT_EQ(s.CallSign, QStringLiteral("VK3ABC"));
    EXPECT_EQ(s.GridSquare, QStringLiteral("QF22le"));
    EXPECT_EQ(double(s.UtcOffset), 10.0);
    EXPECT_EQ(double(s.HeightM), 35.0);
    EXPECT_EQ(std::tuple(s.LatDeg, s.LatMin, s.LatSec, s.LongDeg, s.LongMin, s.LongSec),
              std::tuple(37, 48, 45, 144, 57, 30));
    EXPECT_EQ(s.LatHemisphere, QStringLiteral("S"));
    EXPECT_EQ(s.LongHemisphere, QStringLiteral("E"));
}

// Saving the same station twice leaves one row; a station that differs in any
// column is a new row.
TEST(StationDatabaseTest, AnIdenticalStationIsNotAddedTwice)
{
    GridModel grid = MakeDatabase(FirstUserRow + 10);
    ASSERT_EQ(AddStationToUserArea(grid, Melbourne()).Row, FirstUserRow);
    const QByteArray once = GridToIniBytes(grid);
    // A second add finds the identical station, reports its row and leaves the grid byte for byte
    // as it was.
    const AddStationResult again = AddStationToUserArea(grid, Melbourne());
    EXPECT_TRUE(again.AlreadyThere);
    EXPECT_EQ(again.Row, FirstUserRow);
    EXPECT_EQ(again.Message, AlreadyInDatabaseMessage(Melbourne(), FirstUserRow));
    EXPECT_EQ(GridToIniBytes(grid), once);

    struct Case {
        const char* what;
        std::function<void(StationRow&)> change;
    } cases[] = {
        {"call sign", [](StationRow& r) { r.CallSign = QStringLiteral("VK3ABD"); }},
        {"height", [](StationRow& r) { r.HeightM = 36; }},
        {"UTC offset", [](StationRow& r) { r.UtcOffset = 10.5L; }},
        {"seconds", [](StationRow& r) { r.LongSec = 31; }},
        {"hemisphere", [](StationRow& r) { r.LatHemisphere = QStringLiteral("N"); }},
    };
    // The changed stations pile up in the grid one after another, so each takes the next row, from
    // FirstUserRow + 1 to FirstUserRow + 5.
    int expectedRow = FirstUserRow + 1;
    for (const Case& c : cases) {
        StationRow other = Melbourne();
        c.change(other);
        const AddStationResult added = AddStationToUserArea(grid, other);
        EXPECT_FALSE(added.AlreadyThere) << c.what;
        EXPECT_EQ(added.Row, expectedRow++) << c.what;
    }
    // Texts longer than the fields compare as the row reads them back.
    StationRow longer = Melbourne();
    longer.Location = QStringLiteral("Melbourne");
    // "South" is compared as the row reads it back, one letter, "S", so the station still counts
    // as already there.
    longer.LatHemisphere = QStringLiteral("South");
    EXPECT_TRUE(AddStationToUserArea(grid, longer).AlreadyThere);
}

TEST(StationDatabaseTest, TakingARowSetsTheStationAndItsSignedPosition)
{
    GridModel grid = MakeDatabase(10);
    struct Case {
        const char* latLetter;
        const char* longLetter;
        double lat;
        double lon;
    };
    // Row hemispheres ignore case, and "North" and "East" count as their first letters. South
    // latitude and west longitude come out negative.
    const Case cases[] = {
        {"S", "E", -37.8125, 144.958333333333},
        {"s", "w", -37.8125, -144.958333333333},
        {"N", "W", 37.8125, -144.958333333333},
        {"North", "East", 37.8125, 144.958333333333},
    };
    for (const Case& c : cases) {
        StationRow s = Melbourne();
        s.LatHemisphere = QString::fromLatin1(c.latLetter);
        s.LongHemisphere = QString::fromLatin1(c.longLetter);
        // These texts are cut to 15 and 8 characters when taken, as the location and call sign
        // checks below show.
        s.Location = QStringLiteral("A location far too long for the field");
        s.CallSign = QStringLiteral("VK3ABCDEFG");
        // The row is rewritten in place for each case, in a grid one row past the title and
        // protected rows.
        grid.SetSize(C::Count, FirstUserRow + 1);
        ASSERT_TRUE(WriteStationRow(grid, FirstUserRow, s).isEmpty());

        AppState dx;
        dx.ShowStationB = 0; // "Stn A only" chosen before
        ASSERT_EQ(SelectStationFromRow(dx, grid, FirstUserRow, Station::Dx).Status,
                  TakeStatus::Taken);
        EXPECT_NEAR(double(dx.DxLatitude), c.lat, 1e-9) << c.latLetter;
        EXPECT_NEAR(double(dx.DxLongitude), c.lon, 1e-9) << c.longLetter;
        // The stored hemisphere is the first letter as written, keeping its case.
        EXPECT_EQ(dx.DxLatHemisphere, QString::fromLatin1(c.latLetter).left(1));
        EXPECT_EQ(dx.DxLocation, QStringLiteral("A location far "));
        EXPECT_EQ(dx.DxCallSign, QStringLiteral("VK3ABCDE"));
        EXPECT_EQ(dx.DxGridSquare, QStringLiteral("QF22le"));
        // Taking a Dx station turns ShowStationB on, even after "Stn A only" was chosen.
        EXPECT_EQ(dx.ShowStationB, 1);

        AppState home;
        ASSERT_EQ(SelectStationFromRow(home, grid, FirstUserRow, Station::Home).Status,
                  TakeStatus::Taken);
        EXPECT_NEAR(double(home.HomeLatitude), c.lat, 1e-9);
        EXPECT_NEAR(double(home.HomeLongitude), c.lon, 1e-9);
        EXPECT_EQ(home.HomeGridSquare, QStringLiteral("QF22le"));
        EXPECT_EQ(double(home.HomeUtcOffset), 10.0);
        EXPECT_EQ(double(home.HomeHeightM), 35.0);
        // Taking a Home station leaves ShowStationB and every Dx field as they were.
        EXPECT_EQ(home.ShowStationB, 0);
        EXPECT_TRUE(home.DxCallSign.isEmpty());
    }
}

TEST(StationDatabaseTest, UnreadableRowsAreRefusedAndChangeNothing)
{
    struct Case {
        int col;
        const char* text;
        const char* mention;
    };
    // Each case breaks one column of an otherwise valid row. The offset rejects a comma decimal
    // and the value 30; degrees, minutes and seconds reject negatives, fractions and values past
    // 90, 59 or 180.
    const Case cases[] = {
        {C::UtcOffset, "ten", "UTC offset"},      {C::UtcOffset, "5,5", "UTC offset"},
        {C::UtcOffset, "30", "UTC offset"},       {C::HeightM, "high", "height"},
        {C::LatDeg, "91", "latitude degrees"},    {C::LatDeg, "-5", "latitude degrees"},
        {C::LatMin, "60", "latitude minutes"},    {C::LongSec, "12.5", "longitude seconds"},
        {C::LongDeg, "181", "longitude degrees"},
    };
    for (const Case& c : cases) {
        GridModel grid = MakeDatabase(FirstUserRow + 1);
        ASSERT_TRUE(WriteStationRow(grid, FirstUserRow, Melbourne()).isEmpty());
        grid.SetText(c.col, FirstUserRow, QString::fromLatin1(c.text));
        AppState state;
        state.DxCallSign = QStringLiteral("KEEP");
        const TakeResult taken = SelectStationFromRow(state, grid, FirstUserRow, Station::Dx);
        EXPECT_EQ(taken.Status, TakeStatus::Refused) << c.text;
        // The refusal names both the column and the text it could not read.
        EXPECT_TRUE(taken.Message.contains(QString::fromLatin1(c.mention))) << c.text;
        EXPECT_TRUE(taken.Message.contains(QString::fromLatin1(c.text))) << c.text;
        // A refused row changes nothing in the state, including ShowStationB.
        EXPECT_EQ(state.DxCallSign, QStringLiteral("KEEP")) << c.text;
        EXPECT_EQ(state.ShowStationB, 0) << c.text;
    }
    // 90 degrees with minutes beyond it is no place on Earth.
    GridModel grid = MakeDatabase(FirstUserRow + 1);
    // Degrees alone are within range, but 90°30' lies past the pole, so the position as a whole is
    // refused.
    StationRow pole = Melbourne();
    pole.LatDeg = 90;
    pole.LatMin = 30;
    ASSERT_TRUE(WriteStationRow(grid, FirstUserRow, pole).isEmpty());
    AppState state;
    EXPECT_EQ(SelectStationFromRow(state, grid, FirstUserRow, Station::Home).Status,
              TakeStatus::Refused);

    // The title row and rows outside the grid take nothing and say nothing;
    // an empty row says so.
    for (int row : {0, -1, FirstUserRow + 1}) {
        // Row 0 is the title row, and FirstUserRow + 1 is one past the grid's last row; both give
        // a silent NothingTaken.
        const TakeResult none = SelectStationFromRow(state, grid, row, Station::Dx);
        EXPECT_EQ(none.Status, TakeStatus::NothingTaken) << row;
        EXPECT_TRUE(none.Message.isEmpty()) << row;
    }
    // Growing the grid makes that row exist but stay empty, and an empty row is Refused, not
    // silently skipped.
    grid.SetSize(C::Count, FirstUserRow + 2);
    EXPECT_EQ(SelectStationFromRow(state, grid, FirstUserRow + 1, Station::Dx).Status,
              TakeStatus::Refused);
    EXPECT_EQ(state.ShowStationB, 0);
}

TEST(StationDatabaseTest, DeletingMovesUserRowsUpAndKeepsTheProtectedList)
{
    GridModel grid = MakeDatabase(FirstUserRow + 3);
    PutStation(grid, LastProtectedRow, QStringLiteral("Protected"), QStringLiteral("P"));
    PutStation(grid, FirstUserRow, QStringLiteral("First"), QStringLiteral("A"));
    PutStation(grid, FirstUserRow + 1, QStringLiteral("Second"), QStringLiteral("B"));
    // A row height is set on the second user row so the test can check that settings move up with
    // their row.
    grid.RowSettings[QStringLiteral("RowHeights")][FirstUserRow + 1] = QStringLiteral("30");

    // The title row, protected rows and a row past the end are all refused without any change.
    for (int row : {0, 1, LastProtectedRow, FirstUserRow + 3})
        EXPECT_FALSE(DeleteUserRow(grid, row)) << row;
    EXPECT_EQ(grid.CellText(C::Location, LastProtectedRow), QStringLiteral("Protected"));

    ASSERT_TRUE(DeleteUserRow(grid, FirstUserRow));
    // The row count stays the same: rows below the deleted one shift up and an empty row fills the
    // end.
    EXPECT_EQ(grid.RowCount(), FirstUserRow + 3);
    EXPECT_EQ(grid.CellText(C::Location, FirstUserRow), QStringLiteral("Second"));
    EXPECT_EQ(grid.CellText(C::CallSign, FirstUserRow), QStringLiteral("B"));
    // The height set on the second user row now belongs to FirstUserRow.
    EXPECT_EQ(grid.RowHeight(FirstUserRow), 30);
    EXPECT_TRUE(grid.CellIsEmpty(C::Location, FirstUserRow + 1));
    EXPECT_TRUE(grid.CellIsEmpty(C::CallSign, FirstUserRow + 2));
    EXPECT_EQ(grid.CellText(C::Location, LastProtectedRow), QStringLiteral("Protected"));
    EXPECT_EQ(FindFreeRow(grid), FirstUserRow + 1);
}

TEST(StationDatabaseTest, QuestionsAndHemispheresOfTheSetUpWindow)
{
    GridModel grid = MakeDatabase(FirstUserRow + 1);
    ASSERT_TRUE(WriteStationRow(grid, FirstUserRow, Melbourne()).isEmpty());
    // The question joins location, call, UTC offset and grid square with single spaces, after a
    // blank line.
    EXPECT_EQ(DeleteQuestion(grid, FirstUserRow),
              QStringLiteral("Delete this entry ? \r\n\r\nMelbourne VK3ABC 10 QF22le"));

    struct Case {
        const char* latButton;
        const char* longButton;
        double lat;
        double lon;
    };
    // From the buttons, only upper-case "S" and "E" count, so "s" and "e" give north and west.
    // This differs from SelectStationFromRow, where case is ignored.
    for (const Case& c :
         {Case{"S", "E", -37.8125, 144.958333333333}, Case{"N", "W", 37.8125, -144.958333333333},
          Case{"s", "e", 37.8125, -144.958333333333}}) {
        AppState state;
        state.DxLatDeg = 37;
        state.DxLatMin = 48;
        state.DxLatSec = 45;
        state.DxLongDeg = 144;
        state.DxLongMin = 57;
        state.DxLongSec = 30;
        TakeDxHemispheresFromButtons(state, QString::fromLatin1(c.latButton),
                                     QString::fromLatin1(c.longButton));
        EXPECT_NEAR(double(state.DxLatitude), c.lat, 1e-9) << c.latButton;
        EXPECT_NEAR(double(state.DxLongitude), c.lon, 1e-9) << c.longButton;
        // Taking hemispheres from the buttons also turns the second station on.
        EXPECT_EQ(state.ShowStationB, 1);
    }
    // Only the opening of the message is checked, so the rest of its text can change freely.
    EXPECT_TRUE(ProtectedRowMessage().startsWith(
        QStringLiteral("Editing the Dravik \u00a9 Data Base is not permitted.\r\r    If you")));
}

} // namespace
