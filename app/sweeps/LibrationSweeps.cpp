// SPDX-License-Identifier: GPL-3.0-or-later
#include <QChar>
#include <QDate>
#include <algorithm>

#include "AppState.h"
#include "BandTable.h"
#include "ChartSet.h"
#include "ChartSweeps.h"
#include "FormatFixed.h"
#include "SweepSupport.h"

namespace
{

// One minimum or maximum of a sweep: width in Hz and minute of the day.
struct WidthExtreme {
    long double width = 0;
    double minute = 0;
};

struct WidthTrackers {
    // Starts at 5000 Hz and minute 0, so if no counted width falls below 5000 the box reports
    // 00:00z with 5000.0 Hz.
    WidthExtreme minimum{5000, 0};
    // Starts at 0, so any counted width replaces it; with none counted the box reports 00:00z with
    // 0.0 Hz.
    WidthExtreme maximum{0, 0};

    // Only a width strictly between 0 and 10000 Hz counts; equal widths keep
    // the earlier sample.
    void Count(long double width, int minute)
    {
        // NaN also fails here, since both comparisons are false for it.
        if (!(width > 0 && width < 10000))
            return;
        // Both checks run, so the first counted width below 5000 sets the minimum and the maximum
        // together.
        if (width < minimum.width)
            minimum = {width, static_cast<double>(minute)};
        if (width > maximum.width)
            maximum = {width, static_cast<double>(minute)};
    }
};

// One step of the libration sweeps: the home sample and, with both stations,
// the Dx and B-at-A samples two minutes later.
struct LibrationStep {
    // The later of the two ephemeris minutes: a step starting at CalcMinute 0 gives homeMinute 2
    // and dxMinute 4.
    int homeMinute = 0;
    long double homeRate = 0, homeWidth = 0;
    bool homeCounted = false;
    bool hasDx = false;
    int dxMinute = 0;
    long double dxRate = 0, dxWidth = 0;
    long double pathRate = 0, pathWidth = 0;
    bool dxCounted = false;
};

// Steps CalcMinute from 0 as the libration sweeps do: per station one library
// call and two ephemeris runs two minutes apart, then one more minute. The
// horizon mode decides which samples count; eB is the Dx elevation of the
// latest Dx sample (0 before the first). Stops when done(CalcMinute) after a
// step or after maxSteps steps.
template <class Done, class BeforeStep, class AfterStep>
void RunLibrationSteps(AppState& s, const EphemerisCalls& calls, SweepResult& result, long maxSteps,
                       Done done, BeforeStep beforeStep, AfterStep afterStep)
{
    s.CalcMinute = 0;
    double eB = 0;
    long steps = 0;
    const bool allSamples = s.AboveHorizonOnly == 0;
    const bool bothStations = s.StationAOnly == 0;
    do {
        beforeStep();
        // A fresh step each time, so hasDx and the counted flags are false unless this step sets
        // them.
        LibrationStep step;

        // Must come before RunEphemeris, because the own ephemeris computes for the observer
        // fields while SampleStation only feeds the library.
        SetObserver(s, Station::Home);
        SampleStation(calls, s, Station::Home, s.CalcMinute, s.LiveSecond, result);
        const double eA = calls.GetElevation();
        const LibrationPoint home0 = RunEphemeris(calls, s, result);
        // The second run is two minutes later, and the Dx samples then begin where home ended.
        s.CalcMinute += 2;
        const LibrationPoint home1 = RunEphemeris(calls, s, result);
        step.homeMinute = s.CalcMinute;
        step.homeRate = LibrationRate(home0, home1);
        step.homeWidth = SignalWidthHz(step.homeRate, s.FrequencyGHz);
        // With both stations in horizon mode, home needs eB from the previous step's Dx sample; eB
        // is 0 before the first, so step one's home sample never counts.
        step.homeCounted = allSamples || (bothStations ? eA > 0 && eB > 0 : eA > 0);
        result.shown[ResultSlot::CalculationComplete] = true;

        if (bothStations) {
            SetObserver(s, Station::Dx);
            SampleStation(calls, s, Station::Dx, s.CalcMinute, s.LiveSecond, result);
            // Kept across steps for the next step's home test.
            eB = calls.GetElevation();
            const LibrationPoint dx0 = RunEphemeris(calls, s, result);
            s.CalcMinute += 2;
            const LibrationPoint dx1 = RunEphemeris(calls, s, result);
            step.hasDx = true;
            step.dxMinute = s.CalcMinute;
            step.dxRate = LibrationRate(dx0, dx1);
            step.dxWidth = SignalWidthHz(step.dxRate, s.FrequencyGHz);
            step.pathRate = PathLibrationRate(home0, home1, dx0, dx1);
            step.pathWidth = SignalWidthHz(step.pathRate, s.FrequencyGHz);
            // Counted on this step's eA and the eB just read.
            step.dxCounted = allSamples || (eA > 0 && eB > 0);
        }
        // One more minute ends the step: with both stations 0→2→4→5, with home only 0→2→3.
        s.CalcMinute += 1;
        ++steps;
        afterStep(step);
    } while (!done(s.CalcMinute) && steps < maxSteps);
}

struct DayTrackers {
    WidthTrackers home, dx, path;

