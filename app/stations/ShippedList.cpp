// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShippedList.h"

#include "AtomicFile.h"
#include "DataFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString FindShippedDatabase(const QString& programDir)
{
    return FindShippedFile(QStringLiteral("DravikDXCC.ini"), programDir);
}

QString DamagedCopyPath(const QString& path, const QDateTime& when)
{
    // completeBaseName keeps everything but the last suffix, so "a.b.ini" gives the stem
    // "a.b.damaged-…" and the suffix ".ini".
    const QFileInfo info(path);
    const QString stem = info.dir().filePath(info.completeBaseName() + QStringLiteral(".damaged-") +
                                             when.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    // A name with no suffix gets no trailing dot.
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString candidate = stem + suffix;
    // The numbering starts at "-2" and rises until no file has the name.
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = stem + QLatin1Char('-') + QString::number(n) + suffix;
    return candidate;
}

RestoreResult RestoreShippedDatabase(const QString& damagedPath, const QString& keptPath,
                                     const QString& shippedPath)
{
    RestoreResult result;
    QFile shipped(shippedPath);
    // The shipped list is read whole before anything is touched, so a read failure returns with
    // both files as they were.
    if (!shipped.open(QIODevice::ReadOnly)) {
        result.message = QStringLiteral("The shipped station list \"%1\" cannot be read: %2")
                             .arg(QDir::toNativeSeparators(shippedPath), shipped.errorString());
        return result;
    }
    const QByteArray bytes = shipped.readAll();
    // A read error during readAll shows only through error(), so this check keeps a partly read
    // list from being written.
    if (shipped.error() != QFileDevice::NoError) {
        result.message = QStringLiteral("The shipped station list \"%1\" cannot be read: %2")
                             .arg(QDir::toNativeSeparators(shippedPath), shipped.errorString());
        return result;
    }
    // Checked before the rename so the operator is told that the kept name is taken, rather than
    // seeing the rename's own error text.
    if (QFileInfo::exists(keptPath)) {
        result.message = QStringLiteral("\"%1\" already exists; the damaged list was not moved.")
                             .arg(QDir::toNativeSeparators(keptPath));
        return result;
    }
    QFile damaged(damagedPath);
    // From here on the damaged list exists only at keptPath, so each later failure has to move it
    // back.
    if (!damaged.rename(keptPath)) {
        result.message = QStringLiteral("The damaged list \"%1\" could not be kept as \"%2\": %3")
                             .arg(QDir::toNativeSeparators(damagedPath),
                                  QDir::toNativeSeparators(keptPath), damaged.errorString());
        return result;
    }
    QString reason;
    // The shipped bytes go to damagedPath, the working name, so the list is found again where the
    // damaged one was.
    if (!WriteFileAtomically(damagedPath, bytes, reason)) {
        // Put the damaged file back, so that nothing has changed.
        QFile::rename(keptPath, damagedPath);
        result.message = QStringLiteral("The shipped station list could not be written as \"%1\": "
                                        "%2")
                             .arg(QDir::toNativeSeparators(damagedPath), reason);
        return result;
    }
    // ok is set only here, after both the rename and the write succeeded.
    result.ok = true;
    return result;
}

QString RestoreQuestion(const QString& damagedPath, const QString& reason, const QString& keptPath)
{
    return QStringLiteral(
               "The station list \"%1\" cannot be read:\r\n%2\r\n\r\nRestore the station "
               "list shipped with Tavrel?\r\nThe damaged file is kept beside it as "
               "\"%3\". Until you restore it, nothing is written into the damaged "
               "file.")
        .arg(QFileInfo(damagedPath).fileName(), reason, QFileInfo(keptPath).fileName());
}

QString DamagedListNotWrittenMessage(const QString& damagedPath)
{
    return QStringLiteral("Nothing has been written into the station list \"%1\": it cannot be "
                          "read and has not been restored. Open the Data Base again to restore "
                          "the shipped list.")
        .arg(QFileInfo(damagedPath).fileName());
}
