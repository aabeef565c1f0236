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

// The digit at position i stored into a field (masked to it).
std::uint16_t put(std::uint16_t word, Field f, std::string_view text, std::size_t i) {
    const unsigned value =
        i < text.size() ? static_cast<unsigned>(static_cast<unsigned char>(text[i]) - '0') : 0;
    return set_bits(word, f.mask, f.shift, static_cast<std::uint16_t>(value & f.mask));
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
    word = put(word, kHourTens, t, 2);
    word = put(word, kHourUnits, t, 3);
    if (hour_only) return put(word, kPm, t, 5);
    word = put(word, kMinuteTens, t, 5);
    word = put(word, kMinuteUnits, t, 6);
    return put(word, kPm, t, 8);
}

}  // namespace e7700
