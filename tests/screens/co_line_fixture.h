// SPDX-License-Identifier: MIT
// A small site for the CO Line Setting tests: leading digits 1, 2 and 9; the telephone of jack
// n (1-64) has number 100 + n - 1 (jack 1: 100), extra device ports have none, except that the
// telephone of jack 5 has none either; floating numbers: external pager 1 "91", MODEM "99".
// Lines are in no trunk group and their words are 0; DIL destinations disabled.
#pragma once

#include <string>

#include "forms/form_state.h"
#include "forms/tables/co_line_setting.h"
#include "forms/text_cells.h"
#include "screens/line_station/co_line_setting.h"
#include "support/console_fixture.h"
#include "sysdata/codecs.h"

namespace e7700::testing {

inline constexpr std::uint16_t kPortOfJack1 = 0x0100;  // port code of jack 1's telephone
inline constexpr std::uint16_t kPortOfJack2 = 0x0108;
inline constexpr std::uint16_t kPortOfJack5 = 0x0120;   // a telephone without a number
inline constexpr std::uint16_t kPortOfJack33 = 0x0900;  // the slave unit's first telephone
inline constexpr std::uint16_t kModem = 0x2240;

inline void set_leading(SystemDataImage& image, std::size_t entry, std::string_view digits) {
    const auto& b = SystemDataImage::block(kLeadingDigitBlock);
    text_to_counted_digits(digits, image.words(b.offset + 2 * entry, 1), kDialDigits);
}

inline SystemDataImage co_fixture_image(
    SystemConfiguration configuration = SystemConfiguration::both) {
    SystemDataImage image;
    image.set_system_configuration(configuration);
    set_leading(image, 0, "1");
    set_leading(image, 1, "2");
    set_leading(image, 2, "9");
    const auto ports = image.block_words(SystemDataImage::block(kExtNumberBlock));
    for (std::size_t p = 0; p < ports.size(); ++p) {
        const std::size_t jack = p / 2;  // 0-63
        const bool has_number = p % 2 == 0 && jack != 4;
        ports.set(p,
                  has_number ? text_to_ext_number(image, std::to_string(100 + jack)) : kNoNumber);
    }
    const auto floating = image.block_words(SystemDataImage::block(kFloatingNumberBlock));
    for (std::size_t i = 0; i < floating.size(); ++i) floating.set(i, kNoNumber);
    floating.set(0, text_to_ext_number(image, "91"));
    floating.set(6, text_to_ext_number(image, "99"));
    for (int id : {0x43, 0x44}) {
        const auto words = image.block_words(SystemDataImage::block(id));
        for (std::size_t i = 0; i < words.size(); ++i) words.set(i, kNoNumber);
    }
    return image;
}

// Words of the CO line blocks, line 0-23.
inline std::uint16_t line_word(const SystemDataImage& image, int line) {
    return image.record_words(SystemDataImage::block(0x23), static_cast<std::size_t>(line))[0];
}
inline void set_line_word(SystemDataImage& image, int line, std::uint16_t word) {
    image.record_words(SystemDataImage::block(0x23), static_cast<std::size_t>(line)).set(0, word);
}
inline std::uint16_t dil(const SystemDataImage& image, int block_id, int line) {
    return image.record_words(SystemDataImage::block(block_id), static_cast<std::size_t>(line))[0];
}
inline void set_dil(SystemDataImage& image, int block_id, int line, std::uint16_t word) {
    image.record_words(SystemDataImage::block(block_id), static_cast<std::size_t>(line))
        .set(0, word);
}
inline bool connected(const SystemDataImage& image, int line) {
    return get_bits(image.block_words(SystemDataImage::block(0x20))[line / 16], 1, line % 16);
}
inline void set_connected(SystemDataImage& image, int line, bool on) {
    const auto w = image.block_words(SystemDataImage::block(0x20));
    w.set(line / 16, set_bits(w[line / 16], 1, line % 16, on));
}
// Trunk group g (1-8) mask bit of the line.
inline bool in_group(const SystemDataImage& image, int group, int line) {
    const auto rec = image.record_words(SystemDataImage::block(0x18), group - 1);
    return get_bits(rec[line / 16], 1, line % 16);
}
inline void set_in_group(SystemDataImage& image, int group, int line, bool on) {
    const auto rec = image.record_words(SystemDataImage::block(0x18), group - 1);
    rec.set(line / 16, set_bits(rec[line / 16], 1, line % 16, on));
}
inline int groups_of(const SystemDataImage& image, int line) {
    int n = 0;
    for (int g = 1; g <= 8; ++g) n += in_group(image, g, line);
    return n;
}

// The CO Line Setting screen on the console fixture, in BATCH mode unless told otherwise.
class CoLineScreenTest : public ConsoleTest {
  protected:
    ScreenResult run(LinkState mode = LinkState::off_line) {
        ScreenContext context{console, forms, image, batch_link, mode};
        return co_line_setting(context);
    }
    // A field's option text as shown, by row (0-11) and column.
    std::string shown(int row, CoLineColumn column, int length) const {
        const FieldDef& f =
            co_line_screen.fields[static_cast<std::size_t>(co_line_field(row, column))];
        const int at = f.type == FieldType::plain_entry ? f.entry_column : f.option_column;
        return text_at(screen, at, co_line_layout::first_row + row, length);
    }

    FormState forms;
    SystemDataImage image = co_fixture_image();
    ComPorts no_ports;
    Link batch_link{console, no_ports};
};

}  // namespace e7700::testing
