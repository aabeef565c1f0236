// SPDX-License-Identifier: MIT
// Per programming screen: the blocks read from the PBX before the screen is shown in
// INTERACTIVE mode (load list) and the blocks written back on save (save list).
// Each list is a sequence of block ids ending with 0. Load lists add the reference blocks
// the screen needs only to show and check extension numbers (0x03, 0x04, 0x06, 0x08).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace e7700 {

using BlockId = std::uint16_t;

// The value of an enumerator is its row in kScreenBlockLists. A new screen must be put at the same
// place in both, and kProgrammingScreenCount raised.
enum class ProgrammingScreen {
    co_line_setting,
    co_line_groups,
    station_setting_1,
    station_setting_2,
    station_setting_3,
    flexible_keys_1,
    flexible_keys_2,
    dss,
    day_night,
    class_of_service,
    speed_dial,
    absent_message,
    flexible_numbering,
    account_code_special_carrier,
    timer,
    voice_mail,
    miscellaneous,
    trs_deny,
    trs_exception,
    ars_mode_time_modify,
    ars_routing_plan,
    ars_leading_digit,
    music_paging,
    administration_smdr_modem,
    disa,
    additional_function,
    caller_id,
};

// Sizes the table. Too small a count does not compile, but too large a one leaves trailing rows
// with empty lists and the first screen's enumerator.
inline constexpr std::size_t kProgrammingScreenCount = 27;

// The spans view the static arrays below and still include the closing 0, so pass them through
// block_ids before using them as ids. In the table below, each save list holds only ids that its
// load list also has, so a screen never writes back a block it has not read.
struct ScreenBlockLists {
    ProgrammingScreen screen;
    std::span<const BlockId> load;  // zero-terminated
    std::span<const BlockId> save;  // zero-terminated
};

namespace detail::block_lists {
// 0x03, 0x04 and 0x08 go together here because a number's word can be shown only through the
// leading-digit table in 0x08, and numbers are held in both 0x03 and 0x04.
inline constexpr BlockId co_line_load[] = {0x03, 0x04, 0x08, 0x18, 0x20, 0x23, 0x43, 0x44, 0};
// The number blocks are left out, as this screen only refers to them.
inline constexpr BlockId co_line_save[] = {0x18, 0x20, 0x23, 0x43, 0x44, 0};
inline constexpr BlockId trg_load[] = {0x03, 0x04, 0x08, 0x19, 0x1A, 0x1B, 0};
inline constexpr BlockId trg_save[] = {0x19, 0x1A, 0x1B, 0};
inline constexpr BlockId station1_load[] = {0x03, 0x04, 0x05, 0x08, 0x16, 0x1C, 0x21, 0x22, 0};
// Unlike the other screens that load 0x03, this one writes it back. 0x04 and 0x08 stay load-only:
// a clash check on a port's number needs them.
inline constexpr BlockId station1_save[] = {0x03, 0x05, 0x16, 0x1C, 0x21, 0x22, 0};
// One array serves as both load and save list where a screen has no reference-only blocks.
inline constexpr BlockId station2[] = {0x45, 0x46, 0x47, 0x50, 0xC3, 0};
inline constexpr BlockId station3[] = {0x51, 0x52, 0};
inline constexpr BlockId keys1_load[] = {0x03, 0x04, 0x06, 0x08, 0x4C, 0xC3, 0};
// 0xC3 is also saved by station_setting_2, flexible_keys_2 and dss, so each of them loads it as
// well.
inline constexpr BlockId keys1_save[] = {0x4C, 0xC3, 0};
// Flexible Keys 2 shows and stores its PF keys of kind VTR by their extension numbers.
inline constexpr BlockId keys2_load[] = {0x03, 0x08, 0x4D, 0xA7, 0xC3, 0};
inline constexpr BlockId keys2_save[] = {0x4D, 0xA7, 0xC3, 0};
inline constexpr BlockId dss_load[] = {0x03, 0x04, 0x06, 0x08, 0x49, 0x4E, 0x4F, 0xC3, 0};
inline constexpr BlockId dss_save[] = {0x49, 0x4E, 0x4F, 0xC3, 0};
// 0x15 is shared: miscellaneous, ars_mode_time_modify, music_paging, administration_smdr_modem and
// disa also load and save it.
inline constexpr BlockId day_night[] = {0x09, 0x15, 0};
inline constexpr BlockId class_of_service[] = {0x1E, 0};
inline constexpr BlockId speed_dial[] = {0x01, 0x02, 0};
inline constexpr BlockId absent_message[] = {0x07, 0};
// The words in 0x03 and 0x04 hold an index into the leading-digit table, so editing an entry
// changes how existing numbers read. Both blocks are loaded for that reason but not saved.
inline constexpr BlockId flex_numbering_load[] = {0x03, 0x04, 0x08, 0};
inline constexpr BlockId flex_numbering_save[] = {0x08, 0};
inline constexpr BlockId account_code[] = {0x0C, 0x0F, 0};
// Block 0x13 is also loaded and saved by disa.
inline constexpr BlockId timer[] = {0x13, 0};
inline constexpr BlockId voice_mail[] = {0x27, 0x28, 0};
// Miscellaneous checks the Manager's jack against the DSS consoles' jacks (block 0x49).
inline constexpr BlockId miscellaneous_load[] = {0x06, 0x09, 0x0A, 0x14, 0x15, 0x1D, 0x40, 0x49, 0};
// The load list without 0x49, which is there for the comparison only.
inline constexpr BlockId miscellaneous_save[] = {0x06, 0x09, 0x0A, 0x14, 0x15, 0x1D, 0x40, 0};
inline constexpr BlockId trs_deny[] = {0x0D, 0};
inline constexpr BlockId trs_exception[] = {0x0E, 0};
// 0x09 and 0x15 are the same two blocks that day_night edits; 0x12 is this screen's own.
inline constexpr BlockId ars_mode_time[] = {0x09, 0x12, 0x15, 0};
inline constexpr BlockId ars_routing[] = {0x11, 0};
inline constexpr BlockId ars_leading[] = {0x10, 0};
inline constexpr BlockId music_paging_load[] = {0x03, 0x04, 0x08, 0x15, 0};
// 0x04 is saved whole, with all seven floating numbers, by this screen, administration_smdr_modem
// and disa. Loading it first keeps the numbers that belong to the other two.
inline constexpr BlockId music_paging_save[] = {0x04, 0x15, 0};
inline constexpr BlockId admin_load[] = {0x03, 0x04, 0x08, 0x14, 0x15, 0x41, 0};
inline constexpr BlockId admin_save[] = {0x04, 0x14, 0x15, 0x41, 0};
inline constexpr BlockId disa_load[] = {0x03, 0x04, 0x08, 0x13, 0x15, 0x1F, 0};
// 0x03 and 0x08 are loaded to check a floating number against the stations and the leading digits,
// and are not written back.
inline constexpr BlockId disa_save[] = {0x04, 0x13, 0x15, 0x1F, 0};
inline constexpr BlockId additional[] = {0x3D, 0x3E, 0x3F, 0};
inline constexpr BlockId caller_id[] = {0x24, 0x25, 0x26, 0};
}  // namespace detail::block_lists

