// SPDX-License-Identifier: MIT
// Destination words (DIL 1:1 and intercept destinations) and jack words (DSS console,
// operator and manager jacks), with their text cells.
//
// Destination: 0xFFFF disabled; a port code 0x0100 | unit << 11 | jack << 3 | port; or one of
// the seven floating destination codes. Cell (6 characters): "0/    " or "1/" and the
// extension number. Jack: 0xFFFF none, else 0x0100 | unit << 11 | jack << 3. Cell
// (4 characters): "0/  " or "1/" and the jack number 01-64.
// The decoders write the cell's characters and a terminator when the span has room for it; a
// word of none of these forms names nothing a cell can show, and its cell is left empty (the
// field shows blank and its word is stored as it was).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "sysdata/image.h"

namespace e7700 {

inline constexpr std::size_t kDestinationWidth = 6;
inline constexpr std::size_t kJackWidth = 4;
inline constexpr std::size_t kJackCount = 64;  // 1-32 master, 33-64 slave

void destination_to_text(const SystemDataImage& image, std::uint16_t word, std::span<char> cell);
// "0..." stores 0xFFFF; otherwise the number after "1/": a port's code, else a floating
// number's code, else (also for a blank number) 0xFFFF.
std::uint16_t text_to_destination(const SystemDataImage& image, std::string_view text);

void jack_to_text(std::uint16_t word, std::span<char> cell);
// "0...", jack 0 and any number outside 1-64 store 0xFFFF.
std::uint16_t text_to_jack(std::string_view text);

}  // namespace e7700
