// SPDX-License-Identifier: MIT
// The floating extension numbers of block 0x04: the numbers of the devices that are not ports
// (the external pagers, the DISA messages, the modem), and the rule every screen that gives
// one a number applies before it is stored.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "sysdata/block_table.h"
#include "sysdata/ext_numbers.h"
#include "sysdata/image.h"

namespace e7700 {

// The position of a floating number in block 0x04 (kFloatingDestinations holds their codes).
enum class FloatingPosition : std::size_t {
    pager_1 = 0,
    pager_2 = 1,
    pager_3 = 2,
    pager_4 = 3,
    disa_1 = 4,  // OGM1 (DISA1)
    disa_2 = 5,  // OGM2 (DISA2)
    modem = 6,
};

// The image offset of a floating number's word.
constexpr std::size_t floating_number_offset(FloatingPosition position) {
    return kDataBlocks[static_cast<std::size_t>(find_block(kFloatingNumberBlock))].offset +
           2 * static_cast<std::size_t>(position);
}

// The floating number rule. The blanks are squeezed out of the cell's 4-character number (the
// cell is rewritten so); the number is accepted when it then has at least 2 digits, begins
// with the full leading digits of an extension block and has at most 2 digits more, equals no
// station's number (block 0x03) and no other floating number as it stands in the image (its
// own stored number may stay as it is).
bool floating_number_accepted(const SystemDataImage& image, FloatingPosition position,
                              std::span<char> cell);

// Why the rule refuses a number (the cell rewritten as floating_number_accepted does):
// too short or on no extension block, a station's number (`index` its port), or another
// floating number (`index` its position).
struct FloatingFault {
    enum class Kind { none, too_short, no_block, station_number, floating_number };
    Kind kind = Kind::none;
    std::size_t index = 0;
};
FloatingFault floating_number_fault(const SystemDataImage& image, FloatingPosition position,
                                    std::span<char> cell);

// The device of a floating number as its screen labels it: "Ex-Pager1", "OGM1", "MODEM".
std::string_view floating_device_name(std::size_t position);

}  // namespace e7700
