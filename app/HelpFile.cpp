#include "HelpFile.h"

#include "DataFolders.h"

QString FindHelpFile(const QString& programDir)
{
    return FindDataFile(QStringLiteral("help/index.html"), programDir);
}
