// SPDX-License-Identifier: GPL-3.0-or-later
#include "LibrationMemo.h"

#include "AppState.h"

// Keeps a ring of eight librations keyed by the calculation time and observer position. Find scans
// the used entries and compares every input. Keep overwrites the slot at next_ and wraps round, so
// the ninth kept value replaces the first.
LibrationMemo::Inputs LibrationMemo::InputsOf(const AppState& s)
{
    return {s.CalcYear,           s.CalcMonth,  s.CalcDay,
            s.CalcHour,           s.CalcMinute, s.ObserverLongitudeDeg,
            s.ObserverLatitudeRad};
}

std::optional<LibrationPoint> LibrationMemo::Find(const AppState& state) const
{
    const Inputs inputs = InputsOf(state);
    for (const Entry& e : entries_)
        if (e.used && e.inputs == inputs)
            return e.point;
    return std::nullopt;
}

void LibrationMemo::Keep(const AppState& state, LibrationPoint point)
{
    entries_[next_] = {true, InputsOf(state), point};
    next_ = (next_ + 1) % entries_.size();
}
