// SPDX-License-Identifier: MIT
// The checks the three key screens share: whether one key cell may be stored (by its kind, a
// table), which keys of a page may not repeat each other, and whether a dial number found a
// record of the dial-number pool.
//
// A key cell is as the flexible-key editor leaves it: the kind in two digits, "/", the tone,
// "/", and from position 5 the kind's text (a CO line, a group, an extension number or a dial
// number).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "forms/text_cells.h"
#include "screens/check_reasons.h"
#include "sysdata/image.h"

namespace e7700 {

// Why the key cell may not be stored, or nothing when it may:
//   S-CO        tone 1-8, a CO line 1-24
//   DSS, VTR    an extension number that a port has
//   one-touch   an even number of secret marks
//   G-CO        tone 1-8, group 1-8
//   L-CO        tone 1-8
//   the others  always; a kind above VTR never; an empty cell (a key of a kind the screens do
//               not know, stored as it was) always
std::optional<Fault> key_fault(const SystemDataImage& image, std::string_view cell);
inline bool key_passes(const SystemDataImage& image, std::string_view cell) {
    return !key_fault(image, cell);
}

// The secret marks ("S", "s") among the first 16 characters of a dial number: the digits
// between two marks are not shown, so the marks come in pairs.
int secret_marks(std::string_view number);

// The kinds of keys that may not repeat on one page: two S-CO keys of one CO line, two DSS
// keys of one extension (its number read as a decimal number, so 101 and 0101 are the same).
enum class UniqueKeys { s_co_and_dss, dss };

// The first of `fields` (in the order given) whose key repeats a key of a later field of the
// list, or nothing: the field, the later one and the reason, which names the CO line or the
// extension and the later key by its label (`label` of its field: "CO13", "DSS17").
struct RepeatedKey {
    int field;
    int other;
    Fault fault;
};
using KeyLabel = std::string (*)(int field);
std::optional<RepeatedKey> first_repeated_key(TextCells& cells, std::span<const int> fields,
                                              UniqueKeys unique, KeyLabel label);

// The dial number (a one-touch key's or a one-touch number's text) as stored into `word`: true
// unless the number is not blank and the word names no pool record, that is the unit's half of
// the pool had no room left for it.
bool number_found_record(std::string_view number, std::uint16_t word);

// Whether a key cell stored as `word` kept all of it: a one-touch key's number found a record.
bool key_found_record(std::string_view cell, std::uint16_t word);

// The whole check of a key stored as `word` (into a scratch copy of the image): key_fault,
// then key_found_record (one_touch_pool_full).
std::optional<Fault> key_store_fault(const SystemDataImage& image, std::string_view cell,
                                     std::uint16_t word);

}  // namespace e7700
