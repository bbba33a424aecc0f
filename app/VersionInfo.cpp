// SPDX-License-Identifier: GPL-3.0-or-later
#include "VersionInfo.h"

#include <QDateTime>
#include <QFileInfo>

#include "AppState.h"

#ifndef TAVREL_VERSION
// Used when the build defines no TAVREL_VERSION; both FileVersion and ProductVersion take this
// text.
#define TAVREL_VERSION "0.0.0.0"
#endif

namespace
{

// An empty name stands for the running program. Otherwise only the last path component is
// compared, ignoring case, so "bin/TAVREL.EXE" matches and "Tavrel.dll" does not.
bool NamesThisProgram(const QString& fileName)
{
    if (fileName.isEmpty())
        return true;
    const QString base = QFileInfo(fileName).fileName();
    return base.compare(QStringLiteral("Tavrel"), Qt::CaseInsensitive) == 0 ||
           base.compare(QStringLiteral("Tavrel.exe"), Qt::CaseInsensitive) == 0;
}

} // namespace

void ReadVersionInfo(AppState& state, const QString& fileName)
{
    // All ten entries are cleared first, so a name that fails the check leaves every entry empty
    // rather than keeping values from an earlier call.
    state.VersionInfo.fill(QString());
    if (!NamesThisProgram(fileName))
        return;
    const QString version = QStringLiteral(TAVREL_VERSION);
    state.VersionInfo[CompanyNameIndex] = QStringLiteral("Tavrel developers");
    state.VersionInfo[FileDescriptionIndex] =
        QStringLiteral("Moon-bounce libration and echo planning");
    state.VersionInfo[FileVersionIndex] = version;
    state.VersionInfo[InternalNameIndex] = QStringLiteral("Tavrel");
    state.VersionInfo[LegalCopyrightIndex] =
        QStringLiteral("Free for amateur-radio use. No warranty of any kind.");
    state.VersionInfo[LegalTrademarksIndex] = QString();
    state.VersionInfo[OriginalFileNameIndex] = QStringLiteral("Tavrel");
    state.VersionInfo[ProductNameIndex] = QStringLiteral("Tavrel");
    state.VersionInfo[ProductVersionIndex] = version;
    state.VersionInfo[CommentsIndex] =
        QStringLiteral("Libration, signal width, Doppler and spatial offset for EME paths");
}

QString MainWindowTitle(const QString& fileVersion)
{
    return QStringLiteral("Dravik Libration Calculator Ver ") + fileVersion.mid(5, 4);
}

int32_t FileDateStamp(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return -1;
    const QDateTime t = info.lastModified();
    const QDate d = t.date();
    const QTime h = t.time();
    // The packed date keeps years since 1980 in seven bits, so only 1980 to 2107 fit. From an
    // offset of 64 upward the top bit is set and the stamp is negative. It is never -1, because
    // that would need month 15.
    if (d.year() < 1980 || d.year() > 2107)
        return -1;
    const uint32_t date = uint32_t((d.year() - 1980) << 9 | d.month() << 5 | d.day());
    // Seconds are halved to fit in five bits, which gives the stamp two-second resolution; 59
    // seconds is stored as 29.
    const uint32_t time = uint32_t(h.hour() << 11 | h.minute() << 5 | h.second() / 2);
    return int32_t(date << 16 | time);
}

QDate StampDate(int32_t stamp)
{
    if (stamp == -1)
        return {};
    const uint32_t date = uint32_t(stamp) >> 16;
    // Reads back the high half. For a year offset of 44, month 3 and day 15, date is 44<<9 | 3<<5
    // | 15 = 22639, and the shifts and masks recover 1980 + 44, 3 and 15.
    return QDate(int(date >> 9) + 1980, int(date >> 5 & 0x0F), int(date & 0x1F));
}
