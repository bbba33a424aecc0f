// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartSet.h"

#include "AppState.h"
#include "BandTable.h"
#include "ChartSweeps.h"

// One entry per band selector item, in selector order; each pairs a width extent with a Doppler
// extent.
const std::array<BandAxisRange, 10> BandAxisRanges = {{
    {15, 1500},
    {40, 4000},
    {70, 8000},
    {100, 10000},
    {170, 15000},
    {280, 30000},
    {700, 60000},
    {1500, 120000},
    {2500, 240000},
    {3500, 350000},
}};

std::vector<AxisSetting> SetBandAxisRanges(int bandIndex)
{
    // An index outside the table, including the negative one BandIndexForFrequency may give,
    // returns no settings, so no axis changes.
    if (bandIndex < 0 || bandIndex >= static_cast<int>(BandAxisRanges.size()))
        return {};
    const BandAxisRange& band = BandAxisRanges[bandIndex];
    std::vector<AxisSetting> axes;
    // Charts 2, 5 and 7 run from 0 to WidthHz and chart 6 from −DopplerHz to +DopplerHz; index 0
    // gives 0..15 and −1500..1500.
    for (int chart : {2, 5, 7})
        axes.push_back({chart, ChartAxis::Left, std::nullopt, 0.0, band.WidthHz});
    axes.push_back({6, ChartAxis::Left, std::nullopt, -band.DopplerHz, band.DopplerHz});
    return axes;
}

namespace
{

std::vector<ResultSlot> ResultBoxes(const ExtremeResultSlots& slots)
{
    // Six boxes in a fixed order: home minimum, Dx minimum, home maximum, Dx maximum, path
    // minimum, path maximum.
    return {slots.homeMinimum.box, slots.dxMinimum.box, slots.homeMaximum.box,
            slots.dxMaximum.box,   slots.pathMinimum,   slots.pathMaximum};
}

} // namespace

const std::vector<ResultSlot>& Chart2ResultBoxes()
{
    // Built once on the first call; the returned reference stays valid for the rest of the
    // program.
    static const std::vector<ResultSlot> boxes = ResultBoxes(DayResultSlots);
    return boxes;
}

const std::vector<ResultSlot>& Chart5ResultBoxes()
{
    static const std::vector<ResultSlot> boxes = ResultBoxes(WindowResultSlots);
    return boxes;
}

ClearChartsData ClearCharts()
{
    ClearChartsData data;
    auto add = [&](int chart, int first, int last) {
        for (int i = first; i <= last; ++i)
            data.series.push_back({chart, i});
    };
    add(1, 0, 5);
    add(2, 0, 5);
    add(3, 0, 1);
    add(4, 0, 1);
    add(6, 0, 1);
    add(5, 0, 2);
    // Chart 7 clears only series 2 to 5, leaving series 0 and 1.
    add(7, 2, 5);
    data.hidden.push_back(ResultSlot::SingleStationNotice);
    // Only Chart2's result boxes are hidden here, not Chart5's.
    for (const ResultSlot box : Chart2ResultBoxes())
        data.hidden.push_back(box);
    return data;
}

QString UtcHourCaption(const AppState& state)
{
    return QStringLiteral("UTC Hour %1/%2/%3")
        .arg(state.CalcDay)
        .arg(state.CalcMonth)
        .arg(state.CalcYear);
}

std::optional<ChartSelection> ChartSelectionFor(int kind)
{
    // Kinds outside 1..ChartKindCount give no selection. Each chart button is yellow only for its
    // own kind, the hour window button only for kind 5. Every kind hides the boxes of both Chart2
    // and Chart5, Chart2's first.
    if (kind < 1 || kind > ChartKindCount)
        return std::nullopt;
    ChartSelection s;
    s.kind = kind;
    s.visibleChart = kind;
    s.button = ChartButtonSlot(kind);
    for (int k = 1; k <= ChartKindCount; ++k)
        s.yellow[ChartButtonSlot(k)] = k == kind;
    s.yellow[ResultSlot::HourWindowButton] = kind == 5;
    s.hiddenBoxes = Chart2ResultBoxes();
    s.hiddenBoxes.insert(s.hiddenBoxes.end(), Chart5ResultBoxes().begin(),
                         Chart5ResultBoxes().end());
    s.bandRangesApplied = kind == 5 || kind == 6;
    return s;
}

std::optional<SelectChartResult> SelectChart(AppState& state, int kind, int progressMaximum,
                                             const EphemerisCalls& calls)
{
    std::optional<ChartSelection> selection = ChartSelectionFor(kind);
    if (!selection)
        return std::nullopt;
    // Stored before the sweep, so RunSelectedSweep repeats this kind.
    state.SweepKind = kind;

    std::vector<AxisSetting> bandAxes;
    // The ranges come from the frequency as it is before the sweep runs.
    if (selection->bandRangesApplied)
        bandAxes = SetBandAxisRanges(BandIndexForFrequency(state.FrequencyGHz));

    SweepResult sweep;
    // Kinds 1 and 2 share the libration-day sweep; default is reached only by kind 7, since
    // ChartSelectionFor already turned away anything outside 1..7.
    switch (kind) {
    case 1:
    case 2:
        sweep = SweepLibrationDay(state, calls);
        break;
    case 3:
        sweep = SweepElevationWindow(state, calls);
        break;
    case 4:
        sweep = SweepSpatialOffset(state, calls);
        break;
    case 5:
        sweep = SweepTimeWindow(state, progressMaximum, calls);
        break;
    case 6:
        sweep = SweepDoppler(state, calls);
        break;
    default:
        sweep = SweepSevenDays(state, calls);
        break;
    }

    SelectChartResult result{*selection, {}};
    result.sweep = std::move(sweep);
    for (const ResultSlot box : selection->hiddenBoxes)
        result.sweep.shown.try_emplace(box, false);
    // The band axes go in front, so the sweep's own axis settings follow them in the list.
    result.sweep.axes.insert(result.sweep.axes.begin(), bandAxes.begin(), bandAxes.end());
    return result;
}

std::optional<SelectChartResult> RunSelectedSweep(AppState& state, int progressMaximum,
                                                  const EphemerisCalls& calls)
{
    // A stored SweepKind outside 1..7 gives no result.
    return SelectChart(state, state.SweepKind, progressMaximum, calls);
}
