// SPDX-License-Identifier: GPL-3.0-or-later
#include "BestTimes.h"

#include <QTime>
#include <algorithm>
#include <cmath>

#include "AppState.h"
#include "PlannerWindows.h"
#include "SkySeparation.h"

namespace
{

// The node width at which Fw is 0.5 per GHz of frequency: at 10 GHz, a width of 100 Hz gives 0.5.
constexpr double WidthScaleHzPerGHz = 10.0;
// A figure of -2.5 dB or lower gives Fl 0, and 0 dB or more gives 1; -1 dB gives 0.6.
constexpr double LossSpanDb = 2.5;        // perigee to a little past apogee
constexpr double ElevationFullDeg = 30.0; // higher is no better for ranking
constexpr double SunFullDeg = 30.0;       // farther is no better for ranking
constexpr int MaxDays = 366;

// Requires v.pathWidthHz to hold a value, which BestTimeNodes checks before calling. A missing Dx
// elevation or spatial offset becomes 0.
BestTime NodeFrom(const PlannerWindow& window, const PlannerRowValues& v)
{
    BestTime t;
    t.windowStart = window.start;
    t.windowEnd = window.end;
    t.samples = window.samples;
    t.node = v.utc;
    t.nodeWidthHz = *v.pathWidthHz;
    t.homeElevation = v.homeElevation;
    t.dxElevation = v.dxElevation.value_or(0);
    t.spatialDeg = v.spatialDeg.value_or(0);
    t.db = v.db;
    return t;
}

// Sets up the Sun (body 1) and then the Moon (body 0) at the same whole minute, with seconds 0.
// Each body's azimuth and elevation are read right after its own DataToDLL call, before the next
// body is set up.
double SunMoonSeparation(const AppState& s, const QDateTime& utc, const EphemerisCalls& calls)
{
    const QDate d = utc.date();
    const QTime c = utc.time();
    auto position = [&](uint8_t body) {
        // No refraction: the separation is between the true directions.
        calls.DataToDLL(static_cast<uint16_t>(d.year()), static_cast<uint16_t>(d.month()),
                        static_cast<uint16_t>(d.day()), static_cast<uint16_t>(c.hour()),
                        static_cast<uint16_t>(c.minute()), 0, static_cast<double>(s.HomeHeightM),
                        static_cast<double>(s.HomeLatitude), static_cast<double>(s.HomeLongitude),
                        0, body, static_cast<double>(s.FrequencyMHz));
        return std::pair{calls.GetAzimuth(), calls.GetElevation()};
    };
    const auto [sunAz, sunEl] = position(1);
    const auto [moonAz, moonEl] = position(0);
    return SkySeparationDeg(sunAz, sunEl, moonAz, moonEl);
}

} // namespace

// Reports the first weight, in the order width, loss, elevation, sun, that is not a finite number
// of 0 or more, then checks that the sum is above 0. All four at 0 gives the second message.
QString BestTimeWeightsError(const BestTimeWeights& w)
{
    const std::pair<const char*, double> named[] = {
        {"width", w.width}, {"loss", w.loss}, {"elevation", w.elevation}, {"sun", w.sun}};
    for (const auto& [name, value] : named) {
        if (!std::isfinite(value) || value < 0)
            return QStringLiteral("the %1 weight must be a number of 0 or more").arg(name);
    }
    if (w.width + w.loss + w.elevation + w.sun <= 0)
        return QStringLiteral("at least one weight must be above 0");
    return QString();
}

