// SPDX-License-Identifier: MIT
#include "sysdata/time_of_day.h"

#include "sysdata/bit_fields.h"
#include "sysdata/detail/cell_writer.h"
#include "sysdata/text_routines.h"

namespace e7700 {

namespace {

struct Field {
    std::uint16_t mask;
    unsigned shift;
};
constexpr Field kEnabled{0x1, 15};
constexpr Field kPm{0x1, 14};
constexpr Field kHourTens{0x3, 12};
constexpr Field kHourUnits{0xF, 8};
constexpr Field kMinuteTens{0x7, 4};
constexpr Field kMinuteUnits{0xF, 0};

unsigned get(std::uint16_t word, Field f) {
    return get_bits(word, f.mask, f.shift);
}

std::uint16_t put(std::uint16_t word, Field f, unsigned value) {
    return set_bits(word, f.mask, f.shift, static_cast<std::uint16_t>(value & f.mask));
}

// The hours or minutes at position i, read as the C library reads a number (leading blanks,
// then digits): "09", " 9" and "9 " are all nine.
unsigned two_digit_value(std::string_view text, std::size_t i) {
    if (i >= text.size()) return 0;
    return static_cast<unsigned>(decimal_value(text.substr(i, 2)));
}

// A tens and a units field from the number at position i.
std::uint16_t put_number(std::uint16_t word, Field tens, Field units, std::string_view text,
                         std::size_t i) {
    const unsigned value = two_digit_value(text, i);
    return put(put(word, tens, value / 10), units, value % 10);
}

// The AM/PM digit at position i.
std::uint16_t put_pm(std::uint16_t word, std::string_view text, std::size_t i) {
    return put(word, kPm, i < text.size() && text[i] == '1' ? 1 : 0);
}

}  // namespace

void time_to_text(std::uint16_t word, bool hour_only, std::span<char> cell) {
    detail::CellWriter w(cell);
    w.put_digit(get(word, kEnabled));
    w.put('/');
    w.put_digit(get(word, kHourTens));
    w.put_digit(get(word, kHourUnits));
    if (!hour_only) {
        w.put(':');
        w.put_digit(get(word, kMinuteTens));
        w.put_digit(get(word, kMinuteUnits));
    }
    w.put('/');
    w.put_digit(get(word, kPm));
    w.terminate();
}

std::uint16_t text_to_time(std::string_view text, std::uint16_t word, bool hour_only) {
    const auto t = until_nul(text);
    const bool enabled = !t.empty() && t[0] == '1';
    word = set_bits(word, kEnabled.mask, kEnabled.shift, enabled ? 1 : 0);
    if (!enabled) return word;
    word = put_number(word, kHourTens, kHourUnits, t, 2);
    if (hour_only) return put_pm(word, t, 5);
    word = put_number(word, kMinuteTens, kMinuteUnits, t, 5);
    return put_pm(word, t, 8);
}

}  // namespace e7700
