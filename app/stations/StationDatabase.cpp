// SPDX-License-Identifier: GPL-3.0-or-later
#include "StationDatabase.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <utility>

namespace
{

// Capacities of the three text columns, the same as the station fields they are read into.
constexpr int kCallSignMax = 8;
constexpr int kLocationMax = 15;
constexpr int kGridSquareMax = 6;
// FindFreeRow starts from the larger of this and FirstUserRow; with FirstUserRow at 460 the search
// starts at 460.
constexpr int kFreeRowSearchStart = 101;

// Upper case of the letters a..z only, as the list's prefixes are compared.
QString AsciiUpper(const QString& text)
{
    // Only a..z are shifted by the ASCII distance; accented and other letters stay as they are,
    // unlike QString::toUpper.
    QString out = text;
    for (QChar& c : out) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    }
    return out;
}

// Pieces (first, last; counted from 1) of a call-sign cell of length n that
// hold one prefix each: "VK,VL" gives VK and VL.
const std::vector<std::pair<int, int>>& PiecesFor(int n)
{
    // Each list is static so a reference to it can be returned. Lengths not listed give the empty
    // list; for length 8, "AA,BB,CC" gives AA, BB and CC.
    static const std::vector<std::pair<int, int>> none;
    static const std::vector<std::pair<int, int>> five{{1, 2}, {4, 5}};
    static const std::vector<std::pair<int, int>> seven{{1, 3}, {5, 7}};
    static const std::vector<std::pair<int, int>> eight{{1, 2}, {4, 5}, {7, 8}};
    static const std::vector<std::pair<int, int>> nine{{1, 4}, {6, 8}};
    static const std::vector<std::pair<int, int>> ten{{1, 4}, {9, 10}};
    static const std::vector<std::pair<int, int>> eleven{{1, 2}, {4, 5}, {7, 8}, {10, 11}};
    static const std::vector<std::pair<int, int>> twelve{{1, 4}, {6, 9}};
    switch (n) {
    case 5:
        return five;
    case 7:
        return seven;
    case 8:
        return eight;
    case 9:
        return nine;
    case 10:
        return ten;
    case 11:
        return eleven;
    case 12:
        return twelve;
    default:
        return none;
    }
}

bool RowMatches(const GridModel& grid, int row, const QString& s)
{
    // `s` is expected in upper case already (FastFindSearchText), so only the cell side is
    // converted; the location therefore matches whatever its case.
    if (s == AsciiUpper(grid.CellText(StationColumn::Location, row)))
        return true;
    const QString p = grid.CellText(StationColumn::CallSign, row);
    const int n = int(p.size());
    // The whole call-sign cell first matches only as stored. An upper-cased whole cell counts only
    // for cells of one to four characters; longer cells match through their pieces.
    if (s == p)
        return true;
    if (n >= 1 && n <= 4 && s == AsciiUpper(p))
        return true;
    // Pieces count from 1, so mid starts at first - 1 and takes last - first + 1 characters: piece
    // {4, 5} of "VK,VL" is mid(3, 2), "VL".
    for (const auto& [first, last] : PiecesFor(n)) {
        if (s == AsciiUpper(p.mid(first - 1, last - first + 1)))
            return true;
    }
    return false;
}

long double SignedDegrees(int32_t deg, int32_t min, int32_t sec, const QString& letter,
                          QChar negative)
{
    // The parts are summed and the magnitude taken, so a negative part never sets the sign; only
    // the letter does. 33°52'30" with "S" gives 33 + 0.8667 + 0.0083 = 33.875, negated to -33.875.
    long double v =
        std::fabs(static_cast<long double>(min) / 60 + deg + static_cast<long double>(sec) / 3600);
    // toUpper makes "s" and "w" count as negative too; an empty letter leaves the value positive.
    if (!letter.isEmpty() && letter.at(0).toUpper() == negative)
        v = -v;
    return v;
}

// Numbers of the database are written with a point and no group separators.
QLocale NumberLocale()
{
    // The C locale reads "." as the decimal point; RejectGroupSeparator makes "1,000" fail instead
    // of reading as 1000.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    return c;
}

