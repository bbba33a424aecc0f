// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlannerTable.h"

#include <QTime>
#include <algorithm>
#include <cmath>

#include "AppState.h"
#include "FormatFixed.h"
#include "SignalWidth.h"
#include "StationCalls.h"

std::optional<Rgb> PlannerColourRgb(CellColour colour)
{
    // Default, ButtonFace and WindowBorder reach the default branch and give no value.
    switch (colour) {
    case CellColour::White:
        return Rgb{255, 255, 255};
    case CellColour::Black:
        return Rgb{0, 0, 0};
    case CellColour::Blue:
        return Rgb{0, 0, 255};
    case CellColour::Red:
        return Rgb{255, 0, 0};
    case CellColour::SkyBlue:
        return Rgb{166, 202, 240};
    case CellColour::Cream:
        return Rgb{255, 251, 240};
    case CellColour::LightYellow:
        return Rgb{252, 251, 201};
    case CellColour::MoneyGreen:
        return Rgb{192, 220, 192};
    case CellColour::Yellow:
        return Rgb{255, 255, 0};
    default:
        return std::nullopt;
    }
}

namespace
{

// One width per column, in column order. SetPlannerHeaders copies these into every table it
// resets.
constexpr std::array<int, PlannerColumnCount> ColumnWidths = {45, 45, 45, 45, 45, 45, 57, 45,
                                                              45, 53, 45, 48, 57, 45, 45, 45};

// The next row of the table: the current row moves on and the grid grows by one.
PlannerRow& AppendRow(PlannerTable& table, PlannerRowKind kind)
{
    // currentRow moves first, and the vector grows by one, so the number of rows kept past
    // currentRow stays the same. The resize matters only when the vector was already shorter than
    // the new currentRow.
    ++table.currentRow;
    table.rows.emplace_back();
    if (static_cast<int>(table.rows.size()) <= table.currentRow)
        table.rows.resize(table.currentRow + 1);
    PlannerRow& row = table.rows[table.currentRow];
    // The slot is reset in full, so nothing it held before survives into the new row.
    row = PlannerRow{};
    row.kind = kind;
    return row;
}

// Columns 0 to 2 joined into one cell; white cells with blue text.
void StyleJoinedRow(PlannerRow& row)
{
    for (PlannerCell& cell : row.cells) {
        cell.background = CellColour::White;
        cell.textColour = CellColour::Blue;
    }
    // Column 0 spans three columns; cells 1 and 2 stay empty under it.
    row.cells[0].span = 3;
}

const char* const WeekdayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

void WriteDayLabel(PlannerRow& row, const QDate& date)
{
    // The whole row is replaced, so this serves row 1 written in place as well as an appended row.
    row = PlannerRow{};
    row.kind = PlannerRowKind::DayLabel;
    StyleJoinedRow(row);
    row.cells[0].background = CellColour::Yellow;
    // QDate::dayOfWeek gives 1 for Monday through 7 for Sunday, and % 7 turns Sunday into 0 to
    // match WeekdayNames. Day and month are not padded, so the 2nd of December prints "2/12/" and
    // then the year.
    row.cells[0].text = QStringLiteral("%1 %2/%3/%4")
                            .arg(QString::fromLatin1(WeekdayNames[date.dayOfWeek() % 7]))
                            .arg(date.day())
                            .arg(date.month())
                            .arg(date.year());
}

void AppendSeparator(PlannerTable& table)
{
    // A separator is an empty joined row in the day label's white-and-blue style, without the
    // yellow first cell.
    StyleJoinedRow(AppendRow(table, PlannerRowKind::Separator));
}

// A data row: UTC sky blue, local time button face, values cream on black.
PlannerRow& AppendDataRow(PlannerTable& table)
{
    PlannerRow& row = AppendRow(table, PlannerRowKind::Data);
    // Every cell first gets cream on black; columns 0 and 1 then get their own backgrounds.
    for (PlannerCell& cell : row.cells) {
        cell.background = CellColour::Cream;
        cell.textColour = CellColour::Black;
    }
    row.cells[0].background = CellColour::SkyBlue;
    row.cells[1].background = CellColour::ButtonFace;
    return row;
}

QString ClockText(const QTime& time)
{
    // Hours and minutes are padded to two digits with no colon, so 7:05 gives "0705".
    return QStringLiteral("%1%2")
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

QString Angle(const AppState& s, double value)
{
    // Azimuths and elevations follow PlannerDecimals, while declination and GHA keep a fixed 2
    // decimals where they are formatted.
    return FormatFixed(value, 15, s.PlannerDecimals);
}

// A row's UTC instant as the library and the calculation time take it,
// decoded from the date-time once per row rather than once per field.
struct UtcFields {
    uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Qt's int fields are narrowed to uint16_t once, so a row's several ephemeris calls share one
// decoded instant.
UtcFields DecodeUtc(const QDateTime& utc)
{
    int year = 0, month = 0, day = 0;
    utc.date().getDate(&year, &month, &day);
    const QTime t = utc.time();
    return {static_cast<uint16_t>(year),       static_cast<uint16_t>(month),
            static_cast<uint16_t>(day),        static_cast<uint16_t>(t.hour()),
            static_cast<uint16_t>(t.minute()), static_cast<uint16_t>(t.second())};
}

// The row's UTC date and time become the calculation date and time.
void SetCalculationTime(AppState& s, const UtcFields& utc)
{
    // Only year to minute are copied. PlannerSignalWidths then steps CalcMinute onward from this
    // value.
    s.CalcYear = utc.year;
    s.CalcMonth = utc.month;
    s.CalcDay = utc.day;
    s.CalcHour = utc.hour;
    s.CalcMinute = utc.minute;
}

void CallStationAtUtc(const EphemerisCalls& calls, const AppState& s, Station station,
                      const UtcFields& utc, uint8_t body)
{
    // Spreads the decoded fields into CallStation's separate arguments. body picks the target:
    // PlanRowPair passes 0, and PlanRowHome passes TargetIsSun.
    CallStation(calls, s, station, utc.year, utc.month, utc.day, utc.hour, utc.minute, utc.second,
                body);
}

LibrationPoint EphemerisAt(AppState& s, const EphemerisCalls& calls, LibrationMemo* memo)
{
    // On a memo hit, ComputeEphemeris is skipped. The kept point is written back into
    // TopoLibrationLatitude and TopoLibrationLongitude, so the state reads as if it had just been
    // computed.
    if (memo) {
        if (const std::optional<LibrationPoint> kept = memo->Find(s)) {
            s.TopoLibrationLatitude = kept->latitude;
            s.TopoLibrationLongitude = kept->longitude;
            return *kept;
        }
    }
    // On a miss, the ephemeris is computed and its libration point is kept for later samples of
    // the run.
    calls.ComputeEphemeris(s);
    const LibrationPoint point{s.TopoLibrationLatitude, s.TopoLibrationLongitude};
    if (memo)
        memo->Keep(s, point);
    return point;
}

void KeepBelowLimit(long double& field, long double width)
{
    // A width of 10000 Hz or more leaves the field as it was. A NaN width also fails this
    // comparison and is ignored.
    if (width < 10000)
        field = width;
}

} // namespace

void ClearPlannerTable(PlannerTable& table)
{
    // Row 0, the headings, is kept. Every other row becomes an Empty row with default cells.
    for (std::size_t i = 1; i < table.rows.size(); ++i)
        table.rows[i] = PlannerRow{};
}

void SetPlannerHeaders(const AppState& s, PlannerTable& table)
{
    ClearPlannerTable(table);
    table.columnWidths = ColumnWidths;
    // The grid becomes the heading row plus three empty rows, with currentRow 0 and blank run
    // settings, whatever it held before.
    table.rows.assign(4, PlannerRow{});
    table.currentRow = 0;
    table.run = PlannerRunSettings{};

    using C = CellColour;
    struct Heading {
        const char* withDx;
        const char* without;
        C backgroundWithDx;
        C backgroundWithout;
    };
    // One entry per column: the caption and background with a Dx station, then without one.
    // Without one, columns 8, 10 and 11 carry the path-loss change and the Sun's azimuth and
    // elevation, and columns 9 and 12 to 15 have no caption.
    static const Heading headings[PlannerColumnCount] = {
        {"UTC", "UTC", C::SkyBlue, C::SkyBlue},
        {"Local", "Local", C::Default, C::Default},
        {"HmAz", "HmAz", C::Cream, C::Cream},
        {"HmEl", "HmEl", C::Cream, C::Cream},
        {"Dec", "Dec", C::Cream, C::Cream},
        {"GHA", "GHA", C::Cream, C::Cream},
        {"HM-HM", "HM-HM", C::Cream, C::Cream},
        {"HmLib", "LibHm", C::Cream, C::Cream},
        {"Spatial", "dB", C::LightYellow, C::White},
        {"DxLocal", "", C::WindowBorder, C::ButtonFace},
        {"DxAz", "SunAz", C::MoneyGreen, C::Cream},
        {"DxEl", "SunEl", C::MoneyGreen, C::Cream},
        {"HM-DX", "", C::MoneyGreen, C::ButtonFace},
        {"DxLib", "", C::Cream, C::ButtonFace},
        {"B@A", "", C::Cream, C::ButtonFace},
        {"dB", "", C::White, C::ButtonFace},
    };
    // Only ShowStationB equal to 1 selects the Dx layout; any other value gives the home-only one.
    const bool withDx = s.ShowStationB == 1;
    PlannerRow& heading = table.rows[0];
    heading.kind = PlannerRowKind::Heading;
    for (int col = 0; col < PlannerColumnCount; ++col) {
        PlannerCell& cell = heading.cells[col];
        cell.text = QString::fromLatin1(withDx ? headings[col].withDx : headings[col].without);
        cell.background = withDx ? headings[col].backgroundWithDx : headings[col].backgroundWithout;
        // Text colour depends only on the column. Columns 0 to 3 are blue, columns 10 and 11 (Dx
        // or Sun azimuth and elevation) are red, and the rest use the default.
        cell.textColour = col < 4 ? C::Blue : (col == 10 || col == 11 ? C::Red : C::Default);
    }
}

int PlannerOffsetMinutes(long double utcOffsetHours, bool daylightSaving)
{
    long double minutes = 0;
    // A non-finite offset counts as 0, and the clamp keeps the cast to int in range. For example,
    // 9.5 hours gives 570 minutes, and 630 with daylight saving.
    if (std::isfinite(utcOffsetHours))
        minutes = std::clamp(std::round(utcOffsetHours * 60), -100000.0L, 100000.0L);
    return static_cast<int>(minutes) + (daylightSaving ? 60 : 0);
}

QString PlannerDxLocalTime(const QDateTime& utc, long double utcOffsetHours, bool daylightSaving)
{
    // Only the clock time is kept, so a change of date is dropped, unlike in PlannerLocalTime.
    return ClockText(
        utc.addSecs(60LL * PlannerOffsetMinutes(utcOffsetHours, daylightSaving)).time());
}

QString PlannerLocalTime(const QDateTime& utc, long double utcOffsetHours, bool daylightSaving)
{
    const QDateTime local =
        utc.addSecs(60LL * PlannerOffsetMinutes(utcOffsetHours, daylightSaving));
    QString mark;
    // Whole dates are compared. UTC 23:30 with +10 hours is 09:30 the next day, giving "+0930";
    // UTC 02:00 with -5 hours gives "-2100".
    if (local.date() > utc.date())
        mark = QStringLiteral("+");
    else if (local.date() < utc.date())
        mark = QStringLiteral("-");
    return mark + ClockText(local.time());
}

void PlannerSignalWidths(AppState& s, const EphemerisCalls& calls, LibrationMemo* memo)
{
    // Two evaluations two minutes apart give the libration rate, which SignalWidthHz turns into a
    // width at FrequencyGHz.
    SetObserver(s, Station::Home);
    const LibrationPoint home1 = EphemerisAt(s, calls, memo);
    s.CalcMinute += 2;
    const LibrationPoint home2 = EphemerisAt(s, calls, memo);
    KeepBelowLimit(s.HomeSignalWidth, SignalWidthHz(LibrationRate(home1, home2), s.FrequencyGHz));
    // Without a Dx station, DxSignalWidth and PathSignalWidth keep their old values.
    if (s.ShowStationB != 1)
        return;

    // The Dx evaluations lie 2 and 4 minutes after the row's minute.
    SetObserver(s, Station::Dx);
    const LibrationPoint dx1 = EphemerisAt(s, calls, memo);
    s.CalcMinute += 2;
    const LibrationPoint dx2 = EphemerisAt(s, calls, memo);
    KeepBelowLimit(s.DxSignalWidth, SignalWidthHz(LibrationRate(dx1, dx2), s.FrequencyGHz));
    // The path width uses all four evaluations, which is why home1 and home2 are held until here.
    KeepBelowLimit(s.PathSignalWidth,
                   SignalWidthHz(PathLibrationRate(home1, home2, dx1, dx2), s.FrequencyGHz));
}

void PlanRowHome(AppState& s, PlannerTable& table, const QDateTime& utc,
                 const EphemerisCalls& calls, LibrationMemo* memo)
{
    // The library's MHz frequency is refreshed from FrequencyGHz on every sample, before any
    // ephemeris call.
    s.FrequencyMHz = LibraryFrequencyMHz(s.FrequencyGHz);
    const UtcFields fields = DecodeUtc(utc);
    // This passes TargetIsSun, which the end of this function leaves at 0, so after a completed
    // row this first call targets the Moon.
    CallStationAtUtc(calls, s, Station::Home, fields, s.TargetIsSun);
    // The flag records that the previous sample was at or above the minimum. In below-horizon mode
    // this line never sets it, so no separators appear. With a 10° minimum, a 12° sample followed
    // by an 8° one writes one separator; a 6° sample after that is simply skipped.
    if (s.PlannerBelowHorizon == 0 && s.PrevHomeElevation >= s.PlannerMinHomeElevation)
        s.WasAboveMin = 1;
    const double e = calls.GetElevation();
    s.PrevHomeElevation = e;
    // The separator replaces this sample's data row and clears the flag, so one descent gives one
    // separator.
    if (e < s.PlannerMinHomeElevation && s.WasAboveMin == 1) {
        AppendSeparator(table);
        s.WasAboveMin = 0;
        return;
    }
    // Below-horizon mode keeps every sample; otherwise the elevation must lie within both limits,
    // inclusive.
    const bool kept = s.PlannerBelowHorizon == 1 ||
                      (s.PlannerMinHomeElevation <= e && e <= s.PlannerMaxHomeElevation);
    if (!kept)
        return;

    PlannerRow& row = AppendDataRow(table);
    PlannerRowValues& v = row.values;
    v.utc = utc;
    v.homeAzimuth = calls.GetAzimuth();
    v.homeElevation = calls.GetElevation();
    v.homeDeclination = calls.GetDecTopo();
    v.homeGha = calls.GetGHA();
    const double doppler = calls.GetDoppler();
    // Doppler is kept only with the Moon above 0°; otherwise its cell and its sheet field stay
    // empty.
    if (v.homeElevation > 0)
        v.homeDoppler = doppler;
    // The widths are evaluated from the row's UTC minute, so the Calc fields must be set before
    // PlannerSignalWidths runs.
    SetCalculationTime(s, fields);
    PlannerSignalWidths(s, calls, memo);
    v.homeWidthHz = static_cast<double>(s.HomeSignalWidth);
    v.db = calls.GetDB();
    v.homeOffsetMinutes = PlannerOffsetMinutes(s.HomeUtcOffset, s.DaylightSaving == 1);

    row.cells[0].text = ClockText(utc.time());
    row.cells[2].text = Angle(s, v.homeAzimuth);
    row.cells[3].text = Angle(s, v.homeElevation);
    row.cells[4].text = FormatFixed(v.homeDeclination, 6, 2);
    row.cells[5].text = FormatFixed(v.homeGha, 5, 2);
    row.cells[6].text = v.homeDoppler ? FormatFixed(*v.homeDoppler, 15, 0) : QString();
    row.cells[7].text = FormatFixed(s.HomeSignalWidth, 10, 0);
    row.cells[8].text = FormatFixed(v.db, 15, 2);
    row.cells[1].text = PlannerLocalTime(utc, s.HomeUtcOffset, s.DaylightSaving == 1);

    // A second call targets the Sun at the same instant. Its position fills columns 10 and 11 only
    // while its elevation is at least 0.
    s.TargetIsSun = 1;
    CallStationAtUtc(calls, s, Station::Home, fields, s.TargetIsSun);
    if (calls.GetElevation() >= 0) {
        v.sunAzimuth = calls.GetAzimuth();
        v.sunElevation = calls.GetElevation();
        row.cells[10].text = Angle(s, *v.sunAzimuth);
        row.cells[11].text = Angle(s, *v.sunElevation);
        row.cells[10].textColour = CellColour::Red;
        row.cells[11].textColour = CellColour::Red;
    }
    // Reset, so the next sample's first call targets the Moon again.
    s.TargetIsSun = 0;
}

void PlanRowPair(AppState& s, PlannerTable& table, const QDateTime& utc,
                 const EphemerisCalls& calls, LibrationMemo* memo)
{
    s.FrequencyMHz = LibraryFrequencyMHz(s.FrequencyGHz);
    const UtcFields fields = DecodeUtc(utc);
    // Both stations are called with body 0, so this path never targets the Sun, whatever
    // TargetIsSun holds.
    CallStationAtUtc(calls, s, Station::Home, fields, 0);
    SetCalculationTime(s, fields);
    // Unlike in PlanRowHome, the flag is set whatever PlannerBelowHorizon holds.
    if (s.PrevHomeElevation >= s.PlannerMinHomeElevation)
        s.WasAboveMin = 1;
    const double e = calls.GetElevation();
    s.PrevHomeElevation = e;
    // Here the separator follows the horizon, not the minimum elevation.
    if (e < 0 && s.WasAboveMin == 1) {
        AppendSeparator(table);
        s.WasAboveMin = 0;
        return;
    }
    // A home elevation outside the limits drops the sample before the Dx station is computed.
    if (!(s.PlannerMinHomeElevation <= e && e <= s.PlannerMaxHomeElevation))
        return;

    // The home readings go into locals before the Dx call, because after it the getters answer for
    // the Dx station.
    const double homeAzimuth = calls.GetAzimuth();
    const double homeElevation = calls.GetElevation();
    const double homeDec = calls.GetDecTopo();
    const double homeGha = calls.GetGHA();
    const double homeDoppler = calls.GetDoppler();
    s.HomePolarity = calls.GetPolarity();
    // This runs between the home readings and the Dx call, since it moves the ephemeris observer.
    PlannerSignalWidths(s, calls, memo);

    CallStationAtUtc(calls, s, Station::Dx, fields, 0);
    s.DxPolarity = calls.GetPolarity();
    s.SpatialOffset = FoldSpatialOffset(s.HomePolarity - s.DxPolarity);
    const double dxDoppler = calls.GetDoppler();
    const QString homeLocal = PlannerLocalTime(utc, s.HomeUtcOffset, s.DaylightSaving == 1);
    const QString dxLocal = PlannerDxLocalTime(utc, s.DxUtcOffset, s.DaylightSaving == 1);
    const double dxElevation = calls.GetElevation();
    const double dxAzimuth = calls.GetAzimuth();

    // All three limits are inclusive. A sample that fails any of them leaves neither a row nor a
    // separator.
    const bool kept = s.PlannerMinDxElevation <= dxElevation &&
                      dxElevation <= s.PlannerMaxDxElevation &&
                      std::fabs(s.SpatialOffset) <= s.PlannerSpatialLimit;
    if (!kept)
        return;
    PlannerRow& row = AppendDataRow(table);
    row.cells[0].text = ClockText(utc.time());
    row.cells[1].text = homeLocal;
    row.cells[2].text = Angle(s, homeAzimuth);
    row.cells[3].text = Angle(s, homeElevation);
    row.cells[4].text = FormatFixed(homeDec, 6, 2);
    row.cells[5].text = FormatFixed(homeGha, 5, 2);
    row.cells[6].text = FormatFixed(homeDoppler, 15, 0);
    row.cells[7].text = FormatFixed(s.HomeSignalWidth, 10, 0);
    row.cells[8].text = FormatFixed(s.SpatialOffset, 15, 0);
    row.cells[9].text = dxLocal;
    row.cells[10].text = Angle(s, dxAzimuth);
    row.cells[11].text = Angle(s, dxElevation);
    row.cells[12].text = FormatFixed(dxDoppler, 15, 0);
    row.cells[13].text = FormatFixed(s.DxSignalWidth, 10, 0);
    row.cells[14].text = FormatFixed(s.PathSignalWidth, 10, 0);
    const double db = calls.GetDB();
    row.cells[15].text = FormatFixed(db, 15, 2);

    // The numbers are stored beside the cells they were formatted into, so exports read the same
    // values the table shows.
    PlannerRowValues& v = row.values;
    v.utc = utc;
    v.homeOffsetMinutes = PlannerOffsetMinutes(s.HomeUtcOffset, s.DaylightSaving == 1);
    v.dxOffsetMinutes = PlannerOffsetMinutes(s.DxUtcOffset, s.DaylightSaving == 1);
    v.homeAzimuth = homeAzimuth;
    v.homeElevation = homeElevation;
    v.homeDeclination = homeDec;
    v.homeGha = homeGha;
    v.homeDoppler = homeDoppler;
    v.homeWidthHz = static_cast<double>(s.HomeSignalWidth);
    v.db = db;
    v.spatialDeg = static_cast<double>(s.SpatialOffset);
    v.dxAzimuth = dxAzimuth;
    v.dxElevation = dxElevation;
    v.dxDoppler = dxDoppler;
    v.dxWidthHz = static_cast<double>(s.DxSignalWidth);
    v.pathWidthHz = static_cast<double>(s.PathSignalWidth);
}

PlannerRun PlanTable(AppState& s, PlannerTable& table, const QDate& startDate, const QDate& endDate,
                     const EphemerisCalls& calls)
{
    PlannerRun run;
    // A stored interval below 1 would never advance; the window's spinner
    // replaces such values by 5, and so does a run.
    run.intervalMinutes = s.PlannerIntervalMinutes < 1 ? 5 : s.PlannerIntervalMinutes;
    // Separator tracking restarts, so a run never inherits the previous run's elevation state.
    s.PrevHomeElevation = -1;
    s.WasAboveMin = 0;
    table.currentRow = 1;
    // The settings are copied now, so exports and printouts describe this run even after the
    // window's fields change. An invalid end date is stored as the start date.
    table.run = PlannerRunSettings{s.HomeCallSign,
                                   s.HomeGridSquare,
                                   s.DxCallSign,
                                   s.DxGridSquare,
                                   s.ShowStationB == 1,
                                   s.FrequencyGHz,
                                   startDate,
                                   endDate.isValid() ? endDate : startDate,
                                   run.intervalMinutes,
                                   s.PlannerMinHomeElevation,
                                   s.PlannerMaxHomeElevation,
                                   s.PlannerMinDxElevation,
                                   s.PlannerMaxDxElevation,
                                   s.PlannerSpatialLimit,
                                   s.PlannerBelowHorizon == 1};
    // An invalid start date returns with zero samples, leaving only the copied settings.
    if (!startDate.isValid())
        return run;
    // Row 1 must exist before the first day label is written into it.
    if (table.rows.size() < 2)
        table.rows.resize(2);
    WriteDayLabel(table.rows[1], startDate);

    // Samples are whole minutes after the start, so a long run does not drift
    // off the minute.
    const QDateTime start(startDate, QTime(0, 0), Qt::UTC);
    // The run covers whole days: a start equal to the end gives 1440 minutes. An end before the
    // start gives 0 or less, so the loop never runs and only the first sample is taken.
    const long long endMinutes =
        endDate.isValid() ? (startDate.daysTo(endDate) + 1) * 1440LL : 1440LL;
    // The memo lives for this run only.
    LibrationMemo memo;
    auto evaluate = [&](const QDateTime& t) {
        // samples counts every evaluation, whether or not it leaves a row.
        ++run.samples;
        if (s.ShowStationB == 1)
            PlanRowPair(s, table, t, calls, &memo);
        else
            PlanRowHome(s, table, t, calls, &memo);
    };
    evaluate(start);
    QDate previousDate = startDate;
    // minute stays below endMinutes. One day at 7 minutes samples minutes 0 to 1435, 206 samples
    // in all; at 5 minutes it takes 288.
    for (long long minute = run.intervalMinutes; minute < endMinutes;
         minute += run.intervalMinutes) {
        const QDateTime t = start.addSecs(minute * 60);
        // The start is 00:00, so the first label is row 1, and each later date gets its label
        // before its first sample.
        if (t.date() != previousDate) {
            WriteDayLabel(AppendRow(table, PlannerRowKind::DayLabel), t.date());
            previousDate = t.date();
        }
        evaluate(t);
    }
    return run;
}
