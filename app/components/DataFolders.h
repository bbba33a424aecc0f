#pragma once

#include <QString>

// Where the program's shipped files are found: the working directory first
// (the data folder the launcher starts the program in), then the shipped data
// folder `share/tavrel` beside the program's `bin` folder. The build puts a
// copy of the shipped files there too, so an installed program, a build in the
// source tree and a build folder anywhere else find them by the same rule.

// The shipped data folder for a program in `programDir` (default: this
// program's folder): `programDir/../share/tavrel`, or empty when it does not
// exist.
QString ShippedDataFolder(const QString& programDir = QString());

// The absolute path of the file `relative` (e.g. "help/index.html") in the
// working directory, or else in the shipped data folder; empty when neither
// has it.
QString FindDataFile(const QString& relative, const QString& programDir = QString());
