// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainControls.h"

#include "AppState.h"
#include "Clock.h"
#include "VersionInfo.h"

void StepDish(long double& dishCm, bool up, const AppState& state)
{
    // The step is 10 only while DishStepTen is exactly 1; any other value steps by 1.
    const long double step = state.DishStepTen == 1 ? 10 : 1;
    if (up) {
        dishCm += step;
        return;
    }
    // A step down that would go below 1 cm wraps to 10 cm whatever the step. For example, 5 cm
    // with the 10 cm step gives -5, which becomes 10, and 1 cm with the 1 cm step gives 0, which
    // also becomes 10.
    dishCm -= step;
    if (dishCm < 1)
        dishCm = 10;
}

DishColours DishColoursFor(const AppState& state)
{
    // While the 10 cm step is engaged, both dish boxes and the switch turn yellow, so the mode
    // shows at a glance.
    if (state.DishStepTen == 1)
        return {PanelColour::Yellow, PanelColour::Yellow, PanelColour::Yellow};
    return {PanelColour::Cream, PanelColour::ButtonFace, PanelColour::MoneyGreen};
}

DishColours ToggleDishStepTen(AppState& state)
{
    // 0 becomes 1, and any other value becomes 0.
    state.DishStepTen = state.DishStepTen == 0 ? 1 : 0;
    return DishColoursFor(state);
}

void StartHourDown(AppState& state)
{
    // The start hour never goes below 0; pressing down at 0 leaves it at 0.
    if (state.StartHour - 1 >= 0)
        state.StartHour -= 1;
    else
        state.StartHour = 0;
}

void StartHourUp(AppState& state)
{
    // The start hour stops one hour below the end hour. With start 5 and end 6, pressing up leaves
    // the start at 5.
    if (state.StartHour + 1 != state.EndHour)
        state.StartHour += 1;
}

void EndHourDown(AppState& state)
{
    // The end hour stays at least one hour above the start hour. With start 5 and end 6, pressing
    // down does nothing.
    if (state.EndHour == state.StartHour + 1)
        return;
    state.EndHour = state.EndHour - 1 < 0 ? 0 : state.EndHour - 1;
}

void EndHourUp(AppState& state)
{
    // The end hour is capped at 24, so 24 plus one stays 24.
    state.EndHour = state.EndHour + 1 > 24 ? 24 : state.EndHour + 1;
}

QString HourBoxText(int hour)
{
    return QStringLiteral("+%1 z").arg(hour);
}

void SetCalcDate(AppState& state, int year, int month, int day)
{
    state.CalcYear = uint16_t(year);
    state.CalcMonth = uint16_t(month);
    state.CalcDay = uint16_t(day);
    // A new date always starts the calculation at 00:00 UTC.
    state.CalcHour = 0;
    state.CalcMinute = 0;
}

void ResetCalcDateToToday(AppState& state)
{
    // LiveUtc is refreshed as a side effect before its date is taken.
    state.LiveUtc = CurrentUtc(state);
    const DecodedDateTime now = DecodeDateTime(state.LiveUtc);
    SetCalcDate(state, now.Year, now.Month, now.Day);
}

QString DateAxisCaption(int sweepKind, int year, int month, int day)
{
    // Sweep kind 7 is the seven-day chart. The date is day/month/year with no zero padding.
    const QString prefix =
        sweepKind == 7 ? QStringLiteral("Start Day ") : QStringLiteral("UTC Hour ");
    return prefix + QStringLiteral("%1/%2/%3").arg(day).arg(month).arg(year);
}

const char* const HintItems[HintItemCount] = {"8 seconds", "4 seconds", "2 seconds",
                                              "Disable Hints", "No change"};

HintTiming HintTimingFor(int hintsSetting)
{
    switch (hintsSetting) {
    case 1:
        return {true, 250, 4000, false};
    case 2:
        return {true, 250, 2000, false};
    case 3:
        // Item 3, "Disable Hints", delays hints by 10 s, lets them vanish at once and marks the
        // black background.
        return {true, 10000, 0, true};
    default:
        // Item 0 and any value outside 0 to 3 get the 8 second timing.
        return {true, 250, 8000, false};
    }
}

HintTiming ChooseHintItem(AppState& state, int item)
{
    // Item 4, "No change", only sets HintNoChange. It returns a default timing whose Changes is
    // false, and HintsSetting keeps its old value.
    if (item == 4) {
        state.HintNoChange = 1;
        return {};
    }
    // An item outside 0 to 4 changes nothing.
    if (item < 0 || item > 4)
        return {};
    state.HintsSetting = item;
    return HintTimingFor(item);
}

void MarkOpenedFromMain(AppState& state)
{
    state.OpenedFromMain = 1;
    state.OpenedFromPlanner = 0;
    state.OpenedFromSetup = 0;
}

void MarkOpenedFromPlanner(AppState& state)
{
    state.OpenedFromMain = 0;
    state.OpenedFromPlanner = 1;
    state.OpenedFromSetup = 0;
}

void MarkOpenedFromSetup(AppState& state)
{
    state.OpenedFromMain = 0;
    state.OpenedFromPlanner = 0;
    state.OpenedFromSetup = 1;
}

QString AboutText(const AppState& state, const QLocale& locale)
{
    const QDate date = StampDate(state.ProgramFileDate);
    // An invalid stamp date shows as "unknown" instead of an empty field.
    const QString dateText =
        date.isValid() ? locale.toString(date, QLocale::ShortFormat) : QStringLiteral("unknown");
    const QStringList lines = {
        QStringLiteral("Tavrel - moon-bounce libration calculator"),
        QStringLiteral("Written by the Tavrel developers for EME operators"),
        QStringLiteral("Help: the Help tab of this window"),
        QString(),
        QStringLiteral("Build .. ") + state.VersionInfo[FileVersionIndex],
        state.VersionInfo[CommentsIndex],
        QStringLiteral("Date ..  ") + dateText,
        QString(),
        state.VersionInfo[LegalCopyrightIndex],
    };
    return lines.join(QLatin1Char('\r'));
}

void AlignStationChoice(AppState& s)
{
    // StationAOnly is 1 unless ShowStationB is exactly 1.
    s.StationAOnly = s.ShowStationB == 1 ? 0 : 1;
}
