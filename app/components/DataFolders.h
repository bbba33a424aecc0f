// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Where the program's shipped files are found: the working directory first
// (the data folder the launcher starts the program in), then the shipped data
// folders: the launcher's TAVREL_SHARE_DIR when it is set (make run points it
// at the source tree's data folder), then `share/tavrel` beside the program's
// `bin` folder. The build puts a copy of the shipped files there too, so an
// installed program, a build in the source tree and a build folder anywhere
// else find them by the same rule.

// The shipped data folders that exist for a program in `programDir` (default:
// this program's folder), in the order they are tried.
QStringList ShippedDataFolders(const QString& programDir = QString());

// The absolute path of the shipped file `relative` (e.g. "DravikDXCC.ini") in
// the first shipped data folder that holds it; never the working directory's
// copy. Empty when none holds it.
QString FindShippedFile(const QString& relative, const QString& programDir = QString());

// The absolute path of the file `relative` (e.g. "help/index.html") in the
// working directory, or else as shipped; empty when neither has it.
QString FindDataFile(const QString& relative, const QString& programDir = QString());
