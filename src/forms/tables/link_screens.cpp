// SPDX-License-Identifier: MIT
// Link screen layouts. The connect forms put their labels at column 28, typed entries in
// brackets from column 46 and chosen options at column 45.
#include "forms/tables/link_screens.h"

#include <array>
#include <string_view>

#include "forms/key_sets.h"
#include "forms/tables/charsets.h"
#include "forms/tables/option_lists.h"

namespace e7700 {
namespace {

using std::string_view_literals::operator""sv;

// Builds the link screens as compile-time constants. The helper functions each start from a
// value-initialised FieldDef and set what their kind of field needs; arrays then gather the fixed
// texts, the fields and the initial cell texts, and the ScreenDef objects at the end join these
// with a key set and a cell stride. Fields, initial texts and the index constants in the header
// correspond by position alone, so a field that moves must move in all three. The static asserts
// compare the number of fields, not their order.
constexpr int kLabelColumn = 28;
constexpr int kEntryColumn = 46;
constexpr int kOptionColumn = 45;
// The page numbers equal the screen numbers of the two forms. Every typed or chosen field on a
// form gets the same item, so help does not differ from field to field.
constexpr std::uint8_t kRs232cHelp = 42, kModemHelp = 43, kHelpItem = 1;

// The column is fixed for all typed entries, so a caller gives only the row. The explicit casts to
// eight bits also silence the compiler: a row or width above 255 would wrap round instead of
// failing.
constexpr FieldDef entry(int row, int width, CharSet chars, std::string_view prompt_text,
                         std::uint8_t help_page) {
    FieldDef f{};
    f.type = FieldType::bracketed_entry;
    f.entry_column = kEntryColumn;
    f.entry_row = static_cast<std::uint8_t>(row);
    f.width = static_cast<std::uint8_t>(width);
    f.charset = chars;
    f.prompt = prompt_text;
    f.help_page = help_page;
    f.help_item = kHelpItem;
    return f;
}

// Count and width both take the number of options, not a length in characters. The initial texts
// number the options from 0, so reordering a list changes what they select: "6" stands for 9600
// only while that rate is seventh.
constexpr FieldDef selection(int row, OptionList list, std::uint8_t help_page) {
    FieldDef f{};
    f.count = static_cast<std::uint8_t>(list.size());
    f.type = FieldType::selecting;
    f.option_column = kOptionColumn;
    f.option_row = static_cast<std::uint8_t>(row);
    f.width = static_cast<std::uint8_t>(list.size());
    // Measured on the first option alone, which needs a list that is not empty. A first text of 5
    // characters gives a stride of 6, however long the others are.
    f.option_stride = static_cast<std::uint8_t>(list[0].size() + 1);
    f.options = list;
    f.prompt = prompt::select;
    f.help_page = help_page;
    f.help_item = kHelpItem;
    return f;
}

// Takes up a position in the field array without a place on the screen, a prompt or help, so that
// a fixed value can have an index like the other fields.
constexpr FieldDef placeholder() {
    FieldDef f{};
    f.type = FieldType::placeholder;
    return f;
}

// For screens of fixed text: no fields, a cell stride of 0 and no initial texts. Both the key set
// id and its strip come from the same constant, so they agree.
constexpr ScreenDef exit_only_screen(int number, std::span<const ScreenItem> items) {
    return {static_cast<std::uint8_t>(number),     items, {}, key_set_id::exit_only,
            key_sets[key_set_id::exit_only].strip, 0};
}

// --- System Data Save (39) and Load (40) ---------------------------------------------------
constexpr std::array kSaveItems = {item::text(1, 1, "System Data Save (ORVA->PC Memory)"),
                                   item::text(1, 24, "Hit ENTER Key")};
constexpr std::array kLoadItems = {item::text(1, 1, "System Data Load (PC Memory->ORVA)"),
                                   item::text(1, 24, "Hit ENTER Key")};

// --- RS-232C Connect (42) ------------------------------------------------------------------
constexpr std::array kRs232cItems = {
    item::text(1, 1, "RS-232C Connect"),
    item::text(kLabelColumn, 5, "COM Port No."),
    item::text(kLabelColumn, 7, "Baud Rate"),
    item::text(kLabelColumn, 8, "NL Code"),
    item::text(kLabelColumn, 9, "Word Length"),
    item::text(kLabelColumn, 10, "Parity"),
    item::text(kLabelColumn, 11, "Stop Bit"),
    item::text(kLabelColumn, 13, "Password"),
    item::fields(),
};
// Order follows rs232c_field. The rows repeat those of the labels in kRs232cItems; a label and its
// field are placed separately and must be moved together.
constexpr std::array kRs232cFields = {
    entry(5, 1, charset::port_number, prompt::numeric, kRs232cHelp),
    selection(7, options::baud_rates, kRs232cHelp),
    selection(8, options::line_end, kRs232cHelp),
    selection(9, options::data_bits, kRs232cHelp),
    selection(10, options::parity, kRs232cHelp),
    selection(11, options::stop_bits, kRs232cHelp),
    entry(13, kPasswordWidth, charset::digits, prompt::numeric, kRs232cHelp),
};
// Stops the build when a field is added or dropped here but the count in the header is not changed
// with it.
static_assert(kRs232cFields.size() == rs232c_field::count);
// COM1, 9600, CR+LF, 8 bits, Mark, 1 stop bit, no password.
constexpr std::array kRs232cInitial = {"1"sv, "6"sv, "0"sv, "1"sv, "1"sv, "0"sv, "       "sv};

// --- MODEM Connect (43) --------------------------------------------------------------------
constexpr std::array kModemItems = {
    item::text(1, 1, "MODEM Connect"),           item::text(kLabelColumn, 5, "COM Port No."),
    item::text(kLabelColumn, 7, "Interface"),    item::text(kLabelColumn, 8, "ORG CON Type"),
    item::text(kLabelColumn, 9, "NL Code"),      item::text(kLabelColumn, 11, "Dial Mode"),
    item::text(kLabelColumn, 12, "MODEM Init."), item::text(kLabelColumn, 13, "Dial Number"),
    item::text(kLabelColumn, 15, "Password"),    item::fields(),
};
// Eight fields the user can fill, then three placeholders at indexes 8 to 10. These stay last so
// that the indexes of the visible fields run from 0 without a gap.
constexpr std::array kModemFields = {
    entry(5, 1, charset::port_number, prompt::numeric, kModemHelp),
    selection(7, options::modem_standards, kModemHelp),
    selection(8, options::manual_auto, kModemHelp),
    selection(9, options::line_end, kModemHelp),
    selection(11, options::tone_pulse, kModemHelp),
    entry(12, kModemTextWidth, charset::modem_command, prompt::alphanumeric, kModemHelp),
    entry(13, kModemTextWidth, charset::modem_dial, prompt::numeric, kModemHelp),
    entry(15, kPasswordWidth, charset::digits, prompt::numeric, kModemHelp),
    placeholder(),
    placeholder(),
    placeholder(),
};
static_assert(kModemFields.size() == modem_field::count);
constexpr std::string_view kBlankText = "                              ";
// The blank text is typed out by hand; this check keeps it in step with the entry width if either
// changes.
static_assert(kBlankText.size() == kModemTextWidth);
// COM1, BELL 212A, Auto, CR+LF, Tone, no texts, no password; the line's 8 bits, None, 1 bit.
constexpr std::array kModemInitial = {"1"sv,      "3"sv,       "1"sv, "0"sv, "0"sv, kBlankText,
                                      kBlankText, "       "sv, "1"sv, "0"sv, "0"sv};

// --- ORVA Disconnect (44) ------------------------------------------------------------------
constexpr std::array kDisconnectItems = {item::text(1, 1, "ORVA Disconnect"),
                                         item::text(28, 8, "ORVA Communication Disconnect"),
                                         item::text(33, 10, "Hit ENTER Key")};

}  // namespace

// The extern declaration in the header gives this constant external linkage. Without that include
// it would be local to this source file, as constexpr variables are by default.
constexpr ScreenDef system_data_save_screen_def =
    exit_only_screen(screen_number::system_data_save, kSaveItems);
constexpr ScreenDef system_data_load_screen_def =
    exit_only_screen(screen_number::system_data_load, kLoadItems);
constexpr ScreenDef rs232c_connect_screen_def = {screen_number::rs232c_connect,
                                                 kRs232cItems,
                                                 kRs232cFields,
                                                 key_set_id::connect_form,
                                                 key_sets[key_set_id::connect_form].strip,
                                                 kRs232cCellStride,
                                                 kRs232cInitial};
// The cell stride of 31 is one more than the longest initial text, the 30 blanks; on the RS-232C
// form it is 8 for the 7 blanks of the password.
constexpr ScreenDef modem_connect_screen_def = {screen_number::modem_connect,
                                                kModemItems,
                                                kModemFields,
                                                key_set_id::connect_form,
                                                key_sets[key_set_id::connect_form].strip,
                                                kModemCellStride,
                                                kModemInitial};
constexpr ScreenDef disconnect_screen_def =
    exit_only_screen(screen_number::disconnect, kDisconnectItems);

}  // namespace e7700
