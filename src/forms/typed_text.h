// SPDX-License-Identifier: MIT
// A field's value given as the text the field shows ("Y", "EXT[101 ]", "09:00 AM",
// "S-CO[01]:TONE[1]", "[4711   ]"), in the screen's character set, typed into its cell: the
// cell then holds what the field's editor leaves there when a user types that value — the
// option chosen with the space bar, the digits typed into their brackets, an entry cleared and
// typed anew. Only what a user could type is taken: an option of the field, characters of its
// set, as many as fit, and nothing in a field the page passes over.
//
// Brackets may be left out ("4711", "EXT101", "S-CO01:TONE1"), and so may the blanks that pad
// a text or stand between its parts; a number alone is typed into the brackets of an option
// with a number ("101" is "EXT[101 ]"). Option texts match in any letter case.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "forms/screen_def.h"
#include "sysdata/units.h"

namespace e7700 {

enum class TypingFault {
    none,
    not_entered,    // the field has no editor here: no field, or dashes for a unit not covered
    too_long,       // more characters than the field, or the part of it, takes
    character,      // a character that its set does not hold
    no_such_value,  // none of the options or forms the field shows
};

struct Typing {
    TypingFault fault = TypingFault::none;
    char character = 0;     // TypingFault::character: the character refused
    std::size_t width = 0;  // TypingFault::too_long: how many the field or part takes

    bool typed() const { return fault == TypingFault::none; }
};

// Types `text` into `cell` as the field's editor would store it; the cell is as it was unless
// the typing succeeds.
Typing type_text(const FieldDef& field, std::span<char> cell, std::string_view text,
                 UnitRules units);

// Why the typing failed, for a message (its characters are the screen's, CP437):
// "takes at most 4 characters", "does not take \"x\" (it takes 0123456789)", "is one of: N, Y".
std::string typing_fault_text(const FieldDef& field, std::span<const char> cell,
                              const Typing& typing);

}  // namespace e7700
