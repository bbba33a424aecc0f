#include "DataFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ShippedDataFolder(const QString& programDir)
{
    QString exeDir = programDir;
    if (exeDir.isEmpty() && QCoreApplication::instance())
        exeDir = QCoreApplication::applicationDirPath();
    if (exeDir.isEmpty())
        return {};
    const QFileInfo folder(QDir(exeDir).filePath(QStringLiteral("../share/tavrel")));
    return folder.isDir() ? folder.canonicalFilePath() : QString();
}

QString FindDataFile(const QString& relative, const QString& programDir)
{
    QStringList folders = {QDir::currentPath()};
    const QString shipped = ShippedDataFolder(programDir);
    if (!shipped.isEmpty())
        folders << shipped;
    for (const QString& folder : folders) {
        const QFileInfo candidate(QDir(folder).filePath(relative));
        if (candidate.isFile())
            return candidate.canonicalFilePath();
    }
    return {};
}
