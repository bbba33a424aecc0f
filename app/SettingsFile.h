// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The main window's place and size as "TavrelS.ini" keeps them, in pixels.
struct WindowGeometry {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

inline const QString SettingsFileName = QStringLiteral("TavrelS.ini");

// Reads "Left", "Top", "Width" and "Height" of section "position" from
// "TavrelS.ini" in the current directory; section, keys and the file name are
// matched without regard to case. A missing file or key, or a value that is
// not a whole number, keeps the corresponding value of current.
WindowGeometry ReadSettingsFile(const WindowGeometry& current);

// Writes the four keys into section "Position", creating the file when needed.
// Other sections and keys of an existing file are kept as they are. The old
// file is replaced only once the new one is complete; on failure it is left
// untouched and error (when given) says why.
bool WriteSettingsFile(const WindowGeometry& geometry, QString* error = nullptr);

// The keys of another section of "TavrelS.ini" (section and keys matched
// without regard to case), in file order; empty when the file or the section
// is missing.
QList<QPair<QByteArray, QByteArray>> ReadSettingsSection(const QByteArray& section);

// Writes the keys into the section, creating file and section when needed and
// keeping everything else as it is; replaces the file only once the new one is
// complete.
bool WriteSettingsSection(const QByteArray& section,
                          const QList<QPair<QByteArray, QByteArray>>& keys,
                          QString* error = nullptr);

// UT1 - UTC in seconds for the precise Moon: key "UT1-UTC" of section "Time".
// 0 when the file, the section or the key is missing or the value is not a
// number within -1..1 (invalid is then set, when given).
double ReadUt1MinusUtcSetting(bool* invalid = nullptr);
// Writes the key, keeping every other line of the file; fails (file untouched)
// for a value outside -1..1.
bool WriteUt1MinusUtcSetting(double seconds, QString* error = nullptr);