    void Count(const LibrationStep& step)
    {
        if (step.homeCounted)
            home.Count(step.homeWidth, step.homeMinute);
        // The path extremes take the Dx minute and the Dx counting rule.
        if (step.hasDx && step.dxCounted) {
            dx.Count(step.dxWidth, step.dxMinute);
            path.Count(step.pathWidth, step.dxMinute);
        }
    }
};

QString TwoDigits(int value)
{
    // Zero-padded to two digits: 7 gives "07".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// "hh:mmz with a signal width of 12.3 Hz"
QString TimeAndWidth(const WidthExtreme& e)
{
    // Truncates the stored minute; 1445 gives "24:05z".
    const int minute = static_cast<int>(e.minute);
    return TwoDigits(minute / 60) + ":" + TwoDigits(minute % 60) + "z with a signal width of " +
           FormatFixed(e.width, 4, 1) + " Hz";
}

QString Degrees(double value)
{
    // FormatFixed with 6 and 2, then the degree sign U+00B0.
    return FormatFixed(value, 6, 2) + QChar(0xB0);
}

// Writes one extreme's box: the time and width, then the body's position for
// the station at that time, looked up in the library.
void WriteExtremeBox(const EphemerisCalls& calls, const AppState& s, Station station,
                     const WidthExtreme& e, const ExtremeSlots& box, SweepResult& result)
{
    const int minute = static_cast<int>(e.minute);
    result.texts[box.when] = "Occurs at " + TimeAndWidth(e);
    // Calls the library at the hour and minute taken from the extreme's minute (1445 gives hour
    // 24, minute 5) on CalcDay, not at CalcHour.
    CallStation(calls, s, station, s.CalcYear, s.CalcMonth, s.CalcDay,
                static_cast<uint16_t>(minute / 60), static_cast<uint16_t>(minute % 60),
                s.LiveSecond, s.TargetIsSun);
    ++result.libraryCalls;
    // Read right after the DataToDLL above, so all four values belong to this station and time.
    const double dec = calls.GetDecTopo();
    const double gha = calls.GetGHA();
    const double azimuth = calls.GetAzimuth();
    const double elevation = calls.GetElevation();
    result.texts[box.where] = "Dec " + Degrees(dec) + "  GHA " + Degrees(gha) + "  Azimuth " +
                              Degrees(azimuth) + "  Elevation " + Degrees(elevation);
}

void WriteResults(const EphemerisCalls& calls, const AppState& s, const DayTrackers& t,
                  const ExtremeResultSlots& boxes, SweepResult& result)
{
    // All boxes are shown first; with station A only the Dx and path boxes are hidden again below.
    for (const ExtremeSlots* box :
         {&boxes.homeMinimum, &boxes.homeMaximum, &boxes.dxMinimum, &boxes.dxMaximum})
        result.shown[box->box] = true;
    result.shown[boxes.pathMinimum] = true;
    result.shown[boxes.pathMaximum] = true;

    WriteExtremeBox(calls, s, Station::Home, t.home.minimum, boxes.homeMinimum, result);
    WriteExtremeBox(calls, s, Station::Home, t.home.maximum, boxes.homeMaximum, result);
    // The Dx boxes are written even with station A only; their trackers then still hold their
    // start values, and the boxes are hidden just after.
    WriteExtremeBox(calls, s, Station::Dx, t.dx.minimum, boxes.dxMinimum, result);
    WriteExtremeBox(calls, s, Station::Dx, t.dx.maximum, boxes.dxMaximum, result);

    if (s.StationAOnly != 0) {
        result.shown[boxes.dxMinimum.box] = false;
        result.shown[boxes.dxMaximum.box] = false;
        result.shown[boxes.pathMinimum] = false;
        result.shown[boxes.pathMaximum] = false;
        return;
    }
    // Path texts are written only when both stations take part.
    result.texts[boxes.pathMinimum] =
        "Minimum received Libration from Dx Station occurs at " + TimeAndWidth(t.path.minimum);
    result.texts[boxes.pathMaximum] =
        "Maximum received Libration from Dx Station occurs at " + TimeAndWidth(t.path.maximum);
}

bool PastTheDay(int minute)
{
    // True once the minute is beyond 24:00; 1440 itself lets the loop go on.
    return minute / 60.0 > 24;
}

// A cap above the day's own stop of 289 or 481 steps.
constexpr long DayStepLimit = 1440;

int DaysInMonth(int year, int month)
{
    // A month outside 1..12 counts as 31 days without asking QDate.
    if (month < 1 || month > 12)
        return 31;
    return QDate(year, month, 1).daysInMonth();
}

QString SpacedDate(int day, int month, int year)
{
    return QStringLiteral("%1 / %2 / %3").arg(day).arg(month).arg(year);
}

} // namespace

SweepResult SweepLibrationDay(AppState& s, const EphemerisCalls& calls)
{
    // The 290 maximum is close to the 289 steps of a two-station day; the position is set to the
    // maximum at the end anyway.
    SweepResult result = StartSweep(290);
    // The band ranges replace the axes list, so the bottom captions must be appended after it.
    result.axes = SetBandAxisRanges(BandIndexForFrequency(s.FrequencyGHz));
    const QString caption = UtcHourCaption(s);
    result.axes.push_back({1, ChartAxis::Bottom, caption, std::nullopt, std::nullopt});
    result.axes.push_back({2, ChartAxis::Bottom, caption, std::nullopt, std::nullopt});
    // Series 2, 3 and 5 are created empty on both charts so that they exist even with no counted
    // points.
    for (int chart : {1, 2})
        for (int series : {2, 3, 5})
            result.points[SeriesRef{chart, series}];

    DayTrackers trackers;
    RunLibrationSteps(
        s, calls, result, DayStepLimit, PastTheDay, [] {},
        [&](const LibrationStep& step) {
            if (step.homeCounted) {
                Plot(result, 1, 2, step.homeMinute, step.homeRate, PointColour::Red);
                Plot(result, 2, 2, step.homeMinute, step.homeWidth, PointColour::Red);
            }
            if (step.hasDx && step.dxCounted) {
                Plot(result, 1, 3, step.dxMinute, step.dxRate, PointColour::Blue);
                Plot(result, 1, 5, step.dxMinute, step.pathRate, PointColour::Green);
                Plot(result, 2, 3, step.dxMinute, step.dxWidth, PointColour::Blue);
                Plot(result, 2, 5, step.dxMinute, step.pathWidth, PointColour::Green);
            }
            trackers.Count(step);
        });

    WriteResults(calls, s, trackers, DayResultSlots, result);
    // Fills the bar whatever the step count was.
    result.progress.position = result.progress.maximum;
    s.CalcMinute = 0;
    return result;
}

SweepResult SweepTimeWindow(AppState& s, int progressMaximum, const EphemerisCalls& calls)
{
    // Keeps the previous sweep's maximum, so the bar scale matches that sweep.
    SweepResult result = StartSweep(progressMaximum);
    result.axes.push_back({5, ChartAxis::Bottom, UtcHourCaption(s), std::nullopt, std::nullopt});
    for (int series : {0, 1, 2})
        result.points[SeriesRef{5, series}];

    DayTrackers trackers;
    RunLibrationSteps(
        s, calls, result, DayStepLimit, PastTheDay, [] {},
        [&](const LibrationStep& step) {
            if (step.homeCounted)
                Plot(result, 5, 0, step.homeMinute, step.homeWidth, PointColour::Red);
            if (step.hasDx && step.dxCounted) {
                Plot(result, 5, 1, step.dxMinute, step.dxWidth, PointColour::Blue);
                Plot(result, 5, 2, step.dxMinute, step.pathWidth, PointColour::Green);
            }
            trackers.Count(step);
        });

    WriteResults(calls, s, trackers, WindowResultSlots, result);
    result.texts[ResultSlot::WindowStartHour] = QString::number(s.StartHour) + " z";
    result.texts[ResultSlot::WindowEndHour] = QString::number(s.EndHour) + " z";
    // Pushed after the sweep, so only the axis range narrows; the plotted points and the extremes
    // still cover the whole day. The hours are taken in either order: 20 and 4 give 4 to 20.
    result.axes.push_back({5, ChartAxis::Bottom, std::nullopt,
                           static_cast<double>(std::min(s.StartHour, s.EndHour)),
                           static_cast<double>(std::max(s.StartHour, s.EndHour))});
    // +1000 exceeds any maximum up to 1000 and clamps, so the bar usually ends full.
    result.progress.position = AdvanceProgress(result.progress, 1000);
    s.CalcMinute = 0;
    return result;
}

SweepResult SweepSevenDays(AppState& s, const EphemerisCalls& calls)
{
    // Seven days of minutes, 10080.
    constexpr int WeekMinutes = 7 * 1440;
    SweepResult result = StartSweep(2060);
    result.axes = SetBandAxisRanges(BandIndexForFrequency(s.FrequencyGHz));
    result.axes.push_back(
        {7, ChartAxis::Bottom,
         "Hours since Start Day " + SpacedDate(s.CalcDay, s.CalcMonth, s.CalcYear), std::nullopt,
         std::nullopt});
    for (int series : {2, 3, 5})
        result.points[SeriesRef{7, series}];

    // Later days count on into the following month; past December into
    // January of the next year.
    const int monthDays = DaysInMonth(s.CalcYear, s.CalcMonth);
    result.texts[WeekDateSlots[0]] = SpacedDate(s.CalcDay, s.CalcMonth, s.CalcYear);
    for (int k = 1; k < 7; ++k) {
        // With CalcDay 29 in a 30-day month, k = 2 gives day 31, written as day 1 of the next
        // month.
        const int day = s.CalcDay + k;
        if (day <= monthDays)
            result.texts[WeekDateSlots[k]] = SpacedDate(day, s.CalcMonth, s.CalcYear);
        else if (s.CalcMonth == 12)
            result.texts[WeekDateSlots[k]] = SpacedDate(day - monthDays, 1, s.CalcYear + 1);
        else
            result.texts[WeekDateSlots[k]] =
                SpacedDate(day - monthDays, s.CalcMonth + 1, s.CalcYear);
    }

    // Stops at the first step end at or past 10080; with both stations that is after 2016
    // five-minute steps.
    RunLibrationSteps(
        s, calls, result, WeekMinutes, [](int minute) { return minute >= WeekMinutes; },
        [&] { result.progress.position = AdvanceProgress(result.progress, 1); },
        [&](const LibrationStep& step) {
            if (step.homeCounted)
                Plot(result, 7, 2, step.homeMinute, step.homeWidth, PointColour::Red);
            if (step.hasDx && step.dxCounted) {
                Plot(result, 7, 3, step.dxMinute, step.dxWidth, PointColour::Blue);
                Plot(result, 7, 5, step.dxMinute, step.pathWidth, PointColour::Green);
            }
        });

    result.shown[ResultSlot::CalculationComplete] = true;
    s.CalcMinute = 0;
    result.progress.position = AdvanceProgress(result.progress, 1000);
    return result;
}
