// SPDX-License-Identifier: GPL-3.0-or-later
#include "StationDatabaseFiles.h"

#include <QDir>

#include "AppState.h"
#include "FileLookup.h"
#include "ShippedList.h"

// Looks the file up first so that an absent database gives only fileMissing and leaves the grid
// alone; a found path goes to LoadGridFromIni, whose result is returned as it stands.
GridFileResult LoadStationDatabaseFile(GridModel& grid, const QString& name)
{
    const QString path = FindExistingFile(name);
    if (path.isEmpty()) {
        GridFileResult missing;
        missing.ok = false;
        missing.fileMissing = true;
        return missing;
    }
    return LoadGridFromIni(grid, path);
}

GridFileResult SaveStationDatabaseFile(const GridModel& grid, const QString& name)
{
    // Always writes into the current directory under `name`.
    return SaveGridToIni(grid, QDir::current().filePath(name));
}

QString StationDatabaseWriteRefusal(const AppState& state)
{
    // Empty means writing is allowed; otherwise the refusal names the file kept in
    // StationDatabaseDamaged.
    return state.StationDatabaseDamaged.isEmpty()
               ? QString()
               : DamagedListNotWrittenMessage(state.StationDatabaseDamaged);
}
