// SPDX-License-Identifier: MIT
#include "sysdata/destinations.h"

#include <algorithm>
#include <array>

#include "sysdata/detail/cell_writer.h"
#include "sysdata/ext_numbers.h"
#include "sysdata/text_routines.h"

namespace e7700 {

namespace {

// The text after the "x/" prefix.
std::string_view after_prefix(std::string_view text) {
    const auto t = until_nul(text);
    return t.size() > 2 ? t.substr(2) : std::string_view{};
}

// Only the first character decides, so "0/105" counts as disabled whatever number follows.
bool starts_with_zero(std::string_view text) {
    const auto t = until_nul(text);
    return !t.empty() && t[0] == '0';
}

// The bits a port code or a jack word may set besides bit 8: the unit, the jack, the port.
constexpr std::uint16_t kPortCodeBits = 0x08F9;
constexpr std::uint16_t kJackWordBits = 0x08F8;
constexpr std::uint16_t kPortCodeMark = 0x0100;

// Every bit outside free_bits must be clear except bit 8, which must be set. 0x0909 (unit 1, jack
// 1, port 1) passes with kPortCodeBits but not with kJackWordBits, because its port bit is then
// left over.
bool of_form(std::uint16_t word, std::uint16_t free_bits) {
    return (word & ~free_bits) == kPortCodeMark;
}

void leave_empty(std::span<char> cell) {
    if (!cell.empty()) cell[0] = '\0';
}

}  // namespace

void destination_to_text(const SystemDataImage& image, std::uint16_t word, std::span<char> cell) {
    detail::CellWriter w(cell);
    if (word == kNoNumber) {
        w.put("0/    ");
        w.terminate();
        return;
    }
    // Floating codes are tried before the port form. The place of a code in kFloatingDestinations
    // is also the index of its number in the floating number block, so the two must keep the same
    // order.
    const auto floating =
        std::find(kFloatingDestinations.begin(), kFloatingDestinations.end(), word);
    std::uint16_t number;
    if (floating != kFloatingDestinations.end()) {
        const auto position = static_cast<std::size_t>(floating - kFloatingDestinations.begin());
        number = image.block_words(SystemDataImage::block(kFloatingNumberBlock))[position];
    } else if (of_form(word, kPortCodeBits)) {
        number =
            image.block_words(SystemDataImage::block(kExtNumberBlock))[port_index_of_code(word)];
    } else {
        leave_empty(cell);
        return;
    }
    std::array<char, kExtNumberWidth> text;
    ext_number_to_text(image, number, text);
    w.put("1/");
    w.put(std::string_view(text.data(), text.size()));
    w.terminate();
}

std::uint16_t text_to_destination(const SystemDataImage& image, std::string_view text) {
    if (starts_with_zero(text)) return kNoNumber;
    const auto number = after_prefix(text);
    // A port without a number is shown as four blanks, so without this test a blank text would
    // match the first such port and store its code.
    if (is_blank(number.substr(0, std::min(number.size(), kExtNumberWidth)))) return kNoNumber;
    // When a port and a floating number show the same digits, the port wins.
    if (const auto port = find_port_by_ext_number(image, number)) return port_code(*port);
    if (const auto floating = find_floating_number(image, number)) return floating->code;
    return kNoNumber;
}

void jack_to_text(std::uint16_t word, std::span<char> cell) {
    // 0xFFFF has bits outside the jack form, so it has to be let through separately.
    if (word != kNoNumber && !of_form(word, kJackWordBits)) {
        leave_empty(cell);
        return;
    }
    detail::CellWriter w(cell);
    if (word == kNoNumber) {
        w.put("0/  ");
    } else {
        w.put("1/");
        // The unit bit adds 32 and the jack bits count from 0: 0x0918 has unit 1 and jack bits 3,
        // which gives 32 + 3 + 1 = 36.
        w.put_two_digits(((word >> 11) & 1u) * 32 + ((word >> 3) & 31u) + 1);
    }
    w.terminate();
}

std::uint16_t text_to_jack(std::string_view text) {
    if (starts_with_zero(text)) return kNoNumber;
    const long n = decimal_value(after_prefix(text));
    if (n < 1 || n > static_cast<long>(kJackCount)) return kNoNumber;
    const unsigned j = static_cast<unsigned>(n - 1);
    // The reverse of jack_to_text: jack 36 gives j = 35, so unit 1 and jack bits 3, stored as
    // 0x0918.
    return static_cast<std::uint16_t>(0x0100 | (j / 32) << 11 | (j % 32) << 3);
}

}  // namespace e7700
