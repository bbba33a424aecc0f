// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLocale>

#include "../components/QStringPrinter.h"
#include "AppState.h"
#include "BandTable.h"
#include "Clock.h"
#include "MainControls.h"
#include "VersionInfo.h"

namespace
{

// Each case steps the dish value once, by 1 or by 10 when DishStepTen is 1. A down step that would
// reach 0 or below lands on 10 instead: 1−1=0 gives 10, 10−10=0 gives 10 and 5−10=−5 gives 10. A
// step that stays above 0 is kept, as in 2−1=1 and 15−10=5. Up steps have no ceiling, so 99999+10
// gives 100009.
TEST(MainControlsTest, DishSteps)
{
    struct Case {
        const char* name;
        long double start;
        uint8_t stepTen;
        bool up;
        long double expected;
    };
    const Case cases[] = {
        {"up by 1", 300, 0, true, 301},
        {"down by 1", 300, 0, false, 299},
        {"1 cm down becomes 10 cm", 1, 0, false, 10},
        {"2 cm down gives 1 cm", 2, 0, false, 1},
        {"X 10 up", 250, 1, true, 260},
        {"X 10: 15 down gives 5", 15, 1, false, 5},
        {"X 10: 5 down becomes 10", 5, 1, false, 10},
        {"X 10: 10 down becomes 10", 10, 1, false, 10},
        {"no upper limit", 99999, 1, true, 100009},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh default AppState for each case, so DishStepTen is the only setting the step can
        // read from the case.
        AppState s;
        s.DishStepTen = c.stepTen;
        long double dish = c.start;
        StepDish(dish, c.up, s);
        EXPECT_EQ(dish, c.expected);
    }
}

// Starting from the default DishStepTen of 0, the first toggle sets it to 1 and makes all three
// colours yellow. The second toggle returns it to 0 and gives the three separate colours Cream,
// ButtonFace and MoneyGreen.
TEST(MainControlsTest, X10SwitchColours)
{
    AppState s;
    DishColours c = ToggleDishStepTen(s);
    EXPECT_EQ(s.DishStepTen, 1);
    EXPECT_EQ(c.Home, PanelColour::Yellow);
    EXPECT_EQ(c.Switch, PanelColour::Yellow);
    EXPECT_EQ(c.Dx, PanelColour::Yellow);
    c = ToggleDishStepTen(s);
    EXPECT_EQ(s.DishStepTen, 0);
    EXPECT_EQ(c.Home, PanelColour::Cream);
    EXPECT_EQ(c.Switch, PanelColour::ButtonFace);
    EXPECT_EQ(c.Dx, PanelColour::MoneyGreen);
}

// The cases pin the start hour at 0 and the end hour at 24. Each step leaves the start at least
// one hour below the end, so from 5–6 neither the start can rise nor the end fall.
TEST(MainControlsTest, HourWindowSteps)
{
    enum Step { StartDown, StartUp, EndDown, EndUp };
    struct Case {
        const char* name;
        int start, end;
        Step step;
        int expectedStart, expectedEnd;
    };
    const Case cases[] = {
        {"start down", 6, 9, StartDown, 5, 9},
        {"start down stops at 0", 0, 9, StartDown, 0, 9},
        {"start up", 5, 9, StartUp, 6, 9},
        {"start up stops below the end", 5, 6, StartUp, 5, 6},
        {"end down", 5, 9, EndDown, 5, 8},
        {"end down stops above the start", 5, 6, EndDown, 5, 6},
        {"end down stops at 0", -1, 0, EndDown, -1, 0},
        {"end up", 5, 22, EndUp, 5, 23},
        {"end up from 23 gives 24", 5, 23, EndUp, 5, 24},
        {"end up stays at 24", 5, 24, EndUp, 5, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppState s;
        s.StartHour = c.start;
        s.EndHour = c.end;
        switch (c.step) {
        case StartDown:
            StartHourDown(s);
            break;
        case StartUp:
            StartHourUp(s);
            break;
        case EndDown:
            EndHourDown(s);
            break;
        case EndUp:
            EndHourUp(s);
            break;
        }
        EXPECT_EQ(s.StartHour, c.expectedStart);
        EXPECT_EQ(s.EndHour, c.expectedEnd);
    }
    // The hour box shows the hour with a leading plus and a trailing " z", and 24 is shown as it
    // is.
    EXPECT_EQ(HourBoxText(6), QStringLiteral("+6 z"));
    EXPECT_EQ(HourBoxText(24), QStringLiteral("+24 z"));
}

// Each stored GHz value maps to a band index from 0 to 9, and ApplyBand then writes both the
// band's GHz and MHz figures. Nearby values share a band: 10 and 10.4 both give index 5 (10.4 GHz,
// 10038 MHz), and 47 and 48 both give index 7. The value 1.3000004 still matches 1.3, so a tiny
// difference is tolerated.
TEST(MainControlsTest, BandTableAndRestore)
{
    struct Case {
        long double stored;
        int index;
        long double ghz;
        long double mhz;
    };
    const Case cases[] = {
        {0.432L, 0, 0.432L, 432},    {1.3L, 1, 1.3L, 1296}, {2.3L, 2, 2.3L, 2304},
        {3.4L, 3, 3.4L, 3456},       {5.7L, 4, 5.7L, 5760}, {10.4L, 5, 10.4L, 10038},
        {10, 5, 10.4L, 10038},       {24, 6, 24, 24048},    {47, 7, 47, 47088},
        {48, 7, 47, 47088},          {78, 8, 78, 78000},    {122, 9, 122, 122000},
        {1.3000004L, 1, 1.3L, 1296},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(double(c.stored));
        const int index = BandIndexForFrequency(c.stored);
        ASSERT_EQ(index, c.index);
        AppState s;
        ASSERT_TRUE(ApplyBand(s, index));
        EXPECT_EQ(s.FrequencyGHz, c.ghz);
        EXPECT_EQ(s.FrequencyMHz, c.mhz);
    }
    // These values match no band. 1.31 is too far from 1.3, and 10.368 is not taken as band 5 even
    // though 10 and 10.4 are.
    for (long double none : {0.0L, 1.31L, 10.368L, 49.0L, -1.3L})
        EXPECT_EQ(BandIndexForFrequency(none), -1) << double(none);
    // Indices 10 and −1 fall outside the ten bands, so ApplyBand reports false and leaves
    // FrequencyGHz at its old value of 7.
    AppState s;
    s.FrequencyGHz = 7;
    EXPECT_FALSE(ApplyBand(s, 10));
    EXPECT_FALSE(ApplyBand(s, -1));
    EXPECT_EQ(s.FrequencyGHz, 7);
}

TEST(MainControlsTest, CalculationDateAndAxisCaption)
{
    // Hour 5 and minute 1442 are set before the call to show that SetCalcDate clears them to 0,
    // whatever they held.
    AppState s;
    s.CalcHour = 5;
    s.CalcMinute = 1442;
    SetCalcDate(s, 2010, 5, 16);
    EXPECT_EQ(s.CalcYear, 2010);
    EXPECT_EQ(s.CalcMonth, 5);
    EXPECT_EQ(s.CalcDay, 16);
    EXPECT_EQ(s.CalcHour, 0);
    EXPECT_EQ(s.CalcMinute, 0);
    // The first argument picks the caption wording, 1 for "UTC Hour" and 7 for "Start Day". The
    // date follows as day/month/year with no zero padding.
    EXPECT_EQ(DateAxisCaption(1, 2010, 5, 16), QStringLiteral("UTC Hour 16/5/2010"));
    EXPECT_EQ(DateAxisCaption(7, 2010, 5, 16), QStringLiteral("Start Day 16/5/2010"));

    // Just after midnight local time with the computer 2 hours ahead of UTC:
    // the UTC date is still the day before.
    UseFixedClock(EncodeDateTime(2027, 3, 1, 1, 0, 0), ZoneInfo{-120, -60, false});
    // With the fixed clock at local 01:00 on 1 March and the computer two hours ahead of UTC, the
    // UTC time is 23:00 on 28 February. That UTC date is the one taken as today.
    ResetCalcDateToToday(s);
    // The system clock is restored before any check, so later tests never run against the fixed
    // time.
    UseSystemClock();
    EXPECT_EQ(s.CalcYear, 2027);
    EXPECT_EQ(s.CalcMonth, 2);
    EXPECT_EQ(s.CalcDay, 28);
    EXPECT_EQ(DecodeDateTime(s.LiveUtc).Hour, 23);
}

// HintsSetting starts at 2 in each case. Items 0–3 store the item number and return timings: 250
// ms before showing and a stay of 8000, 4000 or 2000 ms, except item 3, which waits 10000 ms,
// stays 0 and has a black background. Item 4 keeps the setting but sets HintNoChange to 1. Item 7
// changes nothing.
TEST(MainControlsTest, HintChoices)
{
    struct Case {
        int item;
        bool changes;
        int showAfter, stay;
        bool black;
        int setting;
        uint8_t noChange;
    };
    const Case cases[] = {
        {0, true, 250, 8000, false, 0, 0}, {1, true, 250, 4000, false, 1, 0},
        {2, true, 250, 2000, false, 2, 0}, {3, true, 10000, 0, true, 3, 0},
        {4, false, 0, 0, false, 2, 1},     {7, false, 0, 0, false, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        AppState s;
        s.HintsSetting = 2;
        const HintTiming t = ChooseHintItem(s, c.item);
        EXPECT_EQ(t.Changes, c.changes);
        // Timings are only checked when the item reports a change; otherwise their values are not
        // part of the result.
        if (c.changes) {
            EXPECT_EQ(t.ShowAfterMs, c.showAfter);
            EXPECT_EQ(t.StayMs, c.stay);
            EXPECT_EQ(t.BlackBackground, c.black);
        }
        EXPECT_EQ(s.HintsSetting, c.setting);
        EXPECT_EQ(s.HintNoChange, c.noChange);
    }
}

TEST(MainControlsTest, VersionTitleAndAboutText)
{
    // The title takes the second and third dot-separated fields of the version: "2014.1.15.0"
    // gives "1.15", a two-field "2026.1" gives "1", and an empty string leaves nothing after "Ver
    // ".
    EXPECT_EQ(MainWindowTitle(QStringLiteral("2014.1.15.0")),
              QStringLiteral("Dravik Libration Calculator Ver 1.15"));
    EXPECT_EQ(MainWindowTitle(QStringLiteral("2026.1.10.0")),
              QStringLiteral("Dravik Libration Calculator Ver 1.10"));
    EXPECT_EQ(MainWindowTitle(QStringLiteral("2026.1")),
              QStringLiteral("Dravik Libration Calculator Ver 1"));
    EXPECT_EQ(MainWindowTitle(QString()), QStringLiteral("Dravik Libration Calculator Ver "));

    AppState s;
    // Only the name Tavrel.exe fills the version strings, with the file version equal to the build
    // macro. Any other name leaves every entry empty.
    ReadVersionInfo(s, QStringLiteral("Tavrel.exe"));
    EXPECT_EQ(s.VersionInfo[FileVersionIndex], QStringLiteral(TAVREL_VERSION));
    ReadVersionInfo(s, QStringLiteral("other.exe"));
    for (const QString& text : s.VersionInfo)
        EXPECT_TRUE(text.isEmpty());

    ReadVersionInfo(s, QString());
    // The date is packed as years since 1980 from bit 25, the month from bit 21, the day from bit
    // 16 and the hour from bit 11. Here that is 46, 3, 28 and 9, and StampDate keeps only the
    // date, 28 March 2026.
    s.ProgramFileDate = int32_t((2026 - 1980) << 25 | 3 << 21 | 28 << 16 | 9 << 11);
    EXPECT_EQ(StampDate(s.ProgramFileDate), QDate(2026, 3, 28));
    // The UK English locale makes the date appear as 28/03/2026. The text is split on carriage
    // returns into nine lines, of which the first three are not checked.
    const QStringList lines =
        AboutText(s, QLocale(QLocale::English, QLocale::UnitedKingdom)).split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 9);
    EXPECT_TRUE(lines[3].isEmpty());
    EXPECT_EQ(lines[4], QStringLiteral("Build .. ") + QStringLiteral(TAVREL_VERSION));
    EXPECT_EQ(lines[5], s.VersionInfo[CommentsIndex]);
    EXPECT_EQ(lines[6], QStringLiteral("Date ..  28/03/2026"));
    EXPECT_TRUE(lines[7].isEmpty());
    EXPECT_EQ(lines[8], s.VersionInfo[LegalCopyrightIndex]);
    // A stamp of −1 yields an invalid QDate rather than a wrong date.
    EXPECT_EQ(StampDate(-1), QDate());
}

} // namespace
