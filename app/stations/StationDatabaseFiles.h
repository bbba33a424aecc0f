// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "GridIniFile.h"
#include "GridModel.h"

// Loading and saving the station database in the current directory. Shared by
// the windows that read or write the database, which show the messages.

// Loads `name` (found whatever the case of its name) into `grid`. A missing
// file leaves the grid as it was and gives fileMissing; a file that cannot be
// read gives its message and also leaves the grid unchanged.
GridFileResult LoadStationDatabaseFile(GridModel& grid, const QString& name);

struct AppState;

// Why nothing may be written into the station list now (it is damaged and the
// operator has not restored it); empty when it may.
QString StationDatabaseWriteRefusal(const AppState& state);

// Saves `grid` as `name` in the current directory.
GridFileResult SaveStationDatabaseFile(const GridModel& grid, const QString& name);
