// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values of the grid's file form: reals of width 23, the typed values of
// cells ("005" + number, "100" + text …) read and written, and the conversion
// of a number to its type.

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "GridModel.h"
#include "TextCodec.h"

namespace gridini
{

// A real as the file writes it ("NAN", "INF" and plain decimal numbers only).
bool ParsePointReal(const QByteArray& text, double& out);

// How the file at hand stores its values, and where the notes of values that
// could not be read go.
struct GridValueReader {
    int version = 0;
    bool utf8 = true;
    QString exportTag;
    QStringList* warnings = nullptr;

    QString DecodeWide(const QByteArray& bytes) const
    {
        return utf8 ? QString::fromUtf8(bytes) : FromWin1252(bytes);
    }

    void Warn(const QString& text) const { warnings->append(text); }
};

// A typed value; false only for a value that is not a typed value at all.
// A value that cannot be read becomes "?" with a note.
bool ReadTyped(const QByteArray& raw, const GridValueReader& reader, GridValue& out);

// The typed value as the file writes it, line breaks as the export tag.
QString TypedText(const GridValue& value, const QString& exportTag);

} // namespace gridini
