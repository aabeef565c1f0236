// SPDX-License-Identifier: MIT
#include "screens/line_station/key_checks.h"

#include <algorithm>
#include <array>

#include "screens/number_checks.h"
#include "sysdata/codecs.h"

namespace e7700 {
namespace {

// Parses the text of a flexible key cell and judges it for the key screens. KeyCell splits the
// cell into kind, tone and text, and key_fault uses the kind as an index into kKeyRules to run
// that kind's rule. first_repeated_key compares the keys of a page with each other, while the
// record checks look at the word a key got when it was stored. key_store_fault joins the rule and
// the record check, so its callers store the page into a scratch image first and pass the word
// from there.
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

    // Cell "00 3 17" gives kind 0, tone '3' and text "17". A short cell keeps the defaults for the
    // parts it lacks; the size tests also keep substr from throwing on a start past the end. The
    // text is a view into the caller's cell, so the cell must outlive this object.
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

using KeyFault = std::optional<Fault>;

KeyFault tone_fault(const KeyCell& k) {
    if (digit_in(k.tone, 1, kTones)) return std::nullopt;
    return Fault{Reason::key_tone_range};
}

KeyFault s_co_fault(const SystemDataImage&, const KeyCell& k) {
    // The tone is judged before the line, so a cell wrong in both is refused for its tone.
    if (auto fault = tone_fault(k)) return fault;
    const std::string_view line = k.part(2);
    if (!is_blank(line) && in_range(line, 1, kCoLines)) return std::nullopt;
    return Fault{Reason::key_co_line_range};
}
KeyFault extension_fault(const SystemDataImage& image, const KeyCell& k) {
    const std::string_view number = k.part(kExtNumberWidth);
    if (is_blank(number)) return Fault{Reason::key_needs_extension};
    // The number is looked up in the image the caller passes, so the answer depends on the
    // extension numbers held there.
    if (find_port_by_ext_number(image, number)) return std::nullopt;
    return Fault{Reason::key_extension_unknown, {shown_text(number)}};
}
KeyFault one_touch_fault(const SystemDataImage&, const KeyCell& k) {
    if (secret_marks(k.text) % 2 == 0) return std::nullopt;
    return Fault{Reason::secret_marks_odd};
}
KeyFault g_co_fault(const SystemDataImage&, const KeyCell& k) {
    if (auto fault = tone_fault(k)) return fault;
    // The empty test must come first, because text[0] may not be read on an empty view.
    if (!k.text.empty() && digit_in(k.text[0], 1, kTrunkGroups)) return std::nullopt;
    return Fault{Reason::trunk_group_range};
}
KeyFault l_co_fault(const SystemDataImage&, const KeyCell& k) {
    return tone_fault(k);
}
KeyFault none(const SystemDataImage&, const KeyCell&) {
    return std::nullopt;
}

using KeyRule = KeyFault (*)(const SystemDataImage& image, const KeyCell& key);

// By kind, KeyType's order.
constexpr std::array<KeyRule, kKeyTypeCount> kKeyRules = {
    s_co_fault,       // S-CO
    extension_fault,  // DSS
    one_touch_fault,  // one-touch
    none,             // MSG WAIT
    none,             // FWD/DND
    none,             // SAVE
    none,             // ACCOUNT
    g_co_fault,       // G-CO
    l_co_fault,       // L-CO
    none,             // CONF
    extension_fault,  // VTR
};

// What a key may not share with another key of the page: its kind and its CO line or
// extension number; nothing for keys that may repeat.
struct Exclusive {
    int kind;
    long number;
    std::string shown;  // the CO line or the extension number as the reason names it

    // The shown text takes no part: two keys clash by kind and number, however the number was
    // typed.
    bool operator==(const Exclusive& other) const {
        return kind == other.kind && number == other.number;
    }
};

std::optional<Exclusive> exclusive_of(std::string_view cell, UniqueKeys unique) {
    const KeyCell k(cell);
    // CO lines are exclusive only where the caller asks for it: the DSS console page passes
    // UniqueKeys::dss, so its S-CO keys may repeat.
    if (k.kind == static_cast<int>(KeyType::s_co) && unique == UniqueKeys::s_co_and_dss) {
        const long line = decimal_value(k.part(2));
        return Exclusive{k.kind, line, std::to_string(line)};
    }
    if (k.kind == static_cast<int>(KeyType::dss))
        return Exclusive{k.kind, decimal_value(k.part(kExtNumberWidth)),
                         shown_text(k.part(kExtNumberWidth))};
    return std::nullopt;
}

}  // namespace

std::optional<Fault> key_fault(const SystemDataImage& image, std::string_view cell) {
    const KeyCell k(cell);
    // An empty cell shows a key of a kind the screens do not know, untouched: it stays.
    if (until_nul(cell).empty()) return std::nullopt;
    // Two digits can give a kind up to 99 and an unreadable kind is -1, so both ends are tested
    // before the kind becomes an index.
    if (k.kind < 0 || k.kind >= static_cast<int>(kKeyRules.size()))
        return Fault{Reason::key_kind_undefined};
    return kKeyRules[static_cast<std::size_t>(k.kind)](image, k);
}

int secret_marks(std::string_view number) {
    // Only the characters that fit a pool number count; a mark typed beyond that width is ignored.
    const std::string_view digits = until_nul(number).substr(0, kPoolNumberWidth);
    return static_cast<int>(
        std::count_if(digits.begin(), digits.end(), [](char c) { return c == 'S' || c == 's'; }));
}

// The order of fields decides which pair is reported: with equal keys at places 2 and 5 and
// another pair at 3 and 4, the result is 2 and 5. The first key's field is returned for the
// cursor, and the reason names the second by its label.
std::optional<RepeatedKey> first_repeated_key(TextCells& cells, std::span<const int> fields,
                                              UniqueKeys unique, KeyLabel label) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto mine = exclusive_of(cells.text(static_cast<std::size_t>(fields[i])), unique);
        if (!mine) continue;
        for (std::size_t j = i + 1; j < fields.size(); ++j) {
            // A key that may repeat yields nullopt, which never equals the value in mine, so it is
            // passed over.
            if (exclusive_of(cells.text(static_cast<std::size_t>(fields[j])), unique) != mine)
                continue;
            const Reason reason = mine->kind == static_cast<int>(KeyType::s_co)
                                      ? Reason::s_co_repeated
                                      : Reason::dss_repeated;
            return RepeatedKey{fields[i], fields[j], {reason, {mine->shown, label(fields[j])}}};
        }
    }
    return std::nullopt;
}

bool number_found_record(std::string_view number, std::uint16_t word) {
    // A blank number needs no record, so it passes whatever the word holds.
    return is_blank(until_nul(number).substr(0, kPoolNumberWidth)) || holds_pool_record(word);
}

bool key_found_record(std::string_view cell, std::uint16_t word) {
    const KeyCell k(cell);
    // Kinds other than one-touch pass without a look at the word.
    return k.kind != static_cast<int>(KeyType::one_touch) || number_found_record(k.text, word);
}

std::optional<Fault> key_store_fault(const SystemDataImage& image, std::string_view cell,
                                     std::uint16_t word) {
    // The key's own rule goes first, so a full pool is reported only for a key that is otherwise
    // valid.
    if (auto fault = key_fault(image, cell)) return fault;
    if (!key_found_record(cell, word)) return Fault{Reason::one_touch_pool_full};
    return std::nullopt;
}

}  // namespace e7700
