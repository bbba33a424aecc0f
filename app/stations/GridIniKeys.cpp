// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridIniKeys.h"

namespace gridini
{

namespace
{

// These three values are the defaults of more than one key: kClWindow of Color and EditColor,
// kClBtnFace of FixedColor and ButtonColor, and kClWindowText of EditFontColor and Font.Color in
// both tables. The other colour defaults are written out where they are used.
constexpr int kClWindow = -16777211;
constexpr int kClBtnFace = -16777201;
constexpr int kClWindowText = -16777208;

// In the order the writer emits them.
const KeySpec GridKeyTable[] = {
    {"About", KeyKind::About, 0, ""},
    {"Width", KeyKind::Int, 320, ""},
    {"Height", KeyKind::Int, 120, ""},
    {"ScrollBars", KeyKind::Int, 3, ""},
    {"BorderStyle", KeyKind::Int, 1, ""},
    {"Hint", KeyKind::Plain, 0, ""},
    {"ShowHint", KeyKind::Flag, 0, ""},
    {"Tag", KeyKind::Int, 0, ""},
    {"DragMode", KeyKind::Int, 0, ""},
    {"DragCursor", KeyKind::Int, -12, ""},
    {"Cursor", KeyKind::Int, 0, ""},
    {"Enabled", KeyKind::Flag, 1, ""},
    {"Visible", KeyKind::Flag, 1, ""},
    {"TabStop", KeyKind::Flag, 1, ""},
    {"DragKind", KeyKind::Int, 0, ""},
    {"Constraints.MaxHeight", KeyKind::Int, 0, ""},
    {"Constraints.MaxWidth", KeyKind::Int, 0, ""},
    {"Constraints.MinHeight", KeyKind::Int, 0, ""},
    {"Constraints.MinWidth", KeyKind::Int, 0, ""},
    {"DoubleBuffered", KeyKind::Flag, 0, ""},
    {"DefaultColWidth", KeyKind::Int, 64, ""},
    {"DefaultRowHeight", KeyKind::Int, 18, ""},
    {"GridLineWidth", KeyKind::Int, 1, ""},
    {"AbsoluteColCount", KeyKind::Size, 5, ""},
    {"AbsoluteRowCount", KeyKind::Size, 5, ""},
    {"AbsoluteFixedCols", KeyKind::Size, 1, ""},
    {"AbsoluteFixedRows", KeyKind::Size, 1, ""},
    {"WordWrap", KeyKind::Flag, 1, ""},
    {"Ctl3D", KeyKind::Flag, 1, ""},
    {"Color", KeyKind::Int, kClWindow, ""},
    {"FixedColor", KeyKind::Int, kClBtnFace, ""},
    {"GridLineColor", KeyKind::Int, 12632256, ""},
    {"FixedGridLineColor", KeyKind::Int, 8421504, ""},
    {"Options", KeyKind::Int, 0, ""},
    {"TabOptions", KeyKind::Int, 0, ""},
    {"EditorOptions", KeyKind::Int, 0, ""},
    {"EditControlOptions", KeyKind::Int, 0, ""},
    {"EditColor", KeyKind::Int, kClWindow, ""},
    {"SelectionColor", KeyKind::Int, -16777203, ""},
    {"EditFontColor", KeyKind::Int, kClWindowText, ""},
    {"SelectionFontColor", KeyKind::Int, -16777202, ""},
    {"Font.Charset", KeyKind::Int, 1, ""},
    {"Font.Color", KeyKind::Int, kClWindowText, ""},
    {"Font.Name", KeyKind::Plain, 0, "Tahoma"},
    {"Font.Pitch", KeyKind::Int, 0, ""},
    {"Font.Size", KeyKind::Int, 8, ""},
    {"Font.Style", KeyKind::Int, 0, ""},
    {"PrintMargins.Left", KeyKind::Real, 10, ""},
    {"PrintMargins.Top", KeyKind::Real, 10, ""},
    {"PrintMargins.Right", KeyKind::Real, 10, ""},
    {"PrintMargins.Bottom", KeyKind::Real, 10, ""},
    {"PrintOptions", KeyKind::Int, 0, ""},
    {"ExportTag", KeyKind::Plain, 0, "ProfGridTag"},
    {"SortColumn", KeyKind::Int, -1, ""},
    {"SortDescending", KeyKind::Flag, 0, ""},
    {"SortIndicator", KeyKind::Flag, 0, ""},
    {"SortOnDblClick", KeyKind::Flag, 0, ""},
    {"SortOnClick", KeyKind::Flag, 0, ""},
    {"InplaceScrollBar", KeyKind::Flag, 0, ""},
    {"SpreadsheetEnabled", KeyKind::Flag, 0, ""},
    {"SpreadsheetHeaders", KeyKind::Flag, 0, ""},
    {"HideSelection", KeyKind::Flag, 0, ""},
    {"LoadedEvents", KeyKind::Int, 0, ""},
    {"SpreadsheetOptions", KeyKind::Int, 0, ""},
    {"SortIndicatorColor", KeyKind::Int, -16777200, ""},
    {"CellMargins.Left", KeyKind::Int, 2, ""},
    {"CellMargins.Top", KeyKind::Int, 2, ""},
    {"CellMargins.Right", KeyKind::Int, 2, ""},
    {"CellMargins.Bottom", KeyKind::Int, 2, ""},
    {"RTFMode", KeyKind::Flag, 0, ""},
    {"ButtonColor", KeyKind::Int, kClBtnFace, ""},
    {"SpreadsheetStyle", KeyKind::Int, 0, ""},
    {"Format", KeyKind::Wide, 0, ""},
    {"HorizontalAlignment", KeyKind::Int, 0, ""},
    {"EndEllipsis", KeyKind::Flag, 1, ""},
    {"PrintToFitOptions.ShrinkToPagesWide", KeyKind::Int, 0, ""},
    {"PrintToFitOptions.ShrinkToPagesTall", KeyKind::Int, 0, ""},
    {"PrintToFitOptions.ExpandToPagesWide", KeyKind::Int, 0, ""},
    {"PrintToFitOptions.ExpandToPagesTall", KeyKind::Int, 0, ""},
};

// PrintHeader and PrintFooter share this one key list. Its Font entries repeat the Grid table's
// font defaults, so a header or footer that omits them gets Tahoma at size 8. Distance is its only
// Real key. The text lines themselves come from the separate ".Lines" sections, not from these
// keys.
const KeySpec PrintKeyTable[] = {
    {"Font.Charset", KeyKind::Int, 1, ""},      {"Font.Color", KeyKind::Int, kClWindowText, ""},
    {"Font.Name", KeyKind::Plain, 0, "Tahoma"}, {"Font.Pitch", KeyKind::Int, 0, ""},
    {"Font.Size", KeyKind::Int, 8, ""},         {"Font.Style", KeyKind::Int, 0, ""},
    {"Alignment", KeyKind::Int, 2, ""},         {"Distance", KeyKind::Real, 5, ""},
};

// Each entry names an INI section whose lines are keyed by a column number, a row number or, for
// Cell sections, a column and a row. The ValueKind picks the decoding: Plain is decoded as
// single-byte text, Wide and Formula go through the reader's wide decoding, and Typed goes through
// ReadTyped. Names without a Col., Row. or Cell. prefix, such as Formula, Value, Unions, Graphic
// or RowHeights, are found only through this table. The [Hint] section here is separate from the
// Hint key inside [Grid].
const SectionSpec kIndexedSections[] = {
    {"Col.Width", SectionKind::Column, ValueKind::Plain},
    {"Col.Visible", SectionKind::Column, ValueKind::Plain},
    {"Col.Movable", SectionKind::Column, ValueKind::Plain},
    {"Col.Resizable", SectionKind::Column, ValueKind::Plain},
    {"Col.TabStop", SectionKind::Column, ValueKind::Plain},
    {"Col.Sortable", SectionKind::Column, ValueKind::Plain},
    {"Col.GridLineColor", SectionKind::Column, ValueKind::Plain},
    {"Col.GridLineWidth", SectionKind::Column, ValueKind::Plain},
    {"Col.MaxWidth", SectionKind::Column, ValueKind::Plain},
    {"Col.MinWidth", SectionKind::Column, ValueKind::Plain},
    {"Col.Font.Name", SectionKind::Column, ValueKind::Plain},
    {"Col.Font.Size", SectionKind::Column, ValueKind::Plain},
    {"Col.Font.Charset", SectionKind::Column, ValueKind::Plain},
    {"Col.Font.Pitch", SectionKind::Column, ValueKind::Plain},
    {"Col.Font.Style", SectionKind::Column, ValueKind::Plain},
    {"Col.Font.Color", SectionKind::Column, ValueKind::Plain},
    {"Col.FixedRowsFont.Name", SectionKind::Column, ValueKind::Plain},
    {"Col.FixedRowsFont.Size", SectionKind::Column, ValueKind::Plain},
    {"Col.FixedRowsFont.Charset", SectionKind::Column, ValueKind::Plain},
    {"Col.FixedRowsFont.Pitch", SectionKind::Column, ValueKind::Plain},
    {"Col.FixedRowsFont.Style", SectionKind::Column, ValueKind::Plain},
    {"Col.FixedRowsFont.Color", SectionKind::Column, ValueKind::Plain},
    {"Col.Color", SectionKind::Column, ValueKind::Plain},
    {"Col.FixedRowsColor", SectionKind::Column, ValueKind::Plain},
    {"Col.ButtonColor", SectionKind::Column, ValueKind::Plain},
    {"Col.FixedRowsButtonColor", SectionKind::Column, ValueKind::Plain},
    {"Col.MaxLength", SectionKind::Column, ValueKind::Plain},
    {"Col.FixedRowsMaxLength", SectionKind::Column, ValueKind::Plain},
    {"Col.WordWrap", SectionKind::Column, ValueKind::Plain},
    {"Col.FixedRowsWordWrap", SectionKind::Column, ValueKind::Plain},
    {"Col.Format", SectionKind::Column, ValueKind::Wide},
    {"Col.FixedRowsFormat", SectionKind::Column, ValueKind::Wide},
    {"Col.HorizontalAlignment", SectionKind::Column, ValueKind::Plain},
    {"Col.FixedRowsHorizontalAlignment", SectionKind::Column, ValueKind::Plain},
    {"Col.TextLayout", SectionKind::Column, ValueKind::Plain},
    {"Col.FixedRowsTextLayout", SectionKind::Column, ValueKind::Plain},
    {"Col.GraphicAlignment", SectionKind::Column, ValueKind::Plain},
    {"Col.FixedRowsGraphicAlignment", SectionKind::Column, ValueKind::Plain},
    {"Col.GraphicLayout", SectionKind::Column, ValueKind::Plain},
    {"Col.FixedRowsGraphicLayout", SectionKind::Column, ValueKind::Plain},
    {"Col.ReadOnly", SectionKind::Column, ValueKind::Plain},
    {"Col.FixedRowsReadOnly", SectionKind::Column, ValueKind::Plain},
    {"Col.Enabled", SectionKind::Column, ValueKind::Plain},
    {"Col.FixedRowsEnabled", SectionKind::Column, ValueKind::Plain},
    {"Col.CheckBox", SectionKind::Column, ValueKind::Plain},
    {"Col.FixedRowsCheckBox", SectionKind::Column, ValueKind::Plain},
    {"Col.CheckBoxAlignment", SectionKind::Column, ValueKind::Plain},
    {"Col.FixedRowsCheckBoxAlignment", SectionKind::Column, ValueKind::Plain},
    {"Col.CheckBoxChecked", SectionKind::Column, ValueKind::Plain},
    {"Col.FixedRowsCheckBoxChecked", SectionKind::Column, ValueKind::Plain},
    {"Col.Button", SectionKind::Column, ValueKind::Plain},
    {"Col.FixedRowsButton", SectionKind::Column, ValueKind::Plain},
    {"Col.CustomData", SectionKind::Column, ValueKind::Typed},
    {"RowHeights", SectionKind::Row, ValueKind::Plain},
    {"Row.Visible", SectionKind::Row, ValueKind::Plain},
    {"Row.Height", SectionKind::Row, ValueKind::Plain},
    {"Row.Movable", SectionKind::Row, ValueKind::Plain},
    {"Row.Resizable", SectionKind::Row, ValueKind::Plain},
    {"Row.GridLineColor", SectionKind::Row, ValueKind::Plain},
    {"Row.GridLineWidth", SectionKind::Row, ValueKind::Plain},
    {"Row.MaxHeight", SectionKind::Row, ValueKind::Plain},
    {"Row.MinHeight", SectionKind::Row, ValueKind::Plain},
    {"Row.CustomData", SectionKind::Row, ValueKind::Typed},
    {"Unions", SectionKind::Cell, ValueKind::Plain},
    {"Formula", SectionKind::Cell, ValueKind::Formula},
    {"Value", SectionKind::Cell, ValueKind::Typed},
    {"Cell.CustomData", SectionKind::Cell, ValueKind::Typed},
    {"Cell.Format", SectionKind::Cell, ValueKind::Wide},
    {"Cell.HorizontalAlignment", SectionKind::Cell, ValueKind::Plain},
    {"Cell.Color", SectionKind::Cell, ValueKind::Plain},
    {"Hint", SectionKind::Cell, ValueKind::Plain},
    {"Cell.ButtonColor", SectionKind::Cell, ValueKind::Plain},
    {"Cell.SelectedColor", SectionKind::Cell, ValueKind::Plain},
    {"Cell.SelectedFontColor", SectionKind::Cell, ValueKind::Plain},
    {"Cell.Font.Charset", SectionKind::Cell, ValueKind::Plain},
    {"Cell.Font.Color", SectionKind::Cell, ValueKind::Plain},
    {"Cell.Font.Name", SectionKind::Cell, ValueKind::Plain},
    {"Cell.Font.Pitch", SectionKind::Cell, ValueKind::Plain},
    {"Cell.Font.Size", SectionKind::Cell, ValueKind::Plain},
    {"Cell.Font.Style", SectionKind::Cell, ValueKind::Plain},
    {"Cell.TextLayout", SectionKind::Cell, ValueKind::Plain},
    {"Cell.GraphicAlignment", SectionKind::Cell, ValueKind::Plain},
    {"Cell.GraphicLayout", SectionKind::Cell, ValueKind::Plain},
    {"Cell.MaxLength", SectionKind::Cell, ValueKind::Plain},
    {"Cell.ReadOnly", SectionKind::Cell, ValueKind::Plain},
    {"Cell.Enabled", SectionKind::Cell, ValueKind::Plain},
    {"Cell.WordWrap", SectionKind::Cell, ValueKind::Plain},
    {"Cell.CheckBox", SectionKind::Cell, ValueKind::Plain},
    {"Cell.CheckBoxChecked", SectionKind::Cell, ValueKind::Plain},
    {"Cell.CheckBoxAlignment", SectionKind::Cell, ValueKind::Plain},
    {"Cell.Button", SectionKind::Cell, ValueKind::Plain},
    {"Graphic", SectionKind::Cell, ValueKind::Plain},
    {"InnerBorders", SectionKind::Cell, ValueKind::Plain},
    {"OuterBorders", SectionKind::Cell, ValueKind::Plain},
};

} // namespace

// Returns the whole GridKeyTable in the order it is written. Its Size entries (the four Absolute
// counts) and its About entry have defaults, but ReadKeys skips them. The reader takes the counts
// through ReadSize, which also accepts the older names, and it reads About itself to derive the
// file version.
std::span<const KeySpec> GridKeys()
{
    return GridKeyTable;
}

std::span<const KeySpec> PrintKeys()
{
    return PrintKeyTable;
}

// Finds the section by a case-insensitive linear scan of kIndexedSections. A hit fills spec and
// sets canonical to the table's spelling, so a section "col.width" is stored as "Col.Width". False
// tells the caller to skip the section.
bool FindIndexedSection(const QString& name, SectionSpec& spec, QString& canonical)
{
    for (const SectionSpec& s : kIndexedSections) {
        if (name.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0) {
            spec = s;
            canonical = QLatin1String(s.name);
            return true;
        }
    }
    // An unlisted name keeps the spelling found in the file as its canonical name, and canonical
    // is set even when the result is false.
    canonical = name;
    // The prefixes are also tested ignoring case. An unlisted section such as "Col.Foo" is read as
    // a column section of plain text, so its values are carried into the model rather than
    // dropped.
    if (name.startsWith(QLatin1String("Col."), Qt::CaseInsensitive)) {
        spec = {"", SectionKind::Column, ValueKind::Plain};
        return true;
    }
    if (name.startsWith(QLatin1String("Row."), Qt::CaseInsensitive)) {
        spec = {"", SectionKind::Row, ValueKind::Plain};
        return true;
    }
    if (name.startsWith(QLatin1String("Cell."), Qt::CaseInsensitive)) {
        spec = {"", SectionKind::Cell, ValueKind::Plain};
        return true;
    }
    // Any other section, such as Grid, PrintHeader or PrintHeader.Lines, is not keyed by index.
    return false;
}

// A section that is neither listed nor prefixed also reports Plain, the same as an unlisted
// prefixed one, so this result alone does not tell them apart.
ValueKind ValueKindOf(const QString& section)
{
    SectionSpec spec{};
    QString canonical;
    if (FindIndexedSection(section, spec, canonical))
        return spec.value;
    return ValueKind::Plain;
}

} // namespace gridini
