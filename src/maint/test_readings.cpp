// SPDX-License-Identifier: MIT
#include "maint/test_readings.h"

namespace e7700 {
namespace {

// Accepts both letter cases; -1 marks the end of a number.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// In "OK 0A,03", position 3 gives 10 and position 6 gives 3. Beyond eight digits the first ones
// are shifted out.
std::uint32_t hex_value(std::string_view reply, std::size_t position) {
    std::uint32_t v = 0;
    for (std::size_t i = position; i < reply.size(); ++i) {
        const int d = hex_digit(reply[i]);
        if (d < 0) break;
        v = (v << 4) | static_cast<std::uint32_t>(d);
    }
    return v;
}

}  // namespace

std::uint8_t hex_byte(std::string_view reply, std::size_t position) {
    return static_cast<std::uint8_t>(hex_value(reply, position));
}

std::uint16_t hex_word(std::string_view reply, std::size_t position) {
    return static_cast<std::uint16_t>(hex_value(reply, position));
}

std::uint32_t hex_long(std::string_view reply, std::size_t position) {
    return hex_value(reply, position);
}

// Lets callers test a character without checking the reply's length first.
char reply_char(std::string_view reply, std::size_t position) {
    return position < reply.size() ? reply[position] : '\0';
}

}  // namespace e7700
