// SPDX-License-Identifier: MIT
// Music & Paging: the music sources, the pager tone, the pagers' numbers and BGM switches, and
// the check of the pagers' numbers.
#include "screens/system/music_paging.h"

#include <array>
#include <string_view>

#include "forms/tables/music_paging.h"
#include "screens/number_checks.h"
#include "screens/setting_rows.h"
#include "sysdata/codecs.h"

namespace e7700 {
namespace {

namespace layout = music_paging_layout;

constexpr std::size_t kOptionWord = 0x2ABA;  // block 0x15: bit 2 the pager tone
constexpr std::size_t kMusicWord = 0x2ABC;   // block 0x15: the sources, the pagers' BGM bits
constexpr unsigned kPagerToneBit = 2;
constexpr unsigned kHoldMusicShift = 13, kBgmShift = 10;  // 3 bits each
constexpr unsigned kFirstPagerBgmBit = 7;                 // pager n: bit 8 - n

// A music source of three bits: "-" for none, else its digit. Bits of no source (5-7) show
// blank, and a blank there stores nothing.
template <unsigned Shift>
void source_to_cell(const TextValue& v, const TextCodec&, std::span<char> cell) {
    const char text[] = {music_source_symbol(get_bits(v.words[0], 0x7, Shift)), '\0'};
    set_cell_text(cell, text);
}
template <unsigned Shift>
void source_from_cell(const TextStore& v, const TextCodec&, std::string_view text) {
    if (is_blank(text) && get_bits(v.words[0], 0x7, Shift) > kLastMusicSource) return;
    const auto source = static_cast<std::uint16_t>(music_source_of(text.empty() ? ' ' : text[0]));
    v.words.set(0, set_bits(v.words[0], 0x7, Shift, source));
}
template <unsigned Shift>
constexpr TextCodec kMusicSource{1, source_to_cell<Shift>, source_from_cell<Shift>};

constexpr std::array kHoldMusic = {
    bind::text(0, at_offset(kMusicWord), kMusicSource<kHoldMusicShift>)};
constexpr std::array kBgm = {bind::text(0, at_offset(kMusicWord), kMusicSource<kBgmShift>)};
constexpr std::array kPagerTone = {bind::option(0, at_offset(kOptionWord), 0x1, kPagerToneBit)};

// Pager p (0-3): its floating number and its BGM bit.
constexpr auto pager_columns(int p) {
    return std::array{
        bind::text(static_cast<int>(PagerColumn::number),
                   at_offset(floating_number_offset(static_cast<FloatingPosition>(p))),
                   text_codec::ext_number),
        bind::option(static_cast<int>(PagerColumn::bgm), at_offset(kMusicWord), 0x1,
                     kFirstPagerBgmBit - static_cast<unsigned>(p)),
    };
}
constexpr std::array kPagers = {pager_columns(0), pager_columns(1), pager_columns(2),
                                pager_columns(3)};

constexpr std::array<SettingRow, layout::lines> kRows = {{
    {0, 0, kHoldMusic},
    {1, 0, kBgm},
    {2, 0, kPagerTone},
    {3, 0, kPagers[0]},
    {4, 0, kPagers[1]},
    {5, 0, kPagers[2]},
    {6, 0, kPagers[3]},
}};

void fill_page(const SystemDataImage& image, TextCells& cells, PageRef page) {
    fill_setting_rows(kRows, image, cells, music_paging_shape, page);
}

void store_page(SystemDataImage& image, TextCells& cells, PageRef page) {
    store_setting_rows(kRows, image, cells, music_paging_shape, page);
}

std::size_t number_field(int pager) {
    return static_cast<std::size_t>(pager_field(pager, PagerColumn::number));
}

// The pagers' numbers differ from each other (as numbers; the earlier pager is at fault), then
// each follows the floating number rule.
CheckResult check_page(const SystemDataImage& image, TextCells& cells, PageRef /*page*/) {
    for (int p = 0; p < layout::pagers; ++p)
        for (int q = p + 1; q < layout::pagers; ++q)
            if (digits_value(cells.text(number_field(p))) ==
                digits_value(cells.text(number_field(q))))
                return refuse(static_cast<int>(number_field(p)), Reason::same_number_as,
                              floating_device_name(static_cast<std::size_t>(q)));
    for (int p = 0; p < layout::pagers; ++p)
        if (const auto fault = floating_number_refusal(image, static_cast<FloatingPosition>(p),
                                                       cells[number_field(p)]))
            return refuse(static_cast<int>(number_field(p)), *fault);
    return std::nullopt;
}

// The settings by their labels; each pager by its label and the two columns' headings.
constexpr auto kFieldNames = [] {
    std::array<FieldName, music_paging_shape.field_count()> names{};
    names[static_cast<std::size_t>(music_field(MusicField::hold_music))] =
        name::setting("Hold Music No.");
    names[static_cast<std::size_t>(music_field(MusicField::bgm))] = name::setting("BGM No.");
    names[static_cast<std::size_t>(music_field(MusicField::pager_tone))] =
        name::setting("Pager Tone");
    for (int p = 0; p < layout::pagers; ++p) {
        const NamePart pager = name::numbered("Ex-Pager", p + 1, NameNumber::joined);
        names[static_cast<std::size_t>(pager_field(p, PagerColumn::number))] =
            name::of(pager, name::label("EXT No."));
        names[static_cast<std::size_t>(pager_field(p, PagerColumn::bgm))] =
            name::of(pager, name::label("BGM"));
    }
    return names;
}();

}  // namespace

constexpr BlockId kLoadList[] = {0x03, 0x04, 0x08, 0x15};
constexpr BlockId kSaveList[] = {0x04, 0x15};

constexpr ScreenModule music_paging_module = screen_module({
    .screen = music_paging_screen,
    .shape = music_paging_shape,
    .blocks = {.load = kLoadList, .save = kSaveList},
    .fill_page = fill_page,
    .store_page = store_page,
    .check_page = check_page,
    .save_style = SaveStyle::immediate,
    .field_names = kFieldNames,
});

}  // namespace e7700
