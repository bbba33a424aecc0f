// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The station list as shipped, and putting it back in place of a damaged
// working copy. The launcher copies the shipped list into the operator's data
// folder; the program finds the shipped copy where the launcher does.

// The shipped "DravikDXCC.ini" (found as every shipped file is, see
// DataFolders.h, but never the working copy); empty when there is none.
QString FindShippedDatabase(const QString& programDir);

// A name beside `path` for keeping a damaged file: DravikDXCC.ini becomes
// DravikDXCC.damaged-20261213-010203.ini, with "-2", "-3" … added when that
// name is taken. Never the name of an existing file.
QString DamagedCopyPath(const QString& path, const QDateTime& when);

struct RestoreResult {
    bool ok = false;
    QString message; // why it failed, ready to show; nothing has changed then
};

// Renames the damaged file at `damagedPath` to `keptPath`, then writes the
// shipped list at `shippedPath` in its place (complete or not at all). On any
// failure everything is as it was before.
RestoreResult RestoreShippedDatabase(const QString& damagedPath, const QString& keptPath,
                                     const QString& shippedPath);

// The question offered when the station list cannot be read.
QString RestoreQuestion(const QString& damagedPath, const QString& reason, const QString& keptPath);
// Why nothing is written into a damaged list the operator has not restored.
QString DamagedListNotWrittenMessage(const QString& damagedPath);
