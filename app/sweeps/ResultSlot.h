// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

// The places in the main window where a chart sweep writes a text or which it
// shows, hides or colours: result boxes with their two lines, captions over
// the charts, the chart buttons. The core speaks only in these slots; the main
// window keeps the one table that maps each slot to its control.
enum class ResultSlot : uint8_t {
    // Signal width over the day: a box per extreme with the line of its time
    // and width and the line of the position then; the B-at-A extremes.
    DayHomeMinimum,
    DayHomeMinimumWhen,
    DayHomeMinimumWhere,
    DayHomeMaximum,
    DayHomeMaximumWhen,
    DayHomeMaximumWhere,
    DayDxMinimum,
    DayDxMinimumWhen,
    DayDxMinimumWhere,
    DayDxMaximum,
    DayDxMaximumWhen,
    DayDxMaximumWhere,
    DayPathMinimum,
    DayPathMaximum,
    // The same for the hour window, and the window's start and end hours.
    WindowHomeMinimum,
    WindowHomeMinimumWhen,
    WindowHomeMinimumWhere,
    WindowHomeMaximum,
    WindowHomeMaximumWhen,
    WindowHomeMaximumWhere,
    WindowDxMinimum,
    WindowDxMinimumWhen,
    WindowDxMinimumWhere,
    WindowDxMaximum,
    WindowDxMaximumWhen,
    WindowDxMaximumWhere,
    WindowPathMinimum,
    WindowPathMaximum,
    WindowStartHour,
    WindowEndHour,
    // The date over each of the seven days.
    WeekDate1,
    WeekDate2,
    WeekDate3,
    WeekDate4,
    WeekDate5,
    WeekDate6,
    WeekDate7,
    // The spatial-offset chart's notice that one station gives no offset.
    SingleStationNotice,
    // "Calculation Complete" under the charts.
    CalculationComplete,
    // The buttons that select charts 1 to 7, and the hour window's button.
    ChartButton1,
    ChartButton2,
    ChartButton3,
    ChartButton4,
    ChartButton5,
    ChartButton6,
    ChartButton7,
    HourWindowButton,
    Count
};

inline constexpr int ResultSlotCount = static_cast<int>(ResultSlot::Count);

// The box of one extreme and its two lines.
struct ExtremeSlots {
    ResultSlot box;
    ResultSlot when;
    ResultSlot where;
};

// Every slot one of the two signal-width charts reports its extremes in.
struct ExtremeResultSlots {
    ExtremeSlots homeMinimum, homeMaximum, dxMinimum, dxMaximum;
    ResultSlot pathMinimum, pathMaximum;
};

inline constexpr ExtremeResultSlots DayResultSlots = {
    {ResultSlot::DayHomeMinimum, ResultSlot::DayHomeMinimumWhen, ResultSlot::DayHomeMinimumWhere},
    {ResultSlot::DayHomeMaximum, ResultSlot::DayHomeMaximumWhen, ResultSlot::DayHomeMaximumWhere},
    {ResultSlot::DayDxMinimum, ResultSlot::DayDxMinimumWhen, ResultSlot::DayDxMinimumWhere},
    {ResultSlot::DayDxMaximum, ResultSlot::DayDxMaximumWhen, ResultSlot::DayDxMaximumWhere},
    ResultSlot::DayPathMinimum,
    ResultSlot::DayPathMaximum};

inline constexpr ExtremeResultSlots WindowResultSlots = {
    {ResultSlot::WindowHomeMinimum, ResultSlot::WindowHomeMinimumWhen,
     ResultSlot::WindowHomeMinimumWhere},
    {ResultSlot::WindowHomeMaximum, ResultSlot::WindowHomeMaximumWhen,
     ResultSlot::WindowHomeMaximumWhere},
    {ResultSlot::WindowDxMinimum, ResultSlot::WindowDxMinimumWhen,
     ResultSlot::WindowDxMinimumWhere},
    {ResultSlot::WindowDxMaximum, ResultSlot::WindowDxMaximumWhen,
     ResultSlot::WindowDxMaximumWhere},
    ResultSlot::WindowPathMinimum,
    ResultSlot::WindowPathMaximum};

inline constexpr std::array<ResultSlot, 7> WeekDateSlots = {
    ResultSlot::WeekDate1, ResultSlot::WeekDate2, ResultSlot::WeekDate3, ResultSlot::WeekDate4,
    ResultSlot::WeekDate5, ResultSlot::WeekDate6, ResultSlot::WeekDate7};

// The button of chart kind 1..7.
inline constexpr ResultSlot ChartButtonSlot(int kind)
{
    return static_cast<ResultSlot>(static_cast<int>(ResultSlot::ChartButton1) + kind - 1);
}
