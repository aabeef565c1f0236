// SPDX-License-Identifier: MIT
// Miscellaneous: where each setting lives.
//   card types      bits 0-11 of the words at image 0xBA80 (master) and 0xBA82 (slave),
//                   block 0x40: the card code of the option (slot EXPk's nibble 1 COT1, 2
//                   EXT1, 3 EXT2); a code of no option shows blank and stays
//   password        packed digit field of two words at 0xBA16 (block 0x14)
//   jacks           jack words at 0x442E, 0x4430, 0x4432 (block 0x06)
//   local access    nibbles from bits 12-15 of the word at 0x0004 down, priorities 5-8 in the
//                   word at 0x0006 (block 0x0A): TRG - 1, 15 for none; 8-14 name no trunk
//                   group, show blank and stay
//   call hunting    option nibbles from bits 0-3 of the word at 0xCF06 up, groups 5-8 in the
//                   word at 0xCF08 (block 0x1D)
//   switches        bits 1 and 5 of the byte at 0x2ABA (block 0x15)
//   Adjust Time     the time-of-day word at 0xBA46 (block 0x09) without its bit 15
#include "screens/system/miscellaneous.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "forms/draw_screen.h"
#include "forms/tables/miscellaneous.h"
#include "screens/column_bindings.h"
#include "screens/number_checks.h"
#include "sysdata/codecs.h"

