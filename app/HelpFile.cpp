// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpFile.h"

#include "DataFolders.h"

// Delegates wholly to FindDataFile, passing programDir on unchanged.
QString FindHelpFile(const QString& programDir)
{
    return FindDataFile(QStringLiteral("help/index.html"), programDir);
}
