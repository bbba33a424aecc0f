// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The help shipped with the program: "help/index.html" (its contents page),
// found as every shipped file is (see DataFolders.h). Empty when none is found.
QString FindHelpFile(const QString& programDir = QString());
