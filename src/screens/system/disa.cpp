// SPDX-License-Identifier: MIT
// DISA: the messages' numbers, the modes, the user codes and the recording times, and the
// check of numbers, codes and the recording budget.
#include "screens/system/disa.h"

#include <array>
#include <string_view>

#include "forms/tables/disa.h"
#include "screens/number_checks.h"
#include "screens/setting_rows.h"
#include "sysdata/codecs.h"

namespace e7700 {
namespace {

namespace layout = disa_layout;

// The word at 0x2ABA is shared with other screens: Miscellaneous binds its bits 1 and 5. Each mode
// here is therefore bound as one bit with mask 0x1, never as the whole word.
constexpr std::size_t kOptionWord = 0x2ABA;  // block 0x15
constexpr unsigned kDialingBit = 10, kTalkingBit = 11, kSecurityBit = 13, kToneDetectBit = 14;
// User 1 has the code at 0x8360 and the class at 0x8362; user 4 has them at 0x836C and 0x836E.
constexpr std::size_t kUserWords = 0x8360;      // block 0x1F: user n's code at + 4 (n - 1)...
constexpr std::size_t kUserStride = 4;          // ...and its class of service in the word after
constexpr std::size_t kRecordingWord = 0x4444;  // block 0x13: OGM n in bits 4 (n - 1) + 0-3

// The buffer is one character longer than the code and starts as zeros. The span handed to the
// conversion leaves that last character out, so the text is always terminated when it goes to the
// cell.
void user_code_to_cell(const TextValue& v, const TextCodec&, std::span<char> cell) {
    char text[kUserCodeDigits + 1] = {};
    user_code_to_text(v.words[0], std::span<char>(text, kUserCodeDigits));
    set_cell_text(cell, text);
}
// Nothing is tested here: check_users is what refuses an incomplete code.
void user_code_from_cell(const TextStore& v, const TextCodec&, std::string_view text) {
    v.words.set(0, text_to_user_code(text));
}
constexpr TextCodec kUserCode{1, user_code_to_cell, user_code_from_cell};

// A class of service 1-8 stored as 0-7 in bits 0-3. A stored value above 7 is no class: it
// shows blank and stays until a class is typed (the check lets that blank pass).
constexpr int kClasses = 8;
// A stored 0 shows "1" and a stored 7 shows "8"; 8 to 15 show a blank.
void cos_to_cell(const TextValue& v, const TextCodec&, std::span<char> cell) {
    const int value = get_bits(v.words[0], 0xF, 0);
    const char text[] = {value < kClasses ? static_cast<char>('1' + value) : ' ', '\0'};
    set_cell_text(cell, text);
}
void cos_from_cell(const TextStore& v, const TextCodec&, std::string_view text) {
    // Returning without a write is what keeps a stored value of no class when the cell is blank.
    // Only the first character counts, and the upper limit works out as '8'.
    if (text.empty() || text[0] < '1' || text[0] > '0' + kClasses) return;
    // Only bits 0-3 are replaced, the rest of the word is carried over: typing "3" stores 2 there.
    v.words.set(0, set_bits(v.words[0], 0xF, 0, static_cast<std::uint16_t>(text[0] - '1')));
}
constexpr TextCodec kUserCos{1, cos_to_cell, cos_from_cell};

// The word's place is looked up by position, and check_page hands the same two positions to
// floating_number_refusal, so binding and check must go on naming the same ones.
constexpr auto number_of(FloatingPosition position) {
    return std::array{
        bind::text(0, at_offset(floating_number_offset(position)), text_codec::ext_number)};
}
constexpr auto kOgm1 = number_of(FloatingPosition::disa_1);
constexpr auto kOgm2 = number_of(FloatingPosition::disa_2);

constexpr auto option_bit(unsigned bit) {
    return std::array{bind::option(0, at_offset(kOptionWord), 0x1, bit)};
}
constexpr auto kSecurity = option_bit(kSecurityBit);
constexpr auto kToneDetect = option_bit(kToneDetectBit);
constexpr auto kDialing = option_bit(kDialingBit);
constexpr auto kTalking = option_bit(kTalkingBit);

// User line n - 1: its code and its class of service (1-8 stored as 0-7).
constexpr std::array kUser = {
    bind::text(static_cast<int>(UserColumn::code), at_offset(kUserWords, kUserStride), kUserCode),
    bind::text(static_cast<int>(UserColumn::cos), at_offset(kUserWords + 2, kUserStride), kUserCos),
};

// Messages count from 0 here, so OGM3 is message 2 and gets shift 8, bits 8-11. The four nibbles
// fill the word exactly.
constexpr auto recording_time(int message) {
    return std::array{
        bind::option(0, at_offset(kRecordingWord), 0xF, 4 * static_cast<unsigned>(message))};
}
constexpr std::array kRecordingTimes = {recording_time(0), recording_time(1), recording_time(2),
                                        recording_time(3)};

// The division drops the column, so any field of a line gives that line's row.
constexpr int row_of(int field) {
    return field / aux_ports_layout::fields_per_line;
}
constexpr int row_of(DisaField f) {
    return row_of(disa_field(f));
}

constexpr std::array<SettingRow, layout::lines> kRows = {{
    {row_of(DisaField::ogm1_number), 0, kOgm1},
    {row_of(DisaField::ogm2_number), 0, kOgm2},
    {row_of(DisaField::security_mode), 0, kSecurity},
    {row_of(DisaField::tone_detect), 0, kToneDetect},
    {row_of(user_field(0, UserColumn::code)), 0, kUser},
    {row_of(user_field(1, UserColumn::code)), 1, kUser},
    {row_of(user_field(2, UserColumn::code)), 2, kUser},
    {row_of(user_field(3, UserColumn::code)), 3, kUser},
    {row_of(recording_time_field(0)), 0, kRecordingTimes[0]},
    {row_of(recording_time_field(1)), 0, kRecordingTimes[1]},
    {row_of(recording_time_field(2)), 0, kRecordingTimes[2]},
    {row_of(recording_time_field(3)), 0, kRecordingTimes[3]},
    {row_of(DisaField::dialing_mode), 0, kDialing},
    {row_of(DisaField::talking_mode), 0, kTalking},
}};

// Filling and storing both walk kRows, so a setting added there is shown and saved without further
// code.
void fill_page(const SystemDataImage& image, TextCells& cells, PageRef page) {
    fill_setting_rows(kRows, image, cells, disa_shape, page);
}

void store_page(SystemDataImage& image, TextCells& cells, PageRef page) {
    store_setting_rows(kRows, image, cells, disa_shape, page);
}

std::size_t field_of(int user, UserColumn column) {
    return static_cast<std::size_t>(user_field(user, column));
}

// This accepts the same first characters as cos_from_cell, so a class that passes here is also one
// that gets stored. A change to one range needs the other changed too.
bool cos_valid(std::string_view text) {
    return !text.empty() && text[0] >= '1' && text[0] <= '0' + kClasses;
}

// A blank class over a stored value of no class: it stores nothing, so it passes.
bool cos_kept(const SystemDataImage& image, int user, std::string_view text) {
    const std::uint16_t word =
        image.word(kUserWords + 2 + kUserStride * static_cast<std::size_t>(user));
    // A blank over a stored 0-7 is not kept: that class was showing and has been erased, so
    // check_users refuses it.
    return is_blank(text) && get_bits(word, 0xF, 0) >= kClasses;
}

// The user codes in turn: four digits, none equal to a later user's (as numbers; the earlier
// code is at fault), then the user's class of service.
CheckResult check_users(const SystemDataImage& image, TextCells& cells) {
    for (int u = 0; u < layout::users; ++u) {
        const int code_field = static_cast<int>(field_of(u, UserColumn::code));
        const std::string_view code = cells.text(field_of(u, UserColumn::code));
        // Completeness comes first, so a user's code is known to be whole before it is compared
        // with the later ones.
        if (!user_code_complete(code))
            return refuse(code_field, Reason::user_code_digits, kUserCodeDigits);
        // Starting at u + 1 compares each pair once. If User-1 and User-3 share a code, the
        // refusal points at the field of User-1 and carries 3, the later user's number counted
        // from 1.
        for (int later = u + 1; later < layout::users; ++later)
            if (digits_value(code) == digits_value(cells.text(field_of(later, UserColumn::code))))
                return refuse(code_field, Reason::user_code_same, later + 1);
        const std::string_view cos = cells.text(field_of(u, UserColumn::cos));
        if (!cos_valid(cos) && !cos_kept(image, u, cos))
            return refuse(static_cast<int>(field_of(u, UserColumn::cos)),
                          Reason::class_of_service_range);
    }
    return std::nullopt;
}

// The first fault found ends the check, in the order message numbers, users, recording times.
// Cells and image are only read; an empty result lets the page pass.
CheckResult check_page(const SystemDataImage& image, TextCells& cells, PageRef /*page*/) {
    const auto ogm1 = static_cast<std::size_t>(disa_field(DisaField::ogm1_number));
    const auto ogm2 = static_cast<std::size_t>(disa_field(DisaField::ogm2_number));
    // Both numbers are taken from the cells, so the comparison covers what is typed now, not what
    // the image holds.
    if (digits_value(cells.text(ogm1)) == digits_value(cells.text(ogm2)))
        return refuse(static_cast<int>(ogm1), Reason::same_number_as,
                      floating_device_name(static_cast<std::size_t>(FloatingPosition::disa_2)));
    if (const auto fault = floating_number_refusal(image, FloatingPosition::disa_1, cells[ogm1]))
        return refuse(static_cast<int>(ogm1), *fault);
    if (const auto fault = floating_number_refusal(image, FloatingPosition::disa_2, cells[ogm2]))
        return refuse(static_cast<int>(ogm2), *fault);
    if (const auto bad = check_users(image, cells)) return bad;
    // These are the cells' choice indexes, one for each message. They are judged together because
    // the limit applies to the four as a set.
    std::array<int, layout::messages> times{};
    for (int m = 0; m < layout::messages; ++m)
        times[static_cast<std::size_t>(m)] =
            cell_index(cells[static_cast<std::size_t>(recording_time_field(m))]);
    // No single message is at fault when the set does not fit, so the refusal points at the first
    // recording time.
    if (!recording_times_fit(times))
        return refuse(recording_time_field(0), Reason::recording_times_too_long);
    return std::nullopt;
}

// Each setting by its label, under the heading of its group where it has one.
constexpr auto kFieldNames = [] {
    // The order must follow the message index used by recording_time_field.
    constexpr std::array<std::string_view, layout::messages> messages = {
        "OGM1 (DISA1)", "OGM2 (DISA2)", "OGM3 (Timed Reminder)", "OGM4"};
    std::array<FieldName, disa_shape.field_count()> names{};
    const auto at = [&](int field) -> FieldName& { return names[static_cast<std::size_t>(field)]; };
    at(disa_field(DisaField::ogm1_number)) = name::of("OGM1 (DISA1)", "EXT No.");
    at(disa_field(DisaField::ogm2_number)) = name::of("OGM2 (DISA2)", "EXT No.");
    at(disa_field(DisaField::security_mode)) = name::setting("Security Mode");
    at(disa_field(DisaField::tone_detect)) = name::setting("Tone-Detect");
    for (int u = 0; u < layout::users; ++u) {
        const NamePart user = name::numbered("User-", u + 1, NameNumber::joined);
        at(user_field(u, UserColumn::code)) = name::of(user, name::label("Code"));
        at(user_field(u, UserColumn::cos)) = name::of(user, name::label("COS"));
    }
    for (int m = 0; m < layout::messages; ++m)
        at(recording_time_field(m)) =
            name::of(name::label("REC Time"), name::label(messages[static_cast<std::size_t>(m)]));
    at(disa_field(DisaField::dialing_mode)) = name::of("Repeat", "Dialing Mode");
    at(disa_field(DisaField::talking_mode)) = name::of("Repeat", "Talking Mode");
    return names;
}();

}  // namespace

// Blocks 0x03 and 0x08 are loaded but not saved, as no binding here writes to them. A setting
// bound in a further block needs that block in both lists.
constexpr BlockId kLoadList[] = {0x03, 0x04, 0x08, 0x13, 0x15, 0x1F};
constexpr BlockId kSaveList[] = {0x04, 0x13, 0x15, 0x1F};

// A constexpr object at namespace scope would normally be visible in this file alone. The extern
// declaration in disa.h, included above, gives it external linkage, so that include has to stay.
constexpr ScreenModule disa_module = screen_module({
    .screen = disa_screen,
    .shape = disa_shape,
    .blocks = {.load = kLoadList, .save = kSaveList},
    .fill_page = fill_page,
    .store_page = store_page,
    .check_page = check_page,
    .save_style = SaveStyle::immediate,
    .field_names = kFieldNames,
});

}  // namespace e7700
