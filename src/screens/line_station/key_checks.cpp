// SPDX-License-Identifier: MIT
#include "screens/line_station/key_checks.h"

#include <algorithm>
#include <array>

#include "sysdata/codecs.h"

namespace e7700 {
namespace {

constexpr std::size_t kToneChar = 3;
constexpr std::size_t kTextChar = 5;
constexpr int kCoLines = 24;
constexpr int kTones = 8;
constexpr int kTrunkGroups = 8;

// A key cell's parts.
struct KeyCell {
    int kind = -1;  // -1: the cell names no kind
    char tone = ' ';
    std::string_view text;  // from position 5

    explicit KeyCell(std::string_view cell) {
        cell = until_nul(cell);
        if (cell.size() >= 2 && is_digit(cell[0]) && is_digit(cell[1]))
            kind = (cell[0] - '0') * 10 + (cell[1] - '0');
        if (cell.size() > kToneChar) tone = cell[kToneChar];
        if (cell.size() > kTextChar) text = cell.substr(kTextChar);
    }
    std::string_view part(std::size_t width) const { return text.substr(0, width); }

    static bool is_digit(char c) { return c >= '0' && c <= '9'; }
};

bool digit_in(char c, int low, int high) {
    return KeyCell::is_digit(c) && c - '0' >= low && c - '0' <= high;
}

bool tone_given(const KeyCell& k) {
    return digit_in(k.tone, 1, kTones);
}

bool s_co_passes(const SystemDataImage&, const KeyCell& k) {
    const std::string_view line = k.part(2);
    return tone_given(k) && !is_blank(line) && in_range(line, 1, kCoLines);
}
bool extension_passes(const SystemDataImage& image, const KeyCell& k) {
    const std::string_view number = k.part(kExtNumberWidth);
    return !is_blank(number) && find_port_by_ext_number(image, number).has_value();
}
bool one_touch_passes(const SystemDataImage&, const KeyCell& k) {
    return secret_marks(k.text) % 2 == 0;
}
bool g_co_passes(const SystemDataImage&, const KeyCell& k) {
    return tone_given(k) && !k.text.empty() && digit_in(k.text[0], 1, kTrunkGroups);
}
bool l_co_passes(const SystemDataImage&, const KeyCell& k) {
    return tone_given(k);
}
bool always(const SystemDataImage&, const KeyCell&) {
    return true;
}

using KeyRule = bool (*)(const SystemDataImage& image, const KeyCell& key);

// By kind, KeyType's order.
constexpr std::array<KeyRule, kKeyTypeCount> kKeyRules = {
    s_co_passes,       // S-CO
    extension_passes,  // DSS
    one_touch_passes,  // one-touch
    always,            // MSG WAIT
    always,            // FWD/DND
    always,            // SAVE
    always,            // ACCOUNT
    g_co_passes,       // G-CO
    l_co_passes,       // L-CO
    always,            // CONF
    extension_passes,  // VTR
};

// What a key may not share with another key of the page: its kind and its CO line or
// extension number; nothing for keys that may repeat.
struct Exclusive {
    int kind;
    long number;
    bool operator==(const Exclusive&) const = default;
};

std::optional<Exclusive> exclusive_of(std::string_view cell, UniqueKeys unique) {
    const KeyCell k(cell);
    if (k.kind == static_cast<int>(KeyType::s_co) && unique == UniqueKeys::s_co_and_dss)
        return Exclusive{k.kind, decimal_value(k.part(2))};
    if (k.kind == static_cast<int>(KeyType::dss))
        return Exclusive{k.kind, decimal_value(k.part(kExtNumberWidth))};
    return std::nullopt;
}

}  // namespace

bool key_passes(const SystemDataImage& image, std::string_view cell) {
    const KeyCell k(cell);
    if (k.kind < 0 || k.kind >= static_cast<int>(kKeyRules.size())) return false;
    return kKeyRules[static_cast<std::size_t>(k.kind)](image, k);
}

int secret_marks(std::string_view number) {
    const std::string_view digits = until_nul(number).substr(0, kPoolNumberWidth);
    return static_cast<int>(
        std::count_if(digits.begin(), digits.end(), [](char c) { return c == 'S' || c == 's'; }));
}

std::optional<int> first_repeated_key(TextCells& cells, std::span<const int> fields,
                                      UniqueKeys unique) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto mine = exclusive_of(cells.text(static_cast<std::size_t>(fields[i])), unique);
        if (!mine) continue;
        for (std::size_t j = i + 1; j < fields.size(); ++j)
            if (exclusive_of(cells.text(static_cast<std::size_t>(fields[j])), unique) == mine)
                return fields[i];
    }
    return std::nullopt;
}

bool number_found_record(std::string_view number, std::uint16_t word) {
    return is_blank(until_nul(number).substr(0, kPoolNumberWidth)) || holds_pool_record(word);
}

bool key_found_record(std::string_view cell, std::uint16_t word) {
    const KeyCell k(cell);
    return k.kind != static_cast<int>(KeyType::one_touch) || number_found_record(k.text, word);
}

bool key_may_be_stored(const SystemDataImage& image, std::string_view cell, std::uint16_t word) {
    return key_passes(image, cell) && key_found_record(cell, word);
}

}  // namespace e7700
