// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QStringList ShippedDataFolders(const QString& programDir)
{
    QStringList candidates;
    // The environment variable is tried before the folder beside the program.
    const QString share = qEnvironmentVariable("TAVREL_SHARE_DIR");
    if (!share.isEmpty())
        candidates << share;
    QString exeDir = programDir;
    // The program's own folder is used only when no folder is passed and an application object
    // exists; with neither, only the variable can give a candidate.
    if (exeDir.isEmpty() && QCoreApplication::instance())
        exeDir = QCoreApplication::applicationDirPath();
    if (!exeDir.isEmpty())
        candidates << QDir(exeDir).filePath(QStringLiteral("../share/tavrel"));
    QStringList folders;
    for (const QString& candidate : candidates) {
        const QFileInfo folder(candidate);
        // Candidates that are not folders are dropped, and canonical paths (links resolved) remove
        // a folder reached both through the variable and beside the program.
        if (folder.isDir() && !folders.contains(folder.canonicalFilePath()))
            folders << folder.canonicalFilePath();
    }
    return folders;
}

namespace
{

// The first folder in order that holds the file wins; the path returned is canonical, and it is
// empty when no folder holds the file.
QString FindIn(const QStringList& folders, const QString& relative)
{
    for (const QString& folder : folders) {
        const QFileInfo candidate(QDir(folder).filePath(relative));
        if (candidate.isFile())
            return candidate.canonicalFilePath();
    }
    return {};
}

} // namespace

QString FindShippedFile(const QString& relative, const QString& programDir)
{
    return FindIn(ShippedDataFolders(programDir), relative);
}

QString FindDataFile(const QString& relative, const QString& programDir)
{
    // The working directory is tried before any shipped folder, so a local copy takes priority.
    return FindIn(QStringList{QDir::currentPath()} + ShippedDataFolders(programDir), relative);
}