// In the order of the ProgrammingScreen enumerators.
inline constexpr std::array<ScreenBlockLists, kProgrammingScreenCount> kScreenBlockLists = [] {
    using P = ProgrammingScreen;
    namespace l = detail::block_lists;
    // The enumerator in each row is not consulted by screen_block_lists, which goes by position. A
    // row out of order would silently give one screen the blocks of another.
    return std::array<ScreenBlockLists, kProgrammingScreenCount>{{
        {P::co_line_setting, l::co_line_load, l::co_line_save},
        {P::co_line_groups, l::trg_load, l::trg_save},
        {P::station_setting_1, l::station1_load, l::station1_save},
        {P::station_setting_2, l::station2, l::station2},
        {P::station_setting_3, l::station3, l::station3},
        {P::flexible_keys_1, l::keys1_load, l::keys1_save},
        {P::flexible_keys_2, l::keys2_load, l::keys2_save},
        {P::dss, l::dss_load, l::dss_save},
        {P::day_night, l::day_night, l::day_night},
        {P::class_of_service, l::class_of_service, l::class_of_service},
        {P::speed_dial, l::speed_dial, l::speed_dial},
        {P::absent_message, l::absent_message, l::absent_message},
        {P::flexible_numbering, l::flex_numbering_load, l::flex_numbering_save},
        {P::account_code_special_carrier, l::account_code, l::account_code},
        {P::timer, l::timer, l::timer},
        {P::voice_mail, l::voice_mail, l::voice_mail},
        {P::miscellaneous, l::miscellaneous_load, l::miscellaneous_save},
        {P::trs_deny, l::trs_deny, l::trs_deny},
        {P::trs_exception, l::trs_exception, l::trs_exception},
        {P::ars_mode_time_modify, l::ars_mode_time, l::ars_mode_time},
        {P::ars_routing_plan, l::ars_routing, l::ars_routing},
        {P::ars_leading_digit, l::ars_leading, l::ars_leading},
        {P::music_paging, l::music_paging_load, l::music_paging_save},
        {P::administration_smdr_modem, l::admin_load, l::admin_save},
        {P::disa, l::disa_load, l::disa_save},
        {P::additional_function, l::additional, l::additional},
        {P::caller_id, l::caller_id, l::caller_id},
    }};
}();

// The ids of a zero-terminated list, without the terminator (and without anything after a 0).
constexpr std::span<const BlockId> block_ids(std::span<const BlockId> list) {
    // {0x0D, 0} gives one id. The size test comes first, so a list without a 0 ends at its last
    // element and an empty list gives an empty span.
    std::size_t n = 0;
    while (n < list.size() && list[n] != 0) ++n;
    return list.first(n);
}

// Indexes without a range check, so the screen must be one of the enumerators. The reference stays
// valid for the whole run, as the table is static.
constexpr const ScreenBlockLists& screen_block_lists(ProgrammingScreen screen) {
    return kScreenBlockLists[static_cast<std::size_t>(screen)];
}

}  // namespace e7700
