// SPDX-License-Identifier: MIT
// The result marks of the card tests, two characters each in the normal attribute: "OK" for a
// clear bit, "NG" for a set one, "--" for a circuit that is not tested. Rows count downwards.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/screen.h"
#include "maint/detail/test_session.h"

namespace e7700 {

namespace mark {
inline constexpr std::string_view ok = "OK";
inline constexpr std::string_view ng = "NG";
inline constexpr std::string_view untested = "--";
}  // namespace mark

// Bits 0 .. n - 1 of the value at (column, row), (column, row + 1), ...
void paint_bits(Screen& screen, std::uint32_t value, int column, int row, int n);
// Bit k of the value at (column, row).
void paint_bit(Screen& screen, std::uint32_t value, int column, int row, int k);
// Eight marks down from (column, row), mark i failing when bit 2i or 2i + 1 is set.
void paint_pairs(Screen& screen, std::uint32_t value, int column, int row);
void paint_dashes(Screen& screen, int column, int row, int n);

// The row of a card's port (0-7) in the result grids.
inline constexpr int port_row(int port) {
    return port + 10;
}
// "--" over the result of the tool's own call in this column, when `slot` carries it.
void mark_own_circuit(TestSession& session, int slot, int column);

}  // namespace e7700
