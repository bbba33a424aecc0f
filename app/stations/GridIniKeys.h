// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys of the grid's INI file form: the named keys of the "Grid",
// "PrintHeader" and "PrintFooter" sections with their defaults, and the
// sections keyed by column, row or cell.

#include <QString>
#include <span>

namespace gridini
{

enum class KeyKind { Int, Flag, Real, Plain, Wide, Size, About };

struct KeySpec {
    const char* name;
    KeyKind kind;
    double number;    // default of Int, Flag and Real keys
    const char* text; // default of Plain and Wide keys
};

// The keys of "Grid" and of the print header and footer, in the order the
// writer emits them.
std::span<const KeySpec> GridKeys();
std::span<const KeySpec> PrintKeys();

enum class SectionKind { Column, Row, Cell };
enum class ValueKind { Plain, Wide, Typed, Formula };

struct SectionSpec {
    const char* name;
    SectionKind kind;
    ValueKind value;
};

// The spec of a keyed section by its name in any case; sections the table does
// not list but whose names start "Col.", "Row." or "Cell." are carried as they are.
bool FindIndexedSection(const QString& name, SectionSpec& spec, QString& canonical);

// How a keyed section's values are written: plain (single-byte), wide (UTF-8),
// typed or formula.
ValueKind ValueKindOf(const QString& section);

} // namespace gridini
