// SPDX-License-Identifier: MIT
// Menu layouts. The main menu has its framed program name; the other menus list their items
// from a list position (row step 2, 1 in the System and Option menus) above the number entry
// at column 30 of row 21 (row 22 in the Option menu).
#include "forms/tables/menu_screens.h"

#include <array>

#include "forms/key_sets.h"
#include "forms/tables/charsets.h"

namespace e7700 {
namespace {

using std::string_view_literals::operator""sv;

// Builds the menus as compile-time constants from three parts: a list of item texts, a field that
// shows the list and takes the typed number, and the fixed texts around it. menu_entry() turns the
// list and a MenuLayout into the field, menu_items() adds the title and the entry line, and menu()
// joins both with a key set into a ScreenDef. The main and test menus write out their own fixed
// texts because they also draw frames. The position of the number entry is stated apart from the
// text with the brackets, so the two must be changed together.
constexpr std::uint8_t kNoHelpBeep = 0;        // help page 0, item 0: F4 beeps
constexpr std::uint8_t kEngineeringHelp = 99;  // help page 99, item 0: F4 shows nothing

// Filled by position, so the order of the members matters. The ORVA Management menu's {24, 7, 2,
// 50, 21, 1, 38, 1} puts the list at column 24 from row 7 on every second row, takes one digit at
// column 50 of row 21, and uses help page 38, item 1.
struct MenuLayout {
    int list_column, list_row, row_step;
    int entry_column, entry_row, width;
    std::uint8_t help_page, help_item;
};

// One more than the longest item, so the order and padding of the items do not matter. The Line
// menu's longest text, "2.CO Line Groups (TRG)", has 22 characters and gives 23. An empty list
// gives 1, and a text of 255 characters or more would wrap in the cast.
constexpr std::uint8_t stride_of(OptionList items) {
    std::size_t longest = 0;
    for (std::string_view s : items) longest = s.size() > longest ? s.size() : longest;
    return static_cast<std::uint8_t>(longest + 1);
}

// The list and the number entry are one field, so the count of items is also the highest number on
// the menu. The printed numbers are part of the texts and are not generated: they must run from 1
// in list order.
constexpr FieldDef menu_entry(OptionList items, MenuLayout m) {
    FieldDef f{};
    f.count = static_cast<std::uint8_t>(items.size());
    f.type = FieldType::static_list;
    f.entry_column = static_cast<std::uint8_t>(m.entry_column);
    f.entry_row = static_cast<std::uint8_t>(m.entry_row);
    f.option_column = static_cast<std::uint8_t>(m.list_column);
    f.option_row = static_cast<std::uint8_t>(m.list_row);
    f.step_row = static_cast<std::uint8_t>(m.row_step);
    f.width = static_cast<std::uint8_t>(m.width);
    // Matches the first printed number; the lists have no item 0.
    f.minimum = 1;
    f.option_stride = stride_of(items);
    f.charset = charset::digits;
    f.options = items;
    f.help_page = m.help_page;
    f.help_item = m.help_item;
    return f;
}

// The blank between the brackets is the 21st character. With the text at column 30 it falls on
// column 50, which is kEntryColumn, and with the text at column 26, as on the main menu, on column
// 46. Rewording the prompt moves the bracket and so changes both columns.
constexpr std::string_view kSelect = "Select the number: [ ]";
// The second blank makes room for menus with ten or more items. It goes with a width of 2 in the
// layout; the first digit is still at column 50.
constexpr std::string_view kSelectTwo = "Select the number: [  ]";
constexpr int kSelectColumn = 30, kSelectRow = 21, kEntryColumn = 50;

constexpr ScreenDef menu(int number, std::span<const ScreenItem> items,
                         std::span<const FieldDef> fields, std::uint8_t key_set) {
    // One key set number gives both the id and the strip, so the two cannot disagree. The final 0
    // is the cell stride, and no initial texts follow.
    return {static_cast<std::uint8_t>(number), items, fields, key_set, key_sets[key_set].strip, 0};
}

// A menu's items: title, the field list, the entry line.
constexpr std::array<ScreenItem, 3> menu_items(std::string_view title, std::string_view select,
                                               int select_row) {
    // The column of the entry line is fixed here and only its row can vary, which the Option menu
    // needs. That row must equal the entry_row given to menu_entry(), or the digit would land away
    // from the brackets.
    return {item::text(1, 1, title), item::fields(), item::text(kSelectColumn, select_row, select)};
}

// --- Main Menu (0) -------------------------------------------------------------------------
constexpr std::array kMainItems = {"1.System Data Programming (BATCH)"sv,
                                   "2.System Data Programming (INTERACTIVE)"sv,
                                   "3.Disk File Management"sv,
                                   "4.ORVA Management"sv,
                                   "5.ORVA Connect/Disconnect"sv,
                                   "6.Quit"sv};
// Six items on single rows fill rows 16 to 21, directly above the entry on row 22. A seventh item
// would run into the entry line unless the list starts higher. The entry column is 46 because the
// prompt starts four columns further left than on the other menus.
constexpr std::array kMainFields = {menu_entry(kMainItems, {24, 16, 1, 46, 22, 1, 0, 1})};
constexpr std::array kMainScreenItems = {
    item::text(1, 1, "Main Menu"),
    item::box(10, 4),
    item::corner(70, 14),
    item::text(36, 6, "Marovelle"),
    item::text(37, 8, "Orvalon"),
    item::text(22, 10, "Operating & Maintenance Tool  Ver1.00"),
    item::text(25, 12, "ZR-LM7700 Key Telephone System"),
    item::fields(),
    item::text(26, 22, kSelect),
};

// --- System Data Programming Main Menu (1) and its branches --------------------------------
constexpr std::array kProgrammingItems = {"1.Line"sv,
                                          "2.Station"sv,
                                          "3.System"sv,
                                          "4.Toll Restriction"sv,
                                          "5.ARS"sv,
                                          "6.Aux. Ports"sv,
                                          "7.Additional Function"sv,
                                          "8.Caller ID"sv};
// Eight items on every second row reach from row 4 to row 18, which leaves row 20 for one more
// before the entry on row 21.
constexpr std::array kProgrammingFields = {
    menu_entry(kProgrammingItems, {30, 4, 2, kEntryColumn, kSelectRow, 1, 1, 1})};
constexpr auto kProgrammingScreenItems =
    menu_items("System Data Programming Main Menu", kSelect, kSelectRow);

constexpr std::array kLineItems = {"1.CO Line Setting"sv, "2.CO Line Groups (TRG)"sv};
// Shares help page 1, item 1 with the programming menu above it. The branches after this one,
// Station to Aux. Ports, take items 2 to 6 of that page in order.
constexpr std::array kLineFields = {
    menu_entry(kLineItems, {30, 8, 2, kEntryColumn, kSelectRow, 1, 1, 1})};
constexpr auto kLineScreenItems = menu_items("Line Menu", kSelect, kSelectRow);

constexpr std::array kStationItems = {"1.Station Setting 1"sv, "2.Station Setting 2"sv,
                                      "3.Station Setting 3"sv, "4.Flexible Keys 1"sv,
                                      "5.Flexible Keys 2"sv,   "6.DSS"sv};
constexpr std::array kStationFields = {
    menu_entry(kStationItems, {30, 6, 2, kEntryColumn, kSelectRow, 1, 1, 2})};
constexpr auto kStationScreenItems = menu_items("Station Menu", kSelect, kSelectRow);

constexpr std::array kSystemItems = {"01.Day/Night"sv,
                                     "02.Class of Service"sv,
                                     "03.Speed Dial"sv,
                                     "04.Absent Message"sv,
                                     "05.Flexible Numbering"sv,
                                     "06.Account Code/Special Carrier"sv,
                                     "07.Timer"sv,
                                     "08.Voice Mail"sv,
                                     "09.Miscellaneous"sv,
                                     "10.System Time"sv,
                                     "11.Version"sv};
// Eleven items need single rows: they fill rows 6 to 16, whereas a step of 2 would carry the last
// one to row 26, past the entry. Going beyond 9 also calls for the width of 2 and the prompt with
// two blanks.
constexpr std::array kSystemFields = {
    menu_entry(kSystemItems, {28, 6, 1, kEntryColumn, kSelectRow, 2, 1, 3})};
constexpr auto kSystemScreenItems = menu_items("System Menu", kSelectTwo, kSelectRow);

constexpr std::array kTollItems = {"1.TRS Deny"sv, "2.TRS Exception"sv};
constexpr std::array kTollFields = {
    menu_entry(kTollItems, {30, 8, 2, kEntryColumn, kSelectRow, 1, 1, 4})};
constexpr auto kTollScreenItems = menu_items("Toll Restriction Menu", kSelect, kSelectRow);

// The order of the texts sets what a typed number means, so an item added in the middle renumbers
// those after it.
constexpr std::array kArsItems = {"1.ARS Mode/Time/Modify Data"sv, "2.ARS Routing Plan"sv,
                                  "3.ARS Leading Digit"sv};
constexpr std::array kArsFields = {
    menu_entry(kArsItems, {30, 7, 2, kEntryColumn, kSelectRow, 1, 1, 5})};
constexpr auto kArsScreenItems = menu_items("ARS Menu", kSelect, kSelectRow);

constexpr std::array kAuxItems = {"1.Music & Paging"sv, "2.Administration & SMDR & MODEM"sv,
                                  "3.DISA"sv};
constexpr std::array kAuxFields = {
    menu_entry(kAuxItems, {30, 7, 2, kEntryColumn, kSelectRow, 1, 1, 6})};
constexpr auto kAuxScreenItems = menu_items("Aux. Ports Menu", kSelect, kSelectRow);

// --- ORVA Management (38) and ORVA Connect/Disconnect (41) ----------------------------------
constexpr std::array kManagementItems = {"1.System Data Save (ORVA->PC Memory)"sv,
                                         "2.System Data Load (PC Memory->ORVA)"sv, "3.Test"sv};
// Help comes from page 38, the number of this screen, and not from page 1 as for the branches of
// the programming menu.
constexpr std::array kManagementFields = {
    menu_entry(kManagementItems, {24, 7, 2, kEntryColumn, kSelectRow, 1, 38, 1})};
constexpr auto kManagementScreenItems =
    menu_items("ORVA Management Main Menu", kSelect, kSelectRow);

constexpr std::array kConnectItems = {"1.RS-232C Connect"sv, "2.MODEM Connect"sv, "3.Disconnect"sv};
constexpr std::array kConnectFields = {
    menu_entry(kConnectItems, {30, 7, 2, kEntryColumn, kSelectRow, 1, 41, 1})};
constexpr auto kConnectScreenItems =
    menu_items("ORVA Connect/Disconnect Main Menu", kSelect, kSelectRow);

// --- Other Function (45) and Option (48): engineering screens without help ----------------
constexpr std::array kOtherFunctionItems = {
    "1.Memory Read/Write    "sv, "2.Memory Online Monitor"sv, "3.Option               "sv,
    "4.Option All Dump      "sv};
// With page 99 and item 0, F4 stays silent here, unlike the pair 0 and 0 on the test menu. The
// list takes rows 8 to 14.
constexpr std::array kOtherFunctionFields = {
    menu_entry(kOtherFunctionItems, {29, 8, 2, kEntryColumn, kSelectRow, 1, kEngineeringHelp, 0})};
constexpr auto kOtherFunctionScreenItems = menu_items("Other Function", kSelect, kSelectRow);

// The single-digit items begin with a blank so that their numbers line up with the 10, and the
// trailing blanks bring the texts to one length. The blanks count in stride_of(), so a new item
// should be padded alike to keep the list even.
constexpr std::array kOptionItems = {
    " 1.ADDRESS SETTING          "sv, " 2.TSW,RESOUCE              "sv,
    " 3.CM EXT LINK              "sv, " 4.CM EXT CCT               "sv,
    " 5.CM CO/DOOR LINK CCT      "sv, " 6.GCM                      "sv,
    " 7.C LEVEL TSW              "sv, " 8.MAJOR ALARM              "sv,
    " 9.MINOR ALARM              "sv, "10.DB ERROR & NPR COUNTER   "sv};
// One constant for both the field and the entry line, which keeps the digit inside the brackets.
// The ten items fill rows 6 to 15.
constexpr int kOptionSelectRow = 22;
constexpr std::array kOptionFields = {
    menu_entry(kOptionItems, {31, 6, 1, kEntryColumn, kOptionSelectRow, 2, kEngineeringHelp, 0})};
constexpr auto kOptionScreenItems = menu_items("Option", kSelectTwo, kOptionSelectRow);

// --- Test Menu (57), with the frame of its Configuration box -------------------------------
constexpr std::array kTestItems = {"1. DTMF G/R Test    "sv, "2. EXT card Test    "sv,
                                   "3. CO card Test     "sv, "4. DISA card Test   "sv,
                                   "5. DPH,RMT,CONF Test"sv, "6. Caller ID Test   "sv,
                                   "7. SIC Test         "sv, "8. PT Test          "sv};
// Page 0 with item 0 makes F4 beep, while the main menu uses item 1 of the same page. The eight
// items fill rows 5 to 19, and the longest, with 20 characters, ends at column 47, well left of
// the frame at column 64.
constexpr std::array kTestFields = {
    menu_entry(kTestItems, {28, 5, 2, kEntryColumn, kSelectRow, 1, 0, kNoHelpBeep})};
// The frame runs from column 64, row 3 to column 80, row 16. The line on row 5 sets off the
// heading on row 4, and the upright line at column 72 halves the space below it into two parts of
// 7 columns. These numbers depend on one another: moving the frame means changing the box, the
// corner, both lines and the heading.
constexpr std::array kTestScreenItems = {
    item::text(1, 1, "Test Menu"),
    item::fields(),
    item::text(kSelectColumn, kSelectRow, kSelect),
    item::box(64, 3),
    item::corner(80, 16),
    item::hline(64, 5, 80),
    item::vline(72, 5, 16),
    item::text(65, 4, "Configuration"),
};

}  // namespace

// The main menu has a key set of its own; its branches share key_set_id::menu.
constexpr ScreenDef main_menu_screen =
    menu(screen_number::main_menu, kMainScreenItems, kMainFields, key_set_id::main_menu);
constexpr ScreenDef programming_menu_screen = menu(
    screen_number::programming_menu, kProgrammingScreenItems, kProgrammingFields, key_set_id::menu);
constexpr ScreenDef line_menu_screen =
    menu(screen_number::line_menu, kLineScreenItems, kLineFields, key_set_id::menu);
constexpr ScreenDef station_menu_screen =
    menu(screen_number::station_menu, kStationScreenItems, kStationFields, key_set_id::menu);
constexpr ScreenDef system_menu_screen =
    menu(screen_number::system_menu, kSystemScreenItems, kSystemFields, key_set_id::menu);
constexpr ScreenDef toll_restriction_menu_screen =
    menu(screen_number::toll_restriction_menu, kTollScreenItems, kTollFields, key_set_id::menu);
constexpr ScreenDef ars_menu_screen =
    menu(screen_number::ars_menu, kArsScreenItems, kArsFields, key_set_id::menu);
constexpr ScreenDef aux_ports_menu_screen =
    menu(screen_number::aux_ports_menu, kAuxScreenItems, kAuxFields, key_set_id::menu);
constexpr ScreenDef management_menu_screen = menu(
    screen_number::management_menu, kManagementScreenItems, kManagementFields, key_set_id::menu);
constexpr ScreenDef connect_menu_screen =
    menu(screen_number::connect_menu, kConnectScreenItems, kConnectFields, key_set_id::menu);
// Uses the exit-only key set although it has a number entry, as do the Option and Test menus
// below.
constexpr ScreenDef other_function_menu_screen =
    menu(screen_number::other_function_menu, kOtherFunctionScreenItems, kOtherFunctionFields,
         key_set_id::exit_only);
constexpr ScreenDef option_menu_screen =
    menu(screen_number::option_menu, kOptionScreenItems, kOptionFields, key_set_id::exit_only);
constexpr ScreenDef test_menu_screen =
    menu(screen_number::test_menu, kTestScreenItems, kTestFields, key_set_id::exit_only);

}  // namespace e7700
