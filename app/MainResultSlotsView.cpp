// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainResultSlotsView.h"

#include <array>
#include <cstddef>

namespace
{

// One row a slot, in the order of ResultSlot.
constexpr std::array<const char*, ResultSlotCount> ControlNames = {
    "Panel2",   "Label111", "Label6",   "Panel9",   "Label119", "Label114", "Panel3",   "Label121",
    "Label113", "Panel169", "Label124", "Label122", "Label4",   "Label125",

    "Panel4",   "Label5",   "Label1",   "Panel180", "Label131", "Label129", "Panel5",   "Label105",
    "Label85",  "Panel179", "Label128", "Label126", "Label112", "Label132", "Panel196", "Panel199",

    "Label152", "Label153", "Label157", "Label158", "Label159", "Label160", "Label161",

    "Panel178", "Label146",

    "Panel27",  "Panel167", "Panel168", "Panel172", "Panel171", "Panel170", "Panel193", "Panel186",
};

} // namespace

// Indexes ControlNames by the slot's enumerator value, so the table order must follow ResultSlot
// and its length must equal ResultSlotCount. A value outside 0..ResultSlotCount-1 gives an empty
// string instead of reading past the table; for example, a slot cast from -1 or from
// ResultSlotCount gives "".
const char* ResultSlotControlName(ResultSlot slot)
{
    const int index = static_cast<int>(slot);
    return index >= 0 && index < ResultSlotCount ? ControlNames[static_cast<std::size_t>(index)] : "";
}