QString NumberProblem(int row, const QString& what, const QString& text)
{
    return QStringLiteral("Row %1 of the Data Base cannot be used: the %2 \"%3\" is not a valid "
                          "number.")
        .arg(row)
        .arg(what, text);
}

// A real written with a point; an empty cell counts as 0.
bool ReadReal(const GridModel& grid, int col, int row, long double& out)
{
    // Surrounding spaces are dropped before parsing, so a cell holding only spaces also counts as
    // 0.
    const QString text = grid.CellText(col, row).trimmed();
    if (text.isEmpty()) {
        out = 0;
        return true;
    }
    bool ok = false;
    // Parsed as a double, so the long double result carries only double precision; a parsed
    // infinity or NaN is refused.
    const double v = NumberLocale().toDouble(text, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

// A whole number within lo..hi; an empty cell counts as 0.
bool ReadWhole(const GridModel& grid, int col, int row, int lo, int hi, int32_t& out)
{
    const QString text = grid.CellText(col, row).trimmed();
    if (text.isEmpty()) {
        out = 0;
        return true;
    }
    bool ok = false;
    // The range is checked on the double before the cast, so the cast cannot overflow. "12.0"
    // passes as 12; "12.5" fails, and so does "-1" when lo is 0.
    const double v = NumberLocale().toDouble(text, &ok);
    if (!ok || v != std::trunc(v) || v < lo || v > hi)
        return false;
    out = int32_t(v);
    return true;
}

bool RowHasAnyValue(const GridModel& grid, int row)
{
    // Every column counts, so a row holding only a height or a hemisphere letter is still read as
    // a station.
    for (int col = 0; col < StationColumn::Count; ++col) {
        if (!grid.CellIsEmpty(col, row))
            return true;
    }
    return false;
}

void MoveRowSettingsUp(std::map<int, QString>& byRow, int deleted, int lastRow)
{
    // Keys change, so a new map is built. Entries above the deleted row stay, its own entry is
    // dropped, later ones move up one and any beyond lastRow are dropped. With deleted 470 and
    // lastRow 480, 471 becomes 470 and 480 becomes 479.
    std::map<int, QString> moved;
    for (auto& [row, value] : byRow) {
        if (row < deleted)
            moved.emplace(row, value);
        else if (row > deleted && row <= lastRow)
            moved.emplace(row - 1, value);
    }
    byRow = std::move(moved);
}

} // namespace

QString ProtectedRowMessage()
{
    return QStringLiteral("Editing the Dravik \u00a9 Data Base is not permitted.\r\r"
                          "    If you find any errors or omissions\r"
                          " please email me at the following address\r\r"
                          "         ") +
           DatabaseContactAddress;
}

int StationColumnCapacity(int col)
{
    switch (col) {
    case StationColumn::Location:
        return kLocationMax;
    case StationColumn::CallSign:
        return kCallSignMax;
    case StationColumn::GridSquare:
        return kGridSquareMax;
    case StationColumn::LatHemisphere:
    case StationColumn::LongHemisphere:
        return 1;
    default:
        return 0;
    }
}

void ResetToEmptyDatabase(GridModel& grid)
{
    // Contents are cleared before the resize; the one row left is the title row, fixed together
    // with the location column.
    grid.ClearContents();
    grid.SetSize(StationColumn::Count, 1);
    grid.SetFixed(1, 1);
}

std::optional<int> FindFreeRow(const GridModel& grid)
{
    // Only rows from FirstUserRow on are searched. An empty location cell marks a row free even
    // when its other cells hold values.
    for (int row = std::max(kFreeRowSearchStart, FirstUserRow); row < grid.RowCount(); ++row) {
        if (grid.CellIsEmpty(StationColumn::Location, row))
            return row;
    }
    return std::nullopt;
}

QString FastFindSearchText(const QString& fieldText)
{
    return AsciiUpper(fieldText);
}

std::optional<int> FastFindExact(const GridModel& grid, const QString& searchText)
{
    // The search starts at row 1, skipping the title row. Protected rows come first, so a shipped
    // entry wins over a user row with the same text.
    for (int row = 1; row < grid.RowCount(); ++row) {
        if (RowMatches(grid, row, searchText))
            return row;
    }
    return std::nullopt;
}

std::optional<int> FastFind(const GridModel& grid, const QString& searchText)
{
    if (const std::optional<int> exact = FastFindExact(grid, searchText))
        return exact;
    // The later stages need text: every location contains the empty string, so the next loop would
    // return row 1.
    if (searchText.isEmpty())
        return std::nullopt;
    for (int row = 1; row < grid.RowCount(); ++row) {
        if (AsciiUpper(grid.CellText(StationColumn::Location, row)).contains(searchText))
            return row;
    }
    // Static, so the pattern is built once. Runs of commas, slashes, white space and hyphens split
    // the cell, and SkipEmptyParts drops empty pieces.
    static const QRegularExpression separators(QStringLiteral("[,/\\s-]+"));
    std::optional<int> best;
    qsizetype bestLength = 0;
    for (int row = 1; row < grid.RowCount(); ++row) {
        const QStringList prefixes = AsciiUpper(grid.CellText(StationColumn::CallSign, row))
                                         .split(separators, Qt::SkipEmptyParts);
        for (const QString& prefix : prefixes) {
            // Only a strictly longer prefix replaces the best, so among prefixes of equal length
            // the earliest row wins. For "VK3ABC", a cell "VK,VL" gives VK (length 2), and a later
            // cell "VK3" replaces it with length 3.
            if (prefix.size() > bestLength && searchText.startsWith(prefix)) {
                best = row;
                bestLength = prefix.size();
            }
        }
    }
    return best;
}

StationRowRead ReadStationRow(const GridModel& grid, int row)
{
    StationRowRead result;
    // Row 0 and rows outside the grid give no row and an empty message, which SelectStationFromRow
    // reads as nothing taken rather than refused.
    if (row <= 0 || row >= grid.RowCount())
        return result;
    if (!RowHasAnyValue(grid, row)) {
        result.Message = QStringLiteral("Row %1 of the Data Base holds no station.").arg(row);
        return result;
    }
    namespace C = StationColumn;
    StationRow s;
    // Texts are cut to the station fields' capacities, so a longer cell is read without any
    // message.
    s.Location = grid.CellText(C::Location, row).left(kLocationMax);
    s.CallSign = grid.CellText(C::CallSign, row).left(kCallSignMax);
    s.GridSquare = grid.CellText(C::GridSquare, row).left(kGridSquareMax);
    s.LatHemisphere = grid.CellText(C::LatHemisphere, row).left(1);
    s.LongHemisphere = grid.CellText(C::LongHemisphere, row).left(1);

    struct Whole {
        int col;
        int hi;
        int32_t* out;
        const char* what;
    };
    // Each entry gives the column, its upper limit, where the value goes and its name for the
    // message. All have 0 as lower limit and are checked in this order; the first failure gives
    // the message.
    const Whole wholes[] = {
        {C::LatDeg, 90, &s.LatDeg, "latitude degrees"},
        {C::LatMin, 59, &s.LatMin, "latitude minutes"},
        {C::LatSec, 59, &s.LatSec, "latitude seconds"},
        {C::LongDeg, 180, &s.LongDeg, "longitude degrees"},
        {C::LongMin, 59, &s.LongMin, "longitude minutes"},
        {C::LongSec, 59, &s.LongSec, "longitude seconds"},
    };
    for (const Whole& w : wholes) {
        if (!ReadWhole(grid, w.col, row, 0, w.hi, *w.out)) {
            result.Message =
                NumberProblem(row, QString::fromLatin1(w.what), grid.CellText(w.col, row));
            return result;
        }
    }
    // The offset must be a finite number within ±23.5 hours; an empty cell reads as 0 and passes.
    if (!ReadReal(grid, C::UtcOffset, row, s.UtcOffset) || std::fabs(s.UtcOffset) > 23.5L) {
        result.Message =
            NumberProblem(row, QStringLiteral("UTC offset"), grid.CellText(C::UtcOffset, row));
        return result;
    }
    // The height has no range check: any finite number passes, and an empty cell counts as 0.
    if (!ReadReal(grid, C::HeightM, row, s.HeightM)) {
        result.Message =
            NumberProblem(row, QStringLiteral("height"), grid.CellText(C::HeightM, row));
        return result;
    }
    // Whole degrees at the limit leave no room for minutes or seconds.
    const long double lat = SignedDegrees(s.LatDeg, s.LatMin, s.LatSec, {}, QLatin1Char('S'));
    const long double lon = SignedDegrees(s.LongDeg, s.LongMin, s.LongSec, {}, QLatin1Char('W'));
    // Both values were built with an empty letter, so they are magnitudes. 90°0'0" passes, while
    // 90°0'1" gives about 90.0003 and is refused; longitude works the same way at 180.
    if (lat > 90 || lon > 180) {
        result.Message =
            QStringLiteral("Row %1 of the Data Base cannot be used: its position lies beyond "
                           "90\u00b0 of latitude or 180\u00b0 of longitude.")
                .arg(row);
        return result;
    }
    // Row is set only after every check has passed, so a refused row never hands back partial
    // values.
    result.Row = s;
    return result;
}

StationRow StationFromState(const AppState& state, Station side)
{
    StationRow s;
    if (side == Station::Home) {
        s.Location = state.HomeLocation;
        s.CallSign = state.HomeCallSign;
        s.UtcOffset = state.HomeUtcOffset;
        s.GridSquare = state.GridSquareWork;
        s.HeightM = state.HomeHeightM;
        s.LatDeg = state.HomeLatDeg;
        s.LatMin = state.HomeLatMin;
        s.LatSec = state.HomeLatSec;
        s.LatHemisphere = state.HomeLatHemisphere;
        s.LongDeg = state.HomeLongDeg;
        s.LongMin = state.HomeLongMin;
        s.LongSec = state.HomeLongSec;
        s.LongHemisphere = state.HomeLongHemisphere;
    } else {
        s.Location = state.DxLocation;
        s.CallSign = state.DxCallSign;
        s.UtcOffset = state.DxUtcOffset;
        s.GridSquare = state.DxGridSquare;
        s.HeightM = state.DxHeightM;
        s.LatDeg = state.DxLatDeg;
        s.LatMin = state.DxLatMin;
        s.LatSec = state.DxLatSec;
        s.LatHemisphere = state.DxLatHemisphere;
        s.LongDeg = state.DxLongDeg;
        s.LongMin = state.DxLongMin;
        s.LongSec = state.DxLongSec;
        s.LongHemisphere = state.DxLongHemisphere;
    }
    return s;
}

QString WriteStationRow(GridModel& grid, int row, const StationRow& s)
{
    // Protected rows, rows beyond the grid and a grid with fewer than the 13 station columns are
    // all refused before any cell is written.
    if (row <= LastProtectedRow || row >= grid.RowCount() || grid.ColCount() < StationColumn::Count)
        return GridIndexOutOfRangeMessage;
    namespace C = StationColumn;
    // An empty text clears the cell rather than storing an empty string.
    auto text = [&](int col, const QString& value) {
        if (value.isEmpty())
            grid.ClearCell(col, row);
        else
            grid.SetText(col, row, value);
    };
    text(C::Location, s.Location);
    text(C::CallSign, s.CallSign);
    // The UTC offset and height are narrowed from long double to double, the precision
    // FindStationInUserArea compares them at.
    grid.SetNumber(C::UtcOffset, row, double(s.UtcOffset), GridVarType::Double);
    text(C::GridSquare, s.GridSquare);
    grid.SetNumber(C::HeightM, row, double(s.HeightM), GridVarType::Double);
    // QString::number always gives digits, so the six companion cells are never cleared; a 0 is
    // stored as "0".
    text(C::LatDeg, QString::number(s.LatDeg));
    text(C::LatMin, QString::number(s.LatMin));
    text(C::LatSec, QString::number(s.LatSec));
    text(C::LatHemisphere, s.LatHemisphere);
    text(C::LongDeg, QString::number(s.LongDeg));
    text(C::LongMin, QString::number(s.LongMin));
    text(C::LongSec, QString::number(s.LongSec));
    text(C::LongHemisphere, s.LongHemisphere);
    return {};
}

std::optional<int> FindStationInUserArea(const GridModel& grid, const StationRow& station)
{
    // Compared as the row would read back once written: texts cut to the
    // fields, numbers as the grid stores them (doubles), hemispheres as one letter.
    const auto same = [&](const StationRow& r) {
        return r.Location == station.Location.left(kLocationMax) &&
               r.CallSign == station.CallSign.left(kCallSignMax) &&
               double(r.UtcOffset) == double(station.UtcOffset) &&
               r.GridSquare == station.GridSquare.left(kGridSquareMax) &&
               double(r.HeightM) == double(station.HeightM) && r.LatDeg == station.LatDeg &&
               r.LatMin == station.LatMin && r.LatSec == station.LatSec &&
               r.LatHemisphere == station.LatHemisphere.left(1) && r.LongDeg == station.LongDeg &&
               r.LongMin == station.LongMin && r.LongSec == station.LongSec &&
               r.LongHemisphere == station.LongHemisphere.left(1);
    };
    // Only user rows are searched. Rows with an empty location are skipped before reading, and
    // rows that ReadStationRow refuses never match.
    for (int row = FirstUserRow; row < grid.RowCount(); ++row) {
        if (grid.CellIsEmpty(StationColumn::Location, row))
            continue;
        const StationRowRead read = ReadStationRow(grid, row);
        if (read.Row && same(*read.Row))
            return row;
    }
    return std::nullopt;
}

QString AlreadyInDatabaseMessage(const StationRow& station, int row)
{
    return QStringLiteral("%1 %2 is already in the User area of the Data Base (row %3); it has "
                          "not been added again.")
        .arg(station.Location, station.CallSign)
        .arg(row);
}

AddStationResult AddStationToUserArea(GridModel& grid, const StationRow& station)
{
    AddStationResult result;
    // The duplicate check comes first, so a station already present is reported as such even when
    // no row is free.
    if (const std::optional<int> existing = FindStationInUserArea(grid, station)) {
        result.Row = *existing;
        result.AlreadyThere = true;
        result.Message = AlreadyInDatabaseMessage(station, *existing);
        return result;
    }
    const std::optional<int> row = FindFreeRow(grid);
    if (!row) {
        result.Message = GridIndexOutOfRangeMessage;
        return result;
    }
    result.Message = WriteStationRow(grid, *row, station);
    // Row stays -1 when WriteStationRow refused; Message then holds its reason.
    if (result.Message.isEmpty())
        result.Row = *row;
    return result;
}

void TakeStation(AppState& state, const StationRow& s, Station side)
{
    StationFields f = FieldsOf(state, side);
    // Texts and hemisphere letters are cut as the row's cells would be, so a station from a row or
    // from elsewhere fills the fields alike.
    f.Location = s.Location.left(kLocationMax);
    f.CallSign = s.CallSign.left(kCallSignMax);
    f.UtcOffset = s.UtcOffset;
    f.HeightM = s.HeightM;
    f.LatDeg = s.LatDeg;
    f.LatMin = s.LatMin;
    f.LatSec = s.LatSec;
    f.LongDeg = s.LongDeg;
    f.LongMin = s.LongMin;
    f.LongSec = s.LongSec;
    f.LatHemisphere = s.LatHemisphere.left(1);
    f.LongHemisphere = s.LongHemisphere.left(1);
    // The signed position is rebuilt from the companions and the letter. SignedDegrees reads only
    // the first character, so the uncut letter gives the same sign.
    f.Latitude = SignedDegrees(s.LatDeg, s.LatMin, s.LatSec, s.LatHemisphere, QLatin1Char('S'));
    f.Longitude =
        SignedDegrees(s.LongDeg, s.LongMin, s.LongSec, s.LongHemisphere, QLatin1Char('W'));
    // The grid square is written to state directly; for the home side it goes into HomeGridSquare,
    // while StationFromState reads GridSquareWork.
    if (side == Station::Home) {
        state.HomeGridSquare = s.GridSquare.left(kGridSquareMax);
    } else {
        state.DxGridSquare = s.GridSquare.left(kGridSquareMax);
        // Taking a Dx station sets ShowStationB to 1; taking a home station leaves it unchanged.
        state.ShowStationB = 1;
    }
}

TakeResult SelectStationFromRow(AppState& state, const GridModel& grid, int row, Station side)
{
    TakeResult result;
    const StationRowRead read = ReadStationRow(grid, row);
    // state is touched only after the read succeeded, so a refused or empty row leaves it as it
    // was. An empty message means row 0 or a row outside the grid.
    if (!read.Row) {
        result.Message = read.Message;
        result.Status = read.Message.isEmpty() ? TakeStatus::NothingTaken : TakeStatus::Refused;
        return result;
    }
    TakeStation(state, *read.Row, side);
    result.Status = TakeStatus::Taken;
    return result;
}

void TakeDxHemispheresFromButtons(AppState& state, const QString& latButton,
                                  const QString& longButton)
{
    // Only an exact "S" gives south and only an exact "E" gives east; any other button text, the
    // empty text included, gives N or W.
    state.DxLatHemisphere =
        latButton == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
    state.DxLongHemisphere =
        longButton == QLatin1String("E") ? QStringLiteral("E") : QStringLiteral("W");
    state.DxLatitude = SignedDegrees(state.DxLatDeg, state.DxLatMin, state.DxLatSec,
                                     state.DxLatHemisphere, QLatin1Char('S'));
    state.DxLongitude = SignedDegrees(state.DxLongDeg, state.DxLongMin, state.DxLongSec,
                                      state.DxLongHemisphere, QLatin1Char('W'));
    state.ShowStationB = 1;
}

bool DeleteUserRow(GridModel& grid, int row)
{
    // RowIsEditable refuses row 0 and every protected row, and rows past the grid are refused too;
    // in each case nothing changes.
    if (!RowIsEditable(row) || row >= grid.RowCount())
        return false;
    const int last = grid.RowCount() - 1;
    // Each row from the deleted one up to the one before last takes the cells of the row below.
    // The cell below is copied before it is written, and a missing cell below clears the cell
    // instead.
    for (int r = row; r < last; ++r) {
        for (int col = 0; col < grid.ColCount(); ++col) {
            const GridCell* below = grid.Cell(col, r + 1);
            if (below) {
                const GridCell copy = *below;
                *grid.EditCell(col, r) = copy;
            } else {
                grid.ClearCell(col, r);
            }
        }
    }
    // The last row is then cleared, so the row count stays the same and the area ends with an
    // empty row.
    for (int col = 0; col < grid.ColCount(); ++col)
        grid.ClearCell(col, last);
    // Every per-row settings map is shifted the same way as the cells.
    for (auto& byRow : grid.RowSettings)
        MoveRowSettingsUp(byRow, row, last);
    std::map<int, GridValue> custom;
    // Entries above the deleted row stay, the deleted row's entry is dropped, and every later
    // entry moves up by one.
    for (auto& [r, value] : grid.RowCustomData) {
        if (r < row)
            custom.emplace(r, value);
        else if (r > row)
            custom.emplace(r - 1, value);
    }
    grid.RowCustomData = std::move(custom);
    return true;
}

QString DeleteQuestion(const GridModel& grid, int row)
{
    // Cells 0 to 3 are the location, call sign, UTC offset and grid square, joined by single
    // spaces.
    return QStringLiteral("Delete this entry ? \r\n\r\n") +
           QStringList{grid.CellText(0, row), grid.CellText(1, row), grid.CellText(2, row),
                       grid.CellText(3, row)}
               .join(QLatin1Char(' '));
}
