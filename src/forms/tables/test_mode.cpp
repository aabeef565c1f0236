// SPDX-License-Identifier: MIT
// Test mode layouts. The card-test screens frame their result grids with a box, a rule under
// the headings and a line between the cards; the results themselves are painted by the tests
// (src/maint) at the columns under their headings.
#include "forms/tables/test_mode.h"

#include <array>
#include <string_view>

#include "forms/key_sets.h"

namespace e7700 {
namespace {

// Builds the definitions of the test screens at compile time from fixed lists of texts, boxes and
// lines. A list reaches this function either as written or after with_ports or sic_items has added
// the port or channel numbers to it. The span only refers to the list, so each list is a named
// constant at namespace scope rather than a temporary. The screens have no entry fields here: the
// third member stays empty, and the brackets in the prompts are plain text.
constexpr ScreenDef screen(int number, std::span<const ScreenItem> items, std::uint8_t key_set) {
    // The strip is looked up from the same key_set that is stored, so the two cannot disagree. The
    // definitions are constexpr, so an index outside key_sets stops the build. The cast of the
    // number gives no such protection: a value above 255 would wrap silently.
    return {static_cast<std::uint8_t>(number), items, {}, key_set, key_sets[key_set].strip, 0};
}

// Test Entry (row 15) and System Selection (row 17) both place this text at column 25, which puts
// the blank between the brackets at column 51. Changing the wording or the length moves that blank
// on both screens.
constexpr std::string_view kReady = "Are you ready? (Y/N) ==> [ ]";
// The literals have static storage, so a view of them stays valid in the finished screen items and
// no number has to be formatted.
constexpr std::array<std::string_view, 8> kPorts = {"1", "2", "3", "4", "5", "6", "7", "8"};

// The items, then the eight port numbers down from (column, first_row).
template <std::size_t N>
constexpr std::array<ScreenItem, N + 8> with_ports(const std::array<ScreenItem, N>& items,
                                                   int column, int first_row) {
    // N is deduced from the heading list, so the result grows by itself when a heading is added.
    std::array<ScreenItem, N + 8> out{};
    // The heading items keep their order and come first, so the box and its lines precede the
    // numbers in the list.
    for (std::size_t i = 0; i < N; ++i) out[i] = items[i];
    // The port index doubles as the row offset: with first_row 10, port 1 stands on row 10 and
    // port 8 on row 17. The caller must leave eight free rows between the rule under the headings
    // and the bottom of the box.
    for (std::size_t p = 0; p < 8; ++p)
        out[N + p] = item::text(column, first_row + static_cast<int>(p), kPorts[p]);
    return out;
}

// --- Test Entry (55) -----------------------------------------------------------------------
constexpr std::array kTestEntryItems = {
    item::text(1, 1, "Test Entry"),
    item::text(7, 10, "When you start the test mode, the Orvalon stops"),
    item::text(7, 11, "functioning and goes into the test mode. All telephones are discon-"),
    item::text(7, 12, "nected."),
    item::text(25, 15, kReady),
    item::text(1, 24, "Enter Y(Yes) or N(No) , and hit ENTER key"),
};

// --- System Selection (56) -----------------------------------------------------------------
constexpr std::array kSystemSelectionItems = {
    item::text(1, 1, "System Selection"),
    item::text(10, 6, "System Selection"),
    item::text(20, 8, "Which System do you select? (M/S/E) ==> [ ]"),
    item::text(10, 11, "End of Test"),
    item::text(15, 13, "When you finish testing, the communication between the"),
    item::text(15, 14, "terminal and the Orvalon is Disconnected."),
    item::text(15, 15, "The ORVA starts functioning again."),
    item::text(25, 17, kReady),
};

// --- DTMF G/R Test (58): four receivers of EXT1 and EXT2 -----------------------------------
constexpr std::array kDtmfItems = {
    item::text(1, 1, "DTMF G/R Test"),
    item::box(23, 7),
    item::corner(56, 15),
    item::vline(31, 7, 15),
    item::vline(40, 7, 15),
    item::vline(48, 7, 15),
    item::hline(23, 10, 56),
    item::text(26, 8, "TSW"),
    item::text(25, 9, "DTMF-G"),
    item::text(34, 8, "EXT"),
    item::text(33, 9, "DTMF-R"),
    item::text(42, 9, "EXT1"),
    item::text(50, 9, "EXT2"),
    item::text(28, 11, "1"),
    item::text(28, 12, "1"),
    item::text(28, 13, "2"),
    item::text(28, 14, "2"),
    item::text(36, 11, "1"),
    item::text(36, 12, "2"),
    item::text(36, 13, "1"),
    item::text(36, 14, "2"),
    item::text(24, 17, "Enter EXT card no. (1-2,*) => [ ]"),
};

// --- EXT card Test (59): digital and data of ports 1-8 on EXT1-EXT4 -------------------------
constexpr std::array kExtHead = {
    item::text(1, 1, "EXT card Test"),
    item::box(16, 4),
    item::corner(63, 18),
    item::vline(22, 4, 18),
    item::vline(33, 4, 18),
    item::vline(43, 4, 18),
    item::vline(53, 4, 18),
    item::hline(22, 6, 63),
    item::hline(16, 9, 63),
    item::text(18, 7, "Port"),
    item::text(26, 5, "EXT1"),
    item::text(36, 5, "EXT2"),
    item::text(46, 5, "EXT3"),
    item::text(56, 5, "EXT4"),
    item::text(24, 7, "Digi"),
    item::text(24, 8, "tal"),
    item::text(29, 7, "Data"),
    item::text(34, 7, "Digi"),
    item::text(34, 8, "tal"),
    item::text(39, 7, "Data"),
    item::text(44, 7, "Digi"),
    item::text(44, 8, "tal"),
    item::text(49, 7, "Data"),
    item::text(54, 7, "Digi"),
    item::text(54, 8, "tal"),
    item::text(59, 7, "Data"),
    item::text(24, 21, "Enter EXT card no. (1-4,*) => [ ]"),
};
// Rows 10-17 fit exactly between the rule on row 9 and the bottom edge on row 18. One set of
// numbers at the left serves all four card columns.
constexpr auto kExtItems = with_ports(kExtHead, 19, 10);

// --- CO card Test (60): path and five line tests, CO1 (8 lines) and CO2 (4 lines) ----------
constexpr std::array kCoHead = {
    item::text(1, 1, "CO card Test"),
    item::box(7, 4),
    item::corner(74, 18),
    item::vline(13, 4, 18),
    item::vline(43, 4, 18),
    item::hline(13, 6, 74),
    item::hline(7, 9, 74),
    item::text(27, 5, "CO1"),
    item::text(57, 5, "CO2"),
    item::text(9, 7, "Port"),
    item::text(14, 7, "Path"),
    item::text(19, 7, "CUR."),
    item::text(19, 8, "DTCT"),
    item::text(24, 7, "FLSH"),
    item::text(29, 7, "PLS"),
    item::text(29, 8, "DIAL"),
    item::text(34, 7, "DTMF"),
    item::text(34, 8, "DIAL"),
    item::text(39, 7, "Bell"),
    item::text(39, 8, "DTCT"),
    item::text(44, 7, "Path"),
    item::text(49, 7, "CUR."),
    item::text(49, 8, "DTCT"),
    item::text(54, 7, "FLSH"),
    item::text(59, 7, "PLS"),
    item::text(59, 8, "DIAL"),
    item::text(64, 7, "DTMF"),
    item::text(64, 8, "DIAL"),
    item::text(69, 7, "Bell"),
    item::text(69, 8, "DTCT"),
    item::text(24, 22, "Enter CO card no. (1-2,*) => [ ]"),
};
// The eight rows are needed for CO1; CO2 has only four lines but shares the same port column.
constexpr auto kCoItems = with_ports(kCoHead, 10, 10);

// --- DISA card Test (61): the four DISA circuits ---------------------------------------------
constexpr std::array kDisaItems = {
    item::text(1, 1, "DISA card Test"),
    item::box(24, 6),
    item::corner(60, 14),
    item::vline(30, 6, 14),
    item::vline(38, 6, 14),
    item::vline(47, 6, 14),
    item::vline(52, 6, 14),
    item::hline(24, 9, 60),
    item::text(26, 7, "DISA"),
    item::text(26, 8, "Port"),
    item::text(32, 7, "CO-CO"),
    item::text(32, 8, "Path"),
    item::text(41, 7, "DTMF"),
    item::text(39, 8, "Repeater"),
    item::text(48, 7, "OGM"),
    item::text(54, 7, "TONE"),
    item::text(53, 8, "Detect"),
    item::text(26, 10, "1-1"),
    item::text(26, 11, "1-2"),
    item::text(26, 12, "2-1"),
    item::text(26, 13, "2-2"),
};

// --- DPH,RMT,CONF Test (62) -----------------------------------------------------------------
constexpr std::array kDphRmtConfItems = {
    item::text(1, 1, "DPH,RMT,CONF Test"),
    item::box(24, 4),
    item::corner(57, 17),
    item::vline(31, 4, 17),
    item::vline(50, 4, 17),
    item::hline(24, 7, 57),
    item::hline(24, 10, 57),
    item::text(26, 5, "DPH"),
    item::text(37, 5, "Port1"),
    item::text(37, 6, "Port2"),
    item::text(26, 8, "RMT"),
    item::text(32, 8, "Digital Loop Back"),
    item::text(32, 9, "Analog  Loop Back"),
    item::text(26, 11, "CONF"),
    item::text(34, 11, "CONF Trunk 1"),
    item::text(34, 12, "CONF Trunk 2"),
    item::text(34, 13, "CONF Trunk 3"),
    item::text(34, 14, "CONF Trunk 4"),
    item::text(34, 15, "CONF Trunk 5"),
    item::text(34, 16, "CONF Trunk 6"),
    item::text(15, 22, "Enter card no. (DPH=1,RMT=2,CONF=3) => [ ]"),
};

// --- Caller ID Test (63): the loop back of the caller ID units of CO1 and CO2 ---------------
constexpr std::array kCallerIdHead = {
    item::text(1, 1, "Caller ID Test"),
    item::box(21, 4),
    item::corner(55, 17),
    item::vline(28, 4, 17),
    item::vline(42, 4, 17),
    item::hline(28, 6, 55),
    item::hline(21, 8, 55),
    item::text(34, 5, "CO1"),
    item::text(48, 5, "CO2"),
    item::text(23, 7, "Port"),
    item::text(30, 7, "Loop Back"),
    item::text(44, 7, "Loop Back"),
    item::text(24, 19, "Enter CO card no. (1-2,*) => [ ]"),
};
// The headings take one row less here than on the EXT and CO screens, so the ports start on row 9
// and end on row 16, just above the bottom edge on row 17.
constexpr auto kCallerIdItems = with_ports(kCallerIdHead, 24, 9);

// --- SIC Test (64): channels 1-15 and 17-31, numbers right-aligned over their marks ---------
constexpr std::array<std::string_view, 31> kChannels = {
    "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13", "14", "15", "16",
    "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31"};
// The rules on rows 11, 13 and 15 leave four single rows: channel numbers on 10 and 14, path
// results on 12 and 16. sic_items writes to rows 10 and 14 by number, so moving the CH labels
// means changing it as well.
constexpr std::array kSicHead = {
    item::text(1, 1, "SIC Test"), item::box(5, 9),           item::corner(74, 17),
    item::vline(12, 9, 17),       item::hline(5, 11, 74),    item::hline(5, 13, 74),
    item::hline(5, 15, 74),       item::text(8, 10, "CH"),   item::text(7, 12, "Path"),
    item::text(8, 14, "CH"),      item::text(7, 16, "Path"),
};
// Adds two channel numbers per step, channel k in the upper band and channel k + 16 below it in
// the same column. Channel 16 falls between the two ranges and is not shown.
constexpr auto sic_items() {
    // Sets both the array size and the loop bound. A sixteenth step would read past the end of
    // kChannels and place its numbers beyond the right edge at column 74.
    constexpr int kShown = 15;
    // 11 heading items and 2 * 15 numbers make 41, which the two loops fill exactly.
    std::array<ScreenItem, kSicHead.size() + 2 * kShown> out{};
    std::size_t n = 0;
    for (const ScreenItem& i : kSicHead) out[n++] = i;
    // k is the channel number itself, so it starts at 1 and the table index has to be adjusted.
    for (int k = 1; k <= kShown; ++k) {
        const std::string_view low = kChannels[static_cast<std::size_t>(k - 1)];
        // Index k + 15 holds channel k + 16: k = 1 reads index 16, "17", and k = 15 reads index
        // 30, "31", the last entry.
        const std::string_view high = kChannels[static_cast<std::size_t>(k + 15)];
        // This is the second column of the mark: 15 for k = 1 and 71 for k = 15, which still lies
        // inside the box.
        const int right = 4 * k + 11;  // the mark of channel k stands at 4k + 10, 2 wide
        // Subtracting the length aligns the last digit with the mark's right column: "9" starts at
        // 47 (right = 47), while "10" starts at 50 (right = 51).
        out[n++] = item::text(right + 1 - static_cast<int>(low.size()), 10, low);
        // These numbers all have two digits, so they start at 4k + 10, the same column as the
        // mark.
        out[n++] = item::text(right + 1 - static_cast<int>(high.size()), 14, high);
    }
    return out;
}
// Naming the result gives the array static storage for the span in the screen definition to refer
// to.
constexpr auto kSicItems = sic_items();

// --- PT Test (65): normal and OHCA paths of ports 1-8 on EXT1-EXT4 --------------------------
constexpr std::array kPtHead = {
    item::text(1, 1, "PT Test"),
    item::box(8, 4),
    item::corner(70, 18),
    item::vline(13, 4, 18),
    item::vline(27, 4, 18),
    item::vline(41, 4, 18),
    item::vline(55, 4, 18),
    item::hline(13, 6, 70),
    item::hline(8, 9, 70),
    item::text(18, 5, "EXT1"),
    item::text(32, 5, "EXT2"),
    item::text(46, 5, "EXT3"),
    item::text(60, 5, "EXT4"),
    item::text(15, 7, "Normal"),
    item::text(16, 8, "Path"),
    item::text(22, 7, "OHCA"),
    item::text(22, 8, "Path"),
    item::text(29, 7, "Normal"),
    item::text(30, 8, "Path"),
    item::text(36, 7, "OHCA"),
    item::text(36, 8, "Path"),
    item::text(43, 7, "Normal"),
    item::text(44, 8, "Path"),
    item::text(50, 7, "OHCA"),
    item::text(50, 8, "Path"),
    item::text(57, 7, "Normal"),
    item::text(58, 8, "Path"),
    item::text(64, 7, "OHCA"),
    item::text(64, 8, "Path"),
    item::text(10, 19, "You must connect the following PT with extension ports."),
    item::text(10, 20, "  Normal Path : ZR-T12 or ZR-T24 digital telephone"),
    item::text(10, 21, "  OHCA Path   : ZR-T24S digital telephone with speakerphone"),
    item::text(14, 22, "Enter EXT card no. (1-4,*) => [ ]"),
};
// The ports take rows 10-17, inside the box that ends on row 18; the connection notes start right
// below it on row 19.
constexpr auto kPtItems = with_ports(kPtHead, 10, 10);

}  // namespace

// A constexpr variable at namespace scope is local to its source file unless an earlier
// declaration made it extern, so the extern declaration must come before this definition.
constexpr ScreenDef test_entry_screen =
    screen(screen_number::test_entry, kTestEntryItems, key_set_id::none);
constexpr ScreenDef system_selection_screen =
    screen(screen_number::system_selection, kSystemSelectionItems, key_set_id::none);
constexpr ScreenDef dtmf_test_screen =
    screen(screen_number::dtmf_test, kDtmfItems, key_set_id::exit_only);
// Takes kExtItems, not kExtHead: the bare heading list would compile too, but the port numbers
// would be missing.
constexpr ScreenDef ext_card_test_screen =
    screen(screen_number::ext_card_test, kExtItems, key_set_id::exit_only);
constexpr ScreenDef co_card_test_screen =
    screen(screen_number::co_card_test, kCoItems, key_set_id::exit_only);
// Unlike the EXT, CO and DTMF screens, this list has no prompt for a card number.
constexpr ScreenDef disa_test_screen =
    screen(screen_number::disa_test, kDisaItems, key_set_id::exit_only);
// The number asked for here selects a kind of card, 1 to 3, and the prompt offers no "*".
constexpr ScreenDef dph_rmt_conf_test_screen =
    screen(screen_number::dph_rmt_conf_test, kDphRmtConfItems, key_set_id::exit_only);
constexpr ScreenDef caller_id_test_screen =
    screen(screen_number::caller_id_test, kCallerIdItems, key_set_id::exit_only);
// Needs the list completed by sic_items; kSicHead alone has the frame and labels but no channel
// numbers.
constexpr ScreenDef sic_test_screen =
    screen(screen_number::sic_test, kSicItems, key_set_id::exit_only);
constexpr ScreenDef pt_test_screen =
    screen(screen_number::pt_test, kPtItems, key_set_id::exit_only);

}  // namespace e7700
