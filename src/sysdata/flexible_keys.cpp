// SPDX-License-Identifier: MIT
#include "sysdata/flexible_keys.h"

#include <array>

#include "sysdata/bit_fields.h"
#include "sysdata/detail/cell_writer.h"
#include "sysdata/ext_numbers.h"
#include "sysdata/text_routines.h"

namespace e7700 {

namespace {

// Tones 1 to 8 are stored as 0 to 7. The mask is the field's width before shifting, so the field
// itself is bits 6-8.
constexpr std::uint16_t kToneMask = 0x7;
constexpr unsigned kToneShift = 6;
constexpr std::size_t kToneChar = 3;       // the character between the two slashes
// In "00/3/12" the type stands at 0-1, the tone at 3 and the parameter from 5. key_to_text and
// text_to_key must agree on these places.
constexpr std::size_t kParameterChar = 5;  // where the CO line, group or number starts
constexpr std::size_t kKeyNumberWidth = 16;

// Block 0x03 holds one word per port index. Callers mask the index to 7 bits, which keeps it
// within 0-127.
std::uint16_t ext_number_of_port(const SystemDataImage& image, std::size_t port_index) {
    return image.block_words(SystemDataImage::block(kExtNumberBlock))[port_index];
}

// Value of the character at position i ('0' gives 0), 0 when the text is shorter.
unsigned char_value(std::string_view text, std::size_t i) {
    // A character below '0' wraps to a large unsigned value, so a caller has to mask the result to
    // its field.
    return i < text.size() ? static_cast<unsigned>(static_cast<unsigned char>(text[i]) - '0') : 0;
}

// substr throws when the start lies beyond the end, so a cell cut short before position i gives an
// empty view instead.
std::string_view from(std::string_view text, std::size_t i) {
    return i < text.size() ? text.substr(i) : std::string_view{};
}

// '3' is stored as 2. A missing character counts as 0, and 0 - 1 masked to three bits is 7, which
// key_to_text shows as tone 8.
std::uint16_t with_tone(std::uint16_t word, std::string_view text) {
    return set_bits(word, kToneMask, kToneShift, (char_value(text, kToneChar) - 1) & kToneMask);
}

}  // namespace

// Word 0x0082 has type 0, 2 in bits 6-8 and 2 in bits 0-5, so it shows as "00/3/03" and then
// blanks.
void key_to_text(const SystemDataImage& image, std::uint16_t word, int unit, std::span<char> cell) {
    const unsigned type = word >> 12;
    // This must come before the cast to KeyType and before any padding. Only the first character
    // is written, and the guard allows a cell of no length.
    if (type >= kKeyTypeCount) {
        if (!cell.empty()) cell[0] = '\0';
        return;
    }
    detail::CellWriter w(cell);
    w.put_two_digits(type);
    w.put('/');
    const unsigned tone = get_bits(word, kToneMask, kToneShift) + 1;
    switch (static_cast<KeyType>(type)) {
        case KeyType::s_co:
            w.put_digit(tone);
            w.put('/');
            w.put_two_digits(get_bits(word, 0x3F, 0) + 1u);
            break;
        case KeyType::g_co:
            w.put_digit(tone);
            w.put('/');
            w.put_digit(get_bits(word, 0x7, 0) + 1u);
            break;
        case KeyType::l_co:
            w.put_digit(tone);
            w.put('/');
            break;
        case KeyType::dss:
        case KeyType::vtr: {
            // ext_number_to_text writes no terminator, so the number is passed on with its
            // explicit length.
            std::array<char, kExtNumberWidth> number;
            ext_number_to_text(image, ext_number_of_port(image, word & 0x7F), number);
            w.put(" /");
            w.put(std::string_view(number.data(), number.size()));
            // The number takes 4 characters, and the blanks after it fill the parameter field up
            // to column 5 + 16 = 21.
            w.pad_to(kParameterChar + kKeyNumberWidth);
            break;
        }
        case KeyType::one_touch: {
            std::array<char, kPoolNumberWidth + 1> number;
            pool_number_to_text(image, word, unit, number);
            w.put(" /");
            w.put(std::string_view(number.data(), kPoolNumberWidth));
            break;
        }
        default:
            w.put(" /");
            break;
    }
    w.pad_cell_and_terminate();
}

PoolStore text_to_key(SystemDataImage& image, std::string_view text, std::uint16_t& word,
                      int unit) {
    const auto t = until_nul(text);
    // Tested before anything is released or changed. key_to_text leaves the cell empty for a type
    // above 10, so storing such a cell back must not touch the key.
    const bool typed = t.size() >= 2 && t[0] >= '0' && t[0] <= '9' && t[1] >= '0' && t[1] <= '9';
    if (!typed) return PoolStore::stored;
    // Runs while the word still holds its old type and record number, because the lines below
    // overwrite both. A one-touch key that stays one-touch also gives up its record here and gets
    // one again from store_pool_number.
    release_pool_number(image, word, unit);
    const long type = decimal_value(t.substr(0, std::min<std::size_t>(t.size(), 2)));
    // Two digits can give 11 to 99. Those end here, after the release but before the type bits are
    // written.
    if (type < 0 || type >= static_cast<long>(kKeyTypeCount)) return PoolStore::stored;
    // Only bits 12-15 change, so types without a parameter keep the lower bits as the release left
    // them.
    word = set_bits(word, 0xF, 12, static_cast<std::uint16_t>(type));
    const auto parameter = from(t, kParameterChar);
    switch (static_cast<KeyType>(type)) {
        case KeyType::s_co:
            word = with_tone(word, t);
            word = set_bits(word, 0x3F, 0,
                            static_cast<std::uint16_t>((decimal_value(parameter) - 1) & 0x3F));
            break;
        case KeyType::g_co:
            word = with_tone(word, t);
            word = set_bits(word, 0x7, 0,
                            static_cast<std::uint16_t>((decimal_value(parameter) - 1) & 0x7));
            break;
        case KeyType::l_co:
            word = with_tone(word, t);
            break;
        case KeyType::dss:
        case KeyType::vtr: {
            const auto number = parameter.substr(0, std::min(parameter.size(), kExtNumberWidth));
            // A port without a number (0xFFFF) shows four blanks, so a blank text would match the
            // first such port. The blank test turns it into kKeyNoPort instead.
            const auto port =
                is_blank(number) ? std::nullopt : find_port_by_ext_number(image, number);
            word = set_bits(word, 0x7F, 0, port ? static_cast<std::uint16_t>(*port) : kKeyNoPort);
            break;
        }
        case KeyType::one_touch:
            // Returns directly because this is the one branch whose result can be pool_full. The
            // word already carries type 2 at this point.
            return store_pool_number(image, parameter, word, unit);
        default:
            break;
    }
    return PoolStore::stored;
}

}  // namespace e7700