namespace e7700 {
namespace {

namespace layout = miscellaneous_layout;

constexpr std::array<std::uint16_t, 6> kCardCodes = {0x321, 0x231, 0x132, 0x312, 0x123, 0x213};
constexpr std::size_t kMasterCards = 0xBA80;
constexpr std::size_t kSlaveCards = 0xBA82;
constexpr std::size_t kPassword = 0xBA16;
constexpr std::size_t kPasswordWords = 2;
constexpr std::size_t kOperatorJacks = 0x442E;  // Operator-1, Operator-2, Manager
constexpr std::size_t kPriorities = 0x0004;
constexpr std::size_t kHunting = 0xCF06;
constexpr std::size_t kSwitches = 0x2ABA;
constexpr std::size_t kAdjustTime = 0xBA46;
constexpr std::size_t kFirstDssJack = 0x89C4;  // DSS console 1; block 0x49, 4 bytes a console
constexpr int kMasterDssConsoles = 4;
constexpr std::uint16_t kNoTrunkGroup = 15;
constexpr std::uint16_t kEnabledBit = 0x8000;
constexpr std::size_t kMinPasswordDigits = 4;

constexpr std::array kMasterCardType = {
    bind::option(0, at_offset(kMasterCards), 0x0FFF, 0, {kCardCodes, kNoOption})};
constexpr std::array kSlaveCardType = {
    bind::option(0, at_offset(kSlaveCards), 0x0FFF, 0, {kCardCodes, kNoOption})};
constexpr std::array kPasswordField = {bind::text(
    0, at_offset(kPassword), packed_digits(kPasswordWords, kDialDigits, layout::password_width))};
// Line 0, 1, 2 of the binding: Operator-1, Operator-2, Manager.
constexpr std::array kJack = {bind::text(0, at_offset(kOperatorJacks, 2), text_codec::jack)};
constexpr auto kCallHunting = [] {
    std::array<ColumnBinding, layout::groups> groups{};
    for (int g = 0; g < layout::groups; ++g)
        groups[static_cast<std::size_t>(g)] =
            bind::option(g, at_offset(kHunting + 2 * static_cast<std::size_t>(g / 4)), 0xF,
                         4 * static_cast<unsigned>(g % 4));
    return groups;
}();
constexpr std::array kSpdTrsOverride = {bind::option(0, at_offset(kSwitches), 0x1, 1)};
constexpr std::array kAutoHold = {bind::option(0, at_offset(kSwitches), 0x1, 5)};

struct BoundLine {
    std::span<const ColumnBinding> bindings;
    MiscLine line;
    int binding_line = 0;
};
constexpr std::array<BoundLine, 2> kCardLines = {{
    {kMasterCardType, MiscLine::master_card},
    {kSlaveCardType, MiscLine::slave_card},
}};
constexpr std::array<BoundLine, 7> kBoundLines = {{
    {kPasswordField, MiscLine::password},
    {kJack, MiscLine::operator_1, 0},
    {kJack, MiscLine::operator_2, 1},
    {kJack, MiscLine::manager, 2},
    {kCallHunting, MiscLine::call_hunting},
    {kSpdTrsOverride, MiscLine::spd_trs_override},
    {kAutoHold, MiscLine::auto_hold},
}};

BoundRow row_of(TextCells& cells, const BoundLine& b, Unit unit) {
    return {cells, static_cast<std::size_t>(misc_field(b.line)), b.binding_line, unit};
}

std::size_t cell_of(int field) {
    return static_cast<std::size_t>(field);
}

// Local access priority k (0-7): its nibble in the words at 0x0004 and 0x0006.
struct Nibble {
    std::size_t offset;
    unsigned shift;
};
Nibble priority_nibble(int k) {
    return {kPriorities + 2 * static_cast<std::size_t>(k / 4),
            12 - 4 * static_cast<unsigned>(k % 4)};
}

unsigned priority_value(const SystemDataImage& image, int k) {
    const Nibble n = priority_nibble(k);
    return get_bits(image.word(n.offset), 0xF, n.shift);
}

std::size_t priority_cell(int k) {
    return cell_of(misc_field(MiscLine::local_access, k));
}

// A blank priority whose nibble names no trunk group (8-14) and is not none: it stays.
bool priority_kept(const SystemDataImage& image, TextCells& cells, int k) {
    const unsigned value = priority_value(image, k);
    return is_blank(cells.text(priority_cell(k))) && value >= 8 && value != kNoTrunkGroup;
}

void fill_priorities(const SystemDataImage& image, TextCells& cells) {
    for (int k = 0; k < layout::priorities; ++k) {
        const unsigned value = priority_value(image, k);
        cells.set(priority_cell(k),
                  value < 8 ? std::string(1, static_cast<char>('1' + value)) : " ");
    }
}

// Each blank priority among the first seven takes the TRG number of the next non-blank one
// after it: 1, blank, 3, blank, blank, 6, 7, 8 becomes 1, 3, 3, 6, 6, 6, 7, 8. A priority that
// stays as it is (of no trunk group) neither takes nor gives a number.
void fill_priorities_forward(const SystemDataImage& image, TextCells& cells) {
    std::string next;  // the number of the next non-blank priority, or blank
    for (int k = layout::priorities - 1; k >= 0; --k) {
        if (priority_kept(image, cells, k)) continue;
        const std::size_t here = priority_cell(k);
        if (is_blank(cells.text(here)) && k < layout::priorities - 1)
            cells.set(here, next);
        else
            next = std::string(cells.text(here));
    }
}

void store_priorities(SystemDataImage& image, TextCells& cells) {
    for (int k = 0; k < layout::priorities; ++k) {
        if (priority_kept(image, cells, k)) continue;
        const std::string_view text = cells.text(priority_cell(k));
        const std::uint16_t value = !text.empty() && text[0] >= '1' && text[0] <= '8'
                                        ? static_cast<std::uint16_t>(text[0] - '1')
                                        : kNoTrunkGroup;
        const Nibble n = priority_nibble(k);
        image.set_word(n.offset, set_bits(image.word(n.offset), 0xF, n.shift, value));
    }
}

// Adjust Time: hours "HH", minutes "MM" and the AM/PM index, from and to the word's text
// "E/HH:MM/P".
void fill_adjust_time(const SystemDataImage& image, TextCells& cells) {
    char text[kTimeWidth + 1] = {};
    time_to_text(image.word(kAdjustTime), false, text);
    const std::string_view t(text, kTimeWidth);
    cells.set(cell_of(misc_field(AdjustTimePart::hour)), t.substr(2, 2));
    cells.set(cell_of(misc_field(AdjustTimePart::minute)), t.substr(5, 2));
    set_cell_index(cells[cell_of(misc_field(AdjustTimePart::am_pm))], t[8] == '1');
}

void store_adjust_time(SystemDataImage& image, TextCells& cells) {
    const std::string text =
        "1/" + std::string(cells.text(cell_of(misc_field(AdjustTimePart::hour)))) + ":" +
        std::string(cells.text(cell_of(misc_field(AdjustTimePart::minute)))) + "/" +
        (cell_index(cells[cell_of(misc_field(AdjustTimePart::am_pm))]) ? "1" : "0");
    const std::uint16_t old = image.word(kAdjustTime);
    const std::uint16_t word = text_to_time(text, old, false);
    image.set_word(kAdjustTime,
                   static_cast<std::uint16_t>((word & ~kEnabledBit) | (old & kEnabledBit)));
}

void fill_page(const SystemDataImage& image, TextCells& cells, PageRef page) {
    for (const BoundLine& b : kCardLines) fill_row(b.bindings, image, row_of(cells, b, page.unit));
    for (const BoundLine& b : kBoundLines) fill_row(b.bindings, image, row_of(cells, b, page.unit));
    fill_priorities(image, cells);
    fill_adjust_time(image, cells);
}

// The card type of a unit the data does not cover is dashed: its word stays as it is (a code of
// no option stays as well where the field is shown, until an option is chosen).
void store_card_types(SystemDataImage& image, TextCells& cells, PageRef page) {
    const UnitRules units{image.configuration(), page.unit};
    for (const BoundLine& b : kCardLines)
        if (!field_dashed(miscellaneous_screen.fields[cell_of(misc_field(b.line))], units))
            store_row(b.bindings, image, row_of(cells, b, page.unit));
}

// The priorities are filled forward as they are stored, so that a page refused by its check
// keeps what was typed.
void store_page(SystemDataImage& image, TextCells& cells, PageRef page) {
    store_card_types(image, cells, page);
    for (const BoundLine& b : kBoundLines)
        store_row(b.bindings, image, row_of(cells, b, page.unit));
    fill_priorities_forward(image, cells);
    store_priorities(image, cells);
    store_adjust_time(image, cells);
}

// The digits of the password: those before its first blank.
std::size_t password_digits(std::string_view text) {
    const auto blank = text.find(' ');
    return blank == std::string_view::npos ? text.size() : blank;
}

// The jack number of an enabled jack cell "1/nn", or nothing when it is disabled.
std::optional<std::string_view> enabled_jack(std::string_view cell) {
    if (cell.empty() || cell[0] != '1') return std::nullopt;
    return cell.size() > 2 ? cell.substr(2) : std::string_view{};
}

bool jack_valid(std::string_view number) {
    return !is_blank(number) && in_range(number, 1, static_cast<long>(kJackCount));
}

// Whether jack `number` is the jack of one of the master unit's DSS consoles.
bool dss_console_jack(const SystemDataImage& image, std::string_view number) {
    const std::uint16_t jack = text_to_jack("1/" + std::string(number));
    for (int c = 0; c < kMasterDssConsoles; ++c)
        if (image.word(kFirstDssJack + 4 * static_cast<std::size_t>(c)) == jack) return true;
    return false;
}

CheckResult check_jacks(const SystemDataImage& image, TextCells& cells) {
    for (MiscLine line : {MiscLine::operator_1, MiscLine::operator_2, MiscLine::manager}) {
        const auto number = enabled_jack(cells.text(cell_of(misc_field(line))));
        if (!number) continue;
        if (!jack_valid(*number)) return refuse(misc_field(line), Reason::jack_range, kJackCount);
        if (line == MiscLine::manager && dss_console_jack(image, *number))
            return refuse(misc_field(line), Reason::manager_on_dss_jack, shown_text(*number));
    }
    return std::nullopt;
}

CheckResult check_adjust_time(TextCells& cells) {
    const int hour = misc_field(AdjustTimePart::hour), minute = misc_field(AdjustTimePart::minute);
    const std::string_view h = cells.text(cell_of(hour)), m = cells.text(cell_of(minute));
    if (is_blank(h) || !in_range(h, 1, 12)) return refuse(hour, Reason::hour_range);
    if (is_blank(m) || !in_range(m, 0, 59)) return refuse(minute, Reason::minute_range);
    return std::nullopt;
}

CheckResult check_page(const SystemDataImage& image, TextCells& cells, PageRef) {
    if (password_digits(cells.text(cell_of(misc_field(MiscLine::password)))) < kMinPasswordDigits)
        return refuse(misc_field(MiscLine::password), Reason::password_length, kMinPasswordDigits,
                      layout::password_width);
    if (const auto fault = check_jacks(image, cells)) return fault;
    return check_adjust_time(cells);
}

// The single settings by their labels; the priorities and extension groups by the numbers
// above them; Adjust Time by its parts. The password is named as any other setting: its text
// is the screen's, digits and all.
constexpr auto kFieldNames = [] {
    std::array<FieldName, miscellaneous_shape.field_count()> names{};
    const auto at = [&](int field) -> FieldName& { return names[static_cast<std::size_t>(field)]; };
    at(misc_field(MiscLine::master_card)) = name::setting("Expansion Card Type (Master)");
    at(misc_field(MiscLine::slave_card)) = name::setting("Expansion Card Type (Slave)");
    at(misc_field(MiscLine::password)) = name::setting("Password");
    at(misc_field(MiscLine::operator_1)) = name::setting("Operator-1");
    at(misc_field(MiscLine::operator_2)) = name::setting("Operator-2");
    at(misc_field(MiscLine::manager)) = name::setting("Manager");
    for (int p = 0; p < layout::priorities; ++p)
        at(misc_field(MiscLine::local_access, p)) =
            name::of(name::label("Local Access"), name::numbered("Priority", p + 1));
    for (int g = 0; g < layout::groups; ++g)
        at(misc_field(MiscLine::call_hunting, g)) =
            name::of(name::label("Call Hunting"), name::numbered("EXG No.", g + 1));
    at(misc_field(MiscLine::spd_trs_override)) = name::setting("SPD TRS Override");
    at(misc_field(MiscLine::auto_hold)) = name::setting("CO Auto-Hold by Push DSS-Key");
    at(misc_field(AdjustTimePart::hour)) = name::of("Adjust Time", "hour");
    at(misc_field(AdjustTimePart::minute)) = name::of("Adjust Time", "minute");
    at(misc_field(AdjustTimePart::am_pm)) = name::of("Adjust Time", "AM/PM");
    return names;
}();

}  // namespace

// Miscellaneous checks the Manager's jack against the DSS consoles' jacks (block 0x49).
constexpr BlockId kLoadList[] = {0x06, 0x09, 0x0A, 0x14, 0x15, 0x1D, 0x40, 0x49};
constexpr BlockId kSaveList[] = {0x06, 0x09, 0x0A, 0x14, 0x15, 0x1D, 0x40};

void hide_system_password(SystemDataImage& image) {
    text_to_packed_field("****", image.words(kPassword, kPasswordWords), kDialDigits);
}

constexpr ScreenModule miscellaneous_module = screen_module({
    .screen = miscellaneous_screen,
    .shape = miscellaneous_shape,
    .blocks = {.load = kLoadList, .save = kSaveList},
    .fill_page = fill_page,
    .store_page = store_page,
    .check_page = check_page,
    .field_names = kFieldNames,
});

}  // namespace e7700
