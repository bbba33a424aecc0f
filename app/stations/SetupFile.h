// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "AppState.h"
#include "StationFields.h"

// Name the set-up file is looked for by (whatever the case on disk).
inline constexpr char SetupFileName[] = "Tavrel.DAT";
// Name a new set-up file is created with.
inline constexpr char SetupFileSaveName[] = "Tavrel.dat";
// What the first start, with no set-up file yet, tells the operator.
inline constexpr char FirstRunSetupText[] =
    "no set-up file yet: enter your station under Home Data setup";

enum class SetupLoadStatus {
    Loaded,     // the last whole record of the file is in AppState
    NotFound,   // missing, unopenable or without a whole record; "File not found" shown,
                // or FirstRunSetupText (see LoadSetupAtStart)
    ReadFailed, // the file could not be read; the system's message shown
};

// The path of the set-up file in the current working directory, found without
// regard to case; empty when there is none.
QString FindSetupFile();

// Writes every stored field of `state` as one record, replacing the set-up
// file only once the new one is complete (an existing file keeps its name,
// otherwise "Tavrel.dat" is created). Shows "The Home Set up Data File has
// been updated." on success, or the system's message on failure, when the old
// file stays as it was. Returns whether the file was written; the caller then
// refreshes the station summary.
bool SaveSetup(AppState& state);

// The same save for one station only, as the station list's "default ?"
// question asks: that station's fields are written, every other byte of the
// file stays as stored. Without a file, the other station is written as it
// was last loaded or saved (empty before that) and the rest from `state`.
bool SaveSetupStation(AppState& state, Station station);

// Reads the set-up file into `state`. Nothing in `state` changes unless a whole
// record was read. The caller then selects the hint setting, writes the
// station summary and recalculates, whatever the result.
// With firstRunHint, the window's start-up, a missing file (no file at all)
// is reported by FirstRunSetupText instead, which says what to do.
SetupLoadStatus LoadSetupAtStart(AppState& state, bool firstRunHint = false);

// The same load for the set-up window's Get buttons; it loads every field of
// the record, not only the station the button names.
SetupLoadStatus LoadSetupForWindow(AppState& state);
