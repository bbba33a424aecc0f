// SPDX-License-Identifier: GPL-3.0-or-later
#include "TypedDate.h"

#include <QLocale>

std::optional<QDate> ParseTypedDate(const QString& text)
{
    const QString t = text.simplified();
    if (t.isEmpty())
        return std::nullopt;
    // Month names in English whatever the system language, as the field shows them.
    // The C locale's short months are "Sep", the English one's "Sept": both are taken.
    const QLocale locales[] = {QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale::c()};
    for (const char* format : {"d MMMM yyyy", "d MMM yyyy", "d/M/yyyy", "d.M.yyyy", "yyyy-M-d"})
        for (const QLocale& locale : locales) {
            const QDate date = locale.toDate(t, QString::fromLatin1(format));
            if (date.isValid())
                return date;
        }
    return std::nullopt;
}
