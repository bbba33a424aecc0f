// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "SignalWidth.h"

struct AppState;

// The last few topocentric librations the own ephemeris gave a planner run,
// by everything they depend on: CalcYear … CalcMinute and the observer's
// longitude and latitude. At an interval of one or two minutes a row's later
// evaluations come back in the rows after it (its home evaluation two minutes
// on is the first of the row two minutes later, its Dx evaluation four minutes
// on that row's first Dx one), and the ephemeris gives the same result for the
// same inputs, so a run takes them from here instead of computing them again.
// A row's last evaluation is always new, so the ephemeris record left in the
// state after a run is the one a run without the memo leaves.
class LibrationMemo
{
public:
    // The libration kept for the state's calculation time and observer.
    std::optional<LibrationPoint> Find(const AppState& state) const;
    // Keeps a libration for them, replacing the oldest kept one.
    void Keep(const AppState& state, LibrationPoint point);

private:
    struct Inputs {
        uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
        long double longitudeDeg = 0, latitudeRad = 0;
        bool operator==(const Inputs&) const = default;
    };
    static Inputs InputsOf(const AppState& state);

    struct Entry {
        bool used = false;
        Inputs inputs;
        LibrationPoint point;
    };
    // Two rows of a run with a Dx station make eight evaluations.
    std::array<Entry, 8> entries_{};
    std::size_t next_ = 0;
};
