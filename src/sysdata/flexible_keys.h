// SPDX-License-Identifier: MIT
// The flexible-key word and its text cell.
//
// Bits 12-15 are the key type; the cell begins with the type in two digits and "/":
//   0 S-CO   bits 6-8 tone - 1, bits 0-5 CO line - 1      "%02d/%01d/%02d"
//   7 G-CO   bits 6-8 tone - 1, bits 0-2 group - 1        "%02d/%01d/%01d"
//   8 L-CO   bits 6-8 tone - 1                            "%02d/%01d/"
//   1 DSS, 10 VTR  bits 0-6 port index of the extension   "%02d/ /" + number in 16
//   2 one-touch    bits 0-9 dial-number pool record       "%02d/ /" + digits in 16
//   3-6, 9   other bits not changed by the tool          "%02d/ /"
// and the rest of the cell is blank. A word of type above 10 is a key of no kind the screens
// know: its cell is left empty (the field shows blank), and an empty cell is stored as no
// change to the word.
// The cell span includes the terminator's place: the text is padded to size - 1 and the last
// position gets the terminating zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "sysdata/dial_pool.h"
#include "sysdata/image.h"

namespace e7700 {

enum class KeyType : unsigned {
    s_co = 0,
    dss = 1,
    one_touch = 2,
    msg_wait = 3,
    fwd_dnd = 4,
    save = 5,
    account = 6,
    g_co = 7,
    l_co = 8,
    conf = 9,
    vtr = 10,
};
inline constexpr unsigned kKeyTypeCount = 11;
inline constexpr std::uint16_t kKeyNoPort = 0x7F;

void key_to_text(const SystemDataImage& image, std::uint16_t word, int unit, std::span<char> cell);
// Stores the cell into the key word; a type-2 word first gives up its pool record. A type
// above 10 leaves the word as it then is, and a cell without a type in its first two
// characters (an empty one) leaves the word and its record as they were. Result pool_full
// when a one-touch number found no free record (the key is then 0x2FFF), else stored.
PoolStore text_to_key(SystemDataImage& image, std::string_view text, std::uint16_t& word, int unit);

}  // namespace e7700
