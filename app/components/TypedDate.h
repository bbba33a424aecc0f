// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <optional>

// A calendar date typed as a whole: day, English month name (full or three
// letters) and year ("16 May 2010", "16 may 2010"), d/m/yyyy, d.m.yyyy or
// yyyy-mm-dd. Nothing when the text is not one whole valid date.
std::optional<QDate> ParseTypedDate(const QString& text);