// A window whose rows carry no path width yields no node, so the result can be shorter than the
// window list.
std::vector<BestTime> BestTimeNodes(const PlannerTable& table)
{
    std::vector<BestTime> nodes;
    const std::vector<PlannerWindow> windows = PlannerWindows(table);
    // Rows after currentRow are ignored; scanning starts at index 1.
    const int last = std::min<int>(table.currentRow, static_cast<int>(table.rows.size()) - 1);
    int i = 1;
    for (const PlannerWindow& w : windows) {
        std::optional<BestTime> best;
        // Rows are in time order and every window's rows follow its start.
        for (; i <= last; ++i) {
            const PlannerRow& row = table.rows[i];
            if (row.kind != PlannerRowKind::Data || !row.values.utc.isValid() ||
                row.values.utc < w.start)
                continue;
            // The break leaves i on the first row past this window, where the next window resumes.
            if (row.values.utc > w.end)
                break;
            const PlannerRowValues& v = row.values;
            // The strict < keeps the earliest of equal widths as the node.
            if (v.pathWidthHz && (!best || *v.pathWidthHz < best->nodeWidthHz))
                best = NodeFrom(w, v);
        }
        if (best)
            nodes.push_back(*best);
    }
    return nodes;
}

double BestTimeScore(const BestTime& t, long double frequencyGHz, const BestTimeWeights& w)
{
    // The floor keeps a zero frequency from dividing by zero. At 1.296 GHz the scale is 12.96 Hz,
    // and a node width of 12.96 Hz gives Fw 0.5.
    const double scale = WidthScaleHzPerGHz * std::max(1e-9, static_cast<double>(frequencyGHz));
    const double fw = 1.0 / (1.0 + std::max(0.0, t.nodeWidthHz) / scale);
    const double fl = std::clamp(1.0 + t.db / LossSpanDb, 0.0, 1.0);
    // The lower elevation decides: negative gives 0, and 30° or more gives 1.
    const double fe = std::clamp(std::min(t.homeElevation, t.dxElevation), 0.0, ElevationFullDeg) /
                      ElevationFullDeg;
    const double fs = std::clamp(t.sunMoonDeg, 0.0, SunFullDeg) / SunFullDeg;
    const double total = w.width + w.loss + w.elevation + w.sun;
    // The negated test also returns 0 when the total is NaN.
    if (!(total > 0))
        return 0;
    // With the default weights and Fw 0.5, Fl 1, Fe 1, Fs 0.5, the score is 100 × (4 + 4 + 2 +
    // 0.5) / 15 = 70.
    return 100.0 * (w.width * fw + w.loss * fl + w.elevation * fe + w.sun * fs) / total;
}

void RankBestTimes(std::vector<BestTime>& times)
{
    // Ties in score go to the earlier node, and the stable sort keeps the input order for ties
    // that remain.
    std::stable_sort(times.begin(), times.end(), [](const BestTime& a, const BestTime& b) {
        if (a.score != b.score)
            return a.score > b.score;
        return a.node < b.node;
    });
    for (std::size_t i = 0; i < times.size(); ++i)
        times[i].rank = static_cast<int>(i) + 1;
}

BestTimesResult FindBestTimes(AppState s, const QDate& from, int days,
                              const BestTimeWeights& weights, const EphemerisCalls& calls)
{
    BestTimesResult result;
    result.weights = weights;
    // Only the first failing check is reported, and nothing is computed after any failure.
    if (s.ShowStationB != 1)
        result.error = QStringLiteral("best times need a Dx station");
    else if (!from.isValid())
        result.error = QStringLiteral("the first date is not a valid date");
    else if (days < 1 || days > MaxDays)
        result.error = QStringLiteral("the number of days must be 1 to %1").arg(MaxDays);
    else
        result.error = BestTimeWeightsError(weights);
    if (!result.error.isEmpty())
        return result;

    // One-minute rows and a Moon target are forced on the by-value copy only.
    s.PlannerIntervalMinutes = 1;
    s.TargetIsSun = 0;
    PlannerTable table;
    SetPlannerHeaders(s, table);
    // The date range is inclusive, so days = 1 plans `from` alone.
    PlanTable(s, table, from, from.addDays(days - 1), calls);
    result.run = table.run;

    result.times = BestTimeNodes(table);
    for (BestTime& t : result.times) {
        // The Sun separation is computed once per node, not for every row.
        t.sunMoonDeg = SunMoonSeparation(s, t.node, calls);
        t.score = BestTimeScore(t, s.FrequencyGHz, weights);
    }
    RankBestTimes(result.times);
    return result;
}
