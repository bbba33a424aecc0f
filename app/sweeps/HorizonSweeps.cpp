// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppState.h"
#include "ChartSet.h"
#include "ChartSweeps.h"
#include "SweepSupport.h"

namespace
{

// The loops below run to this value inclusive, so minute 1440 (24:00) is sampled as well as minute
// 0.
constexpr int DayMinutes = 1440;

// Every sweep of this file starts the same way: charts cleared, the progress
// bar at 0 of 1400 and the chart's bottom axis "UTC Hour d/m/y", 0 to 24 h.
SweepResult StartDaySweep(const AppState& s, int chart, bool setCaption)
{
    // The bar's maximum of 1400 is below the sweeps' step totals (145 × 10 or 1441 × 1);
    // AdvanceProgress clamps, so the bar stays full for the last samples.
    SweepResult result = StartSweep(1400);
    // Only the maximum is fixed here; the caption is added below when the caller asks for it.
    AxisSetting bottom{chart, ChartAxis::Bottom, std::nullopt, std::nullopt, 24.0};
    if (setCaption)
        bottom.caption = UtcHourCaption(s);
    result.axes.push_back(bottom);
    // operator[] creates both series empty, so the result names them even when no sample passes
    // the horizon test.
    result.points[SeriesRef{chart, 0}];
    result.points[SeriesRef{chart, 1}];
    return result;
}

} // namespace

// 145 samples from 00:00 to 24:00; each sample calls the library for home and then, with both
// stations, for Dx, and reads each elevation right after its own station's call.
SweepResult SweepElevationWindow(AppState& s, const EphemerisCalls& calls)
{
    constexpr int Step = 10;
    SweepResult result = StartDaySweep(s, 3, true);
    // AboveHorizonOnly zero means every sample is plotted, whatever its elevation.
    const bool allSamples = s.AboveHorizonOnly == 0;
    const bool bothStations = s.StationAOnly == 0;

    // eB carries over from one sample to the next; with station A only it stays 0 and the home
    // test ignores it.
    double eB = 0;
    for (int minute = 0; minute <= DayMinutes; minute += Step) {
        s.CalcMinute = static_cast<uint16_t>(minute);
        SampleStation(calls, s, Station::Home, s.CalcMinute, s.LiveSecond, result);
        const double eA = calls.GetElevation();
        const double previousEB = eB;
        if (bothStations) {
            SampleStation(calls, s, Station::Dx, s.CalcMinute, s.LiveSecond, result);
            eB = calls.GetElevation();
        }
        // In horizon mode with both stations the home point needs the Dx
        // elevation of the previous sample, so the very first never shows.
        const bool homeShown = allSamples || (bothStations ? eA > 0 && previousEB > 0 : eA > 0);
        if (homeShown)
            Plot(result, 3, 0, minute, eA, PointColour::Red);
        // The Dx point, unlike the home one, is tested against both elevations of this same
        // sample.
        if (bothStations && (allSamples || (eB > 0 && eA > 0)))
            Plot(result, 3, 1, minute, eB, PointColour::Blue);
        // Progress grows by the 10-minute step, matching the bar's minute scale.
        result.progress.position = AdvanceProgress(result.progress, Step);
    }
    result.shown[ResultSlot::CalculationComplete] = true;
    s.CalcMinute = 0;
    return result;
}

SweepResult SweepDoppler(AppState& s, const EphemerisCalls& calls)
{
    SweepResult result = StartDaySweep(s, 6, true);
    // Stored in the state because CallStation passes FrequencyMHz with every DataToDLL; 10.368 GHz
    // gives 10368, while 76 GHz is quartered to 19 and gives 19000.
    s.FrequencyMHz = LibraryFrequencyMHz(s.FrequencyGHz);
    const bool bothStations = s.StationAOnly == 0;

    // The library's Doppler follows the distance between consecutive calls,
    // so every value is preceded by a call one second earlier.
    SampleStation(calls, s, Station::Dx, s.CalcMinute, 0, result);
    calls.GetDoppler();
    SampleStation(calls, s, Station::Dx, s.CalcMinute, 1, result);
    // This Dx elevation, taken at CalcMinute's value on entry, stands in for the Dx elevation in
    // minute 0's home test.
    double eB = calls.GetElevation();
    calls.GetDoppler();

    // 1441 one-minute samples, 00:00 to 24:00 inclusive.
    for (int minute = 0; minute <= DayMinutes; ++minute) {
        s.CalcMinute = static_cast<uint16_t>(minute);
        // The home pair is at seconds 0 and 1 of the minute, and only the second call's Doppler is
        // kept.
        SampleStation(calls, s, Station::Home, s.CalcMinute, 0, result);
        calls.GetDoppler();
        SampleStation(calls, s, Station::Home, s.CalcMinute, 1, result);
        const double eA = calls.GetElevation();
        const double dA = calls.GetDoppler();
        if (!bothStations) {
            if (eA > 0)
                Plot(result, 6, 0, minute, dA, PointColour::Red);
        } else {
            // eB here still comes from the previous minute's Dx samples (the priming pair for
            // minute 0), because Dx is sampled only after this test.
            if (eA > 0 && eB > 0)
                Plot(result, 6, 0, minute, dA, PointColour::Red);
            SampleStation(calls, s, Station::Dx, s.CalcMinute, s.LiveSecond, result);
            calls.GetDoppler();
            SampleStation(calls, s, Station::Dx, s.CalcMinute, s.LiveSecond, result);
            eB = calls.GetElevation();
            const double dB = calls.GetDoppler();
            // The Dx point uses this minute's fresh elevations of both stations.
            if (eB > 0 && eA > 0)
                Plot(result, 6, 1, minute, dB, PointColour::Blue);
        }
        result.progress.position = AdvanceProgress(result.progress, 1);
    }
    result.shown[ResultSlot::CalculationComplete] = true;
    s.CalcMinute = 0;
    return result;
}

SweepResult SweepSpatialOffset(AppState& s, const EphemerisCalls& calls)
{
    const bool bothStations = s.StationAOnly == 0;
    // The UTC caption is set only when both stations take part.
    SweepResult result = StartDaySweep(s, 4, bothStations);
    // With station A only the sweep ends at once: charts cleared, notice shown, no library calls,
    // and CalculationComplete left hidden as StartSweep set it.
    if (!bothStations) {
        result.shown[ResultSlot::SingleStationNotice] = true;
        s.CalcMinute = 0;
        return result;
    }
    for (int minute = 0; minute <= DayMinutes; ++minute) {
        s.CalcMinute = static_cast<uint16_t>(minute);
        SampleStation(calls, s, Station::Home, s.CalcMinute, s.LiveSecond, result);
        const double eA = calls.GetElevation();
        // Each polarity is read right after its own station's call, before the next DataToDLL.
        const long double pA = FoldSpatialOffset(calls.GetPolarity());
        SampleStation(calls, s, Station::Dx, s.CalcMinute, s.LiveSecond, result);
        const double eB = calls.GetElevation();
        const long double pB = FoldSpatialOffset(calls.GetPolarity());
        // Both angles are plotted only while both elevations are positive; AboveHorizonOnly plays
        // no part in this sweep.
        if (eA > 0 && eB > 0) {
            Plot(result, 4, 0, minute, pA, PointColour::Red);
            Plot(result, 4, 1, minute, pB, PointColour::Blue);
        }
        result.shown[ResultSlot::CalculationComplete] = true;
        result.progress.position = AdvanceProgress(result.progress, 1);
    }
    s.CalcMinute = 0;
    return result;
}
