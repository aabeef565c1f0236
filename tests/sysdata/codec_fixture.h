// SPDX-License-Identifier: MIT
// An image with a small numbering plan for the codec tests.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "sysdata/ext_numbers.h"
#include "sysdata/image.h"

namespace e7700::test {

// Counted leading-digit entry of up to 3 dial digits, built by hand (codes: '1'-'9' 1-9, '0'
// 10, '*' 11, '#' 12).
constexpr std::uint16_t leading_entry(std::string_view digits) {
    unsigned word = static_cast<unsigned>(digits.size()) << 12;
    unsigned shift = 8;
    for (char c : digits) {
        const unsigned code = c == '0' ? 10 : c == '*' ? 11 : c == '#' ? 12 : unsigned(c - '0');
        word |= code << shift;
        shift -= 4;
    }
    return static_cast<std::uint16_t>(word);
}

struct NumberingImage {
    std::unique_ptr<SystemDataImage> image = std::make_unique<SystemDataImage>();

    NumberingImage() {
        set_leading(0, "2");
        set_leading(3, "1");
        set_leading(7, "10");
        set_leading(9, "#");
        set_leading(12, "345");
        // Every port starts without a number.
        for (std::size_t p = 0; p < kPortCount; ++p) set_port(p, kNoNumber);
        for (std::size_t i = 0; i < 7; ++i) set_floating(i, kNoNumber);
    }
    void set_leading(std::size_t index, std::string_view digits) {
        image->set_word(0x0082 + 2 * index, leading_entry(digits));
    }
    void set_port(std::size_t port_index, std::uint16_t word) {
        image->set_word(0x90EE + 2 * port_index, word);
    }
    void set_floating(std::size_t position, std::uint16_t word) {
        image->set_word(0x9010 + 2 * position, word);
    }
    SystemDataImage& operator*() { return *image; }
};

}  // namespace e7700::test
