// SPDX-License-Identifier: GPL-3.0-or-later
#include "SweepTypes.h"

// When the series was never plotted this returns a function-local static empty vector, so callers
// can loop over the result without a check and the reference stays valid.
const std::vector<ChartPoint>& SweepResult::Points(int chart, int series) const
{
    static const std::vector<ChartPoint> none;
    const auto it = points.find(SeriesRef{chart, series});
    return it == points.end() ? none : it->second;
}

QString SweepResult::Text(ResultSlot slot) const
{
    const auto it = texts.find(slot);
    return it == texts.end() ? QString() : it->second;
}

// A slot missing from the map counts as hidden.
bool SweepResult::IsShown(ResultSlot slot) const
{
    const auto it = shown.find(slot);
    return it != shown.end() && it->second;
}

// Later changes override earlier ones member by member, so a caption set by one change and a range
// set by a later one both survive in the merged result.
AxisSetting SweepResult::FinalAxis(int chart, ChartAxis axis) const
{
    AxisSetting merged;
    merged.chart = chart;
    merged.axis = axis;
    for (const AxisSetting& a : axes) {
        if (a.chart != chart || a.axis != axis)
            continue;
        if (a.caption)
            merged.caption = a.caption;
        if (a.minimum)
            merged.minimum = a.minimum;
        if (a.maximum)
            merged.maximum = a.maximum;
    }
    return merged;
}
