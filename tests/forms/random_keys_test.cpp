// SPDX-License-Identifier: MIT
// Random keys against every screen table of the form engine and a page of every field type:
// refused keys beep and change nothing else, no cell takes a character outside its field's
// set, the cursor never leaves the field, nothing overruns a cell (the sanitizers watch).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "console/console.h"
#include "forms/dialogs.h"
#include "forms/draw_screen.h"
#include "forms/field_editors.h"
#include "forms/key_sets.h"
#include "forms/page_loop.h"
#include "forms/screen_registry.h"
#include "forms/tables/charsets.h"
#include "forms/tables/menu_screens.h"
#include "forms/tables/option_lists.h"
#include "platform/key_decoder.h"
#include "support/fake_terminal.h"
#include "support/screen_text.h"

namespace e7700 {
namespace {

using testing::FakeTerminal;
using testing::ScriptExhausted;

// Replays growing prefixes of random key sequences against the menu entry editor, a page of mixed
// fields and the dialogs on row 24. Each prefix starts from a new ToolRun, so the frames for n - 1
// and n keys differ just by what key n did. The replay loops have no exit of their own: the fake
// terminal throws ScriptExhausted once the typed keys are used up, and the state at that moment is
// examined. The generators have constant seeds, so a failing sequence can be repeated.
constexpr int kMenuScreens[] = {0, 1, 2, 5, 12, 24, 27, 31, 38, 41, 45, 48, 57};

// Keys a user can press. F4 (help), Alt+P (print file) and Alt+V (version screen) open other
// screens and are tested on their own.
std::vector<KeyCode> key_pool() {
    std::vector<KeyCode> pool = {
        KEY_ESC,  KEY_BS,        KEY_SHIFT_TAB, KEY_TAB,    KEY_ENTER,  KEY_SPACE,
        KEY_F1,   KEY_F2,        KEY_F3,        KEY_F5,     KEY_F6,     KEY_F7,
        KEY_F8,   KEY_F9,        KEY_F10,       KEY_HOME,   KEY_UP,     KEY_PGUP,
        KEY_LEFT, KEY_RIGHT,     KEY_END,       KEY_DOWN,   KEY_PGDN,   KEY_INS,
        KEY_DEL,  KEY_CTRL_HOME, KEY_SHIFT_F7,  KEY_ALT_F7, KEY_ALT_F1, KEY_HIDDEN_SEQUENCE,
        0x4A2D,   0x4E2B,        0x1200,        0x3100};
    // Covers the 95 printable ASCII characters, 0x20 to 0x7E.
    for (int c = 0x20; c < 0x7F; ++c) pool.push_back(ascii_key(static_cast<unsigned char>(c)));
    // Editing keys come often, so that edits reach every position.
    for (int i = 0; i < 6; ++i)
        for (KeyCode k : {KEY_RIGHT, KEY_LEFT, KEY_INS, KEY_DEL, KEY_BS, KEY_SPACE, KEY_ENTER})
            pool.push_back(k);
    // The pool holds 34 listed key words, 95 characters and 42 repeats, 171 entries in all; the
    // right arrow, for one, fills seven of them.
    return pool;
}

// Takes the generator by reference, so successive calls continue its stream and give different
// sequences. Adding or removing a draw here changes the sequences that follow.
std::vector<KeyCode> random_keys(std::mt19937& rng, std::size_t n) {
    static const std::vector<KeyCode> pool = key_pool();
    // Both bounds of the distribution are inclusive, hence size() - 1.
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    std::uniform_int_distribution<int> word(0, 0xFFFF);
    std::vector<KeyCode> keys;
    for (std::size_t i = 0; i < n; ++i) {
        KeyCode k = pool[pick(rng)];
        // About one key in sixteen is replaced by an arbitrary 16-bit word, which reaches values
        // the pool does not list.
        if (rng() % 16 == 0) k = static_cast<KeyCode>(word(rng));  // any key word at all
        // Must come after the arbitrary word, which can also hit one of these three. Enter is put
        // in their place instead of dropping them, so the result has exactly n keys.
        if (k == KEY_F4 || k == KEY_ALT_P || k == KEY_ALT_V) k = KEY_ENTER;
        keys.push_back(k);
    }
    return keys;
}

// What the user saw while the program waited for the key after a prefix of the keys.
struct Frame {
    CellGrid cells;
    CursorState cursor;
    // A running total for the whole run: key n was refused when the count after n keys is higher
    // than after n - 1.
    int beeps;
};

// One run of the tool's console on a fake terminal, from nothing.
struct ToolRun {
    // Members are constructed in declaration order, and terminal is built from clock and console
    // from both, so this order has to be kept.
    VirtualClock clock;
    FakeTerminal terminal{clock};
    Console console{terminal, clock};
    FormState state;
    Frame frame() const { return {terminal.shown(), terminal.shown_cursor(), terminal.beeps()}; }
};

// Takes a byte because screen cells hold unsigned codes; the cast brings it back to the char type
// of the set. A blank counts only if the set contains it, so callers allow it separately.
bool in(CharSet set, std::uint8_t c) {
    return set.find(static_cast<char>(c)) != CharSet::npos;
}

// --- Menu entries ----------------------------------------------------------------------------

Frame menu_replay(const ScreenDef& def, const std::vector<KeyCode>& keys, std::size_t n) {
    // Draws the menu first, queues the first n keys and then edits until the terminal runs dry.
    // With n = 0 the result is the screen as the editor waits for its first key.
    ToolRun run;
    draw_screen(run.console, run.state, def, {});
    const Frame drawn = run.frame();
    for (std::size_t i = 0; i < n; ++i) run.terminal.type(keys[i]);
    // Three bytes are enough for the widest menu entry, two digits, and the terminator.
    std::array<char, 3> entry = {' ', '\0', '\0'};  // the menu's one-blank entry text
    try {
        for (;;) {
            // The entry text is kept between calls, so when a key ends the editor the next call
            // carries on with the text it left. The returned key is not used.
            edit_direct(run.console, run.state, entry, def.fields[kMenuEntryField], true);
            const auto text = std::string_view(entry.data());
            EXPECT_LE(text.size(), def.fields[0].width);
        }
    } catch (const ScriptExhausted&) {
    }
    (void)drawn;
    return run.frame();
}

TEST(RandomKeys, MenuEntriesKeepToTheirFieldAndCharacters) {
    std::mt19937 rng(7700);
    for (int number : kMenuScreens) {
        // Dereferenced without a test, so each number in kMenuScreens must belong to a registered
        // screen.
        const ScreenDef& def = *find_screen(number);
        const FieldDef& f = def.fields[kMenuEntryField];
        SCOPED_TRACE(number);
        for (int round = 0; round < 3; ++round) {
            const std::vector<KeyCode> keys = random_keys(rng, 40);
            Frame before = menu_replay(def, keys, 0);
            // A copy of its own, because before moves on with each key while the area outside the
            // entry is always compared with the first drawing.
            const CellGrid drawn = before.cells;
            // Replaying from nothing is quadratic: forty keys mean 1 + 2 + ... + 40 = 820 typed
            // keys a round.
            for (std::size_t n = 1; n <= keys.size(); ++n) {
                const Frame after = menu_replay(def, keys, n);
                SCOPED_TRACE(::testing::Message()
                             << "key " << n << " = " << std::hex << keys[n - 1]);
                // A higher beep count marks key n as refused, and then the screen must equal the
                // frame before it. The key words 0x1200 and 0x3100 are left out of this
                // comparison.
                if (after.beeps > before.beeps && keys[n - 1] != 0x1200 && keys[n - 1] != 0x3100) {
                    EXPECT_EQ(after.cells, before.cells) << "a refused key changed the screen";
                }
                for (int column = 1; column <= kScreenColumns; ++column)
                    for (int row = 1; row <= kScreenRows; ++row) {
                        // Columns and rows count from one and cells are stored row by row: with 80
                        // columns, column 46 of row 22 is cell 21 * 80 + 45 = 1725.
                        const std::size_t at = (row - 1) * kScreenColumns + (column - 1);
                        // The entry covers exactly width columns; the brackets on both sides
                        // belong to the part that may not change.
                        const bool entry = row == f.entry_row && column >= f.entry_column &&
                                           column < f.entry_column + f.width;
                        // Inside the entry a blank or a character of the set is accepted. Outside
                        // it the first differing cell ends the test through ASSERT_EQ, which
                        // avoids a message for each further cell.
                        if (entry)
                            EXPECT_TRUE(after.cells[at].ch == ' ' ||
                                        in(f.charset, after.cells[at].ch));
                        else
                            ASSERT_EQ(after.cells[at], drawn[at]) << column << "," << row;
                    }
                if (after.cursor.visible()) {
                    EXPECT_EQ(after.cursor.row, f.entry_row);
                    EXPECT_GE(after.cursor.column, f.entry_column);
                    // One column past the text is allowed, where the cursor stands after a full
                    // entry: a one-digit entry at column 46 permits 46 and 47.
                    EXPECT_LE(after.cursor.column, f.entry_column + f.width);
                }
                before = after;
            }
        }
    }
}

// --- A page of every field type --------------------------------------------------------------

constexpr std::uint8_t kStride = 22;
// Sixteen fields, matched by index with kInitial and laid out as four lines of four. The last one
// has a type value, 40, that check_cells has no case for, so the page loop also meets a field of
// unknown type. Fields that show something need separate areas, since inside_a_field identifies
// them by position.
constexpr FieldDef kPage[] = {
    {.type = FieldType::bracketed_entry,
     .entry_column = 10,
     .entry_row = 4,
     .width = 4,
     .charset = charset::digits,
     .prompt = prompt::numeric},
    {.type = FieldType::plain_entry,
     .entry_column = 30,
     .entry_row = 4,
     .width = 10,
     .charset = charset::comment,
     .prompt = prompt::alphanumeric},
    {.type = FieldType::selecting,
     .option_column = 50,
     .option_row = 4,
     .step_column = 6,
     .width = 4,
     .option_stride = 4,
     .options = options::seconds_1_5_to_4_5},
    {.type = FieldType::selecting_unless_slave_only,
     .option_column = 10,
     .option_row = 6,
     .width = 2,
     .option_stride = 8,
     .options = options::disable_enable,
     .prompt = prompt::select},
    {.type = FieldType::option_number,
     .option_column = 30,
     .option_row = 6,
     .width = 2,
     .option_stride = 10,
     .options = options::disable_ext},
    {.type = FieldType::option_number_per_unit,
     .option_column = 50,
     .option_row = 6,
     .width = 2,
     .option_stride = 10,
     .options = options::disable_ext},
    {.type = FieldType::option_jack,
     .option_column = 10,
     .option_row = 8,
     .width = 2,
     .option_stride = 9,
     .options = options::disable_jack},
    {.type = FieldType::time_of_day,
     .option_column = 30,
     .option_row = 8,
     .width = 2,
     .option_stride = 10,
     .options = options::disable_time},
    {.type = FieldType::hour,
     .option_column = 50,
     .option_row = 8,
     .width = 2,
     .option_stride = 11,
     .options = options::disable_hour},
    {.type = FieldType::flexible_key,
     .option_column = 10,
     .option_row = 10,
     .width = 11,
     .option_stride = 19,
     .options = options::flexible_key_kinds},
    {.type = FieldType::flexible_key_restricted,
     .option_column = 40,
     .option_row = 10,
     .width = 11,
     .option_stride = 19,
     .options = options::flexible_key_kinds},
    {.type = FieldType::flexible_key_more_restricted,
     .option_column = 10,
     .option_row = 12,
     .width = 11,
     .option_stride = 19,
     .options = options::flexible_key_kinds},
    {.type = FieldType::placeholder},
    {.type = FieldType::selecting_unless_master_only,
     .option_column = 40,
     .option_row = 12,
     .width = 2,
     .option_stride = 8,
     .options = options::disable_enable},
    {.type = FieldType::bracketed_entry,
     .entry_column = 10,
     .entry_row = 14,
     .width = 16,
     .charset = charset::dial_with_marks,
     .prompt = prompt::numeric},
    {.type = static_cast<FieldType>(40)},
};
constexpr ScreenItem kPageItems[] = {item::text(1, 1, "Every field"), item::fields()};
// The stride must be the one fill and check_cells use to find a cell; with another value they
// would look at the wrong bytes.
constexpr ScreenDef kPageScreen{.number = 3,
                                .items = kPageItems,
                                .fields = kPage,
                                .key_set = key_set_id::paged_form,
                                .strip = key_sets[key_set_id::paged_form].strip,
                                .cell_stride = kStride};
// The product must equal the number of entries in kPage, 16, because navigation works on the full
// 4 x 4 page.
constexpr int kLines = 4, kPerLine = 4;

// Starting text of each field, by index in kPage. The restricted flexible keys start from kinds 09
// and 02, which their types offer; check_cells relies on that when it tests the kind later.
const char* const kInitial[] = {"12",   "Name",      "1",      "1",       "0/0000", "1/1234",
                                "1/07", "1/11:30/0", "0/09/1", "00/1/05", "09/ /",  "02/ /12#",
                                "",     "0",         "123P",   ""};

void fill(std::vector<char>& bytes) {
    for (std::size_t i = 0; i < std::size(kInitial); ++i) {
        std::string_view s = kInitial[i];
        // Copies no terminator, so the buffer has to be zeroed beforehand and each text must be
        // shorter than the stride. Text 9 goes to byte 9 * 22 = 198.
        std::copy(s.begin(), s.end(), bytes.begin() + static_cast<long>(i * kStride));
    }
}

// Each cell is still a text of its field's kind.
void check_cells(const std::vector<char>& bytes) {
    for (std::size_t i = 0; i < std::size(kPage); ++i) {
        const FieldDef& f = kPage[i];
        std::span<const char> c(bytes.data() + i * kStride, kStride);
        SCOPED_TRACE(i);
        // The whole stride is searched, so an edit that filled the cell to its last byte is
        // noticed here.
        EXPECT_NE(std::find(c.begin(), c.end(), '\0'), c.end()) << "cell not terminated";
        switch (f.type) {
            case FieldType::bracketed_entry:
            case FieldType::plain_entry:
                // Blanks are accepted besides the set, because a stored entry can be padded with
                // them.
                for (char ch : cell_text(c)) EXPECT_TRUE(ch == ' ' || in(f.charset, ch)) << ch;
                EXPECT_LE(cell_text(c).size(), f.width);
                break;
            case FieldType::selecting:
            case FieldType::selecting_unless_slave_only:
            case FieldType::selecting_unless_master_only:
                // Here the width is the number of choices: a field of width 4 may hold index 0 to
                // 3.
                EXPECT_LT(cell_index(c), f.width);
                break;
            case FieldType::flexible_key:
            case FieldType::flexible_key_restricted:
            case FieldType::flexible_key_more_restricted: {
                // The first two characters are the kind as decimal digits, so 09/ / gives 9.
                // Anything but digits would mostly fall outside the range checked next.
                const int kind = (c[0] - '0') * 10 + (c[1] - '0');
                EXPECT_GE(kind, 0);
                EXPECT_LE(kind, 10);
                // Started from kinds the type offers, the key stays among them.
                if (f.type == FieldType::flexible_key_restricted) {
                    EXPECT_TRUE(kind != 0 && kind != 7 && kind != 8) << kind;
                }
                if (f.type == FieldType::flexible_key_more_restricted) {
                    EXPECT_TRUE(kind == 2 || kind == 4 || kind == 5 || kind == 6 || kind == 9 ||
                                kind == 10)
                        << kind;
                }
                break;
            }
            case FieldType::option_number:
            case FieldType::option_jack:
            case FieldType::option_number_per_unit:
            case FieldType::time_of_day:
            case FieldType::hour:
                // The option number comes first in these cells, and each of these fields has two
                // options. The digits behind it are not examined.
                EXPECT_TRUE(c[0] == '0' || c[0] == '1');
                break;
            default:
                break;
        }
    }
}

// A visible cursor stands in the text of an entry field or in the option area of a field.
bool inside_a_field(const CursorState& cursor) {
    for (const FieldDef& f : kPage) {
        const bool entry = f.type == FieldType::bracketed_entry || f.type == FieldType::plain_entry;
        const int column = entry ? f.entry_column : f.option_column;
        const int row = entry ? f.entry_row : f.option_row;
        // An entry allows one column past its text, an option area ends within its stride: width 4
        // at column 10 gives 10 to 14, stride 8 at column 10 gives 10 to 17.
        const int last = entry ? column + f.width : column + f.option_stride - 1;
        if (cursor.row == row && cursor.column >= column && cursor.column <= last) return true;
    }
    return false;
}

Frame page_replay(const std::vector<KeyCode>& keys, std::size_t n, UnitRules units,
                  std::vector<char>* out = nullptr) {
    ToolRun run;
    // Declared outside the try block, so the cells survive the exception and can be checked and
    // copied out afterwards.
    std::vector<char> bytes(std::size(kPage) * kStride, '\0');
    fill(bytes);
    // A view of bytes, not a copy: edits made by page_loop land in the vector.
    const ScreenTextBuffer cells{bytes.data(), kStride, std::size(kPage)};
    draw_screen(run.console, run.state, kPageScreen, cells, units);
    for (std::size_t i = 0; i < n; ++i) run.terminal.type(keys[i]);
    int current = 0;
    try {
        // A key that ends the page makes page_loop return; it is entered again with the same
        // current and cells, so the rest of the keys is still used.
        for (;;)
            page_loop(run.console, run.state, kPageScreen, cells, kLines, kPerLine, current, units);
    } catch (const ScriptExhausted&) {
    }
    // Checked after the exception has left page_loop in the middle of its work, so current must be
    // in range at each wait for a key, not just on return.
    EXPECT_GE(current, 0);
    EXPECT_LT(current, kLines * kPerLine);
    if (out) *out = bytes;
    return run.frame();
}

TEST(RandomKeys, APageOfEveryFieldTypeStaysWellFormed) {
    std::mt19937 rng(1999);
    // The cases switch different fields to dashes: slave_only the selecting_unless_slave_only
    // field, master_only with the slave unit both the selecting_unless_master_only field and the
    // per-unit one.
    const UnitRules unit_cases[] = {{SystemConfiguration::both, Unit::master},
                                    {SystemConfiguration::slave_only, Unit::slave},
                                    {SystemConfiguration::master_only, Unit::slave}};
    for (UnitRules units : unit_cases) {
        for (int round = 0; round < 4; ++round) {
            const std::vector<KeyCode> keys = random_keys(rng, 60);
            Frame before = page_replay(keys, 0, units);
            for (std::size_t n = 1; n <= keys.size(); ++n) {
                SCOPED_TRACE(::testing::Message()
                             << "key " << n << " = " << std::hex << keys[n - 1]);
                std::vector<char> bytes;
                const Frame after = page_replay(keys, n, units, &bytes);
                check_cells(bytes);
                if (after.beeps > before.beeps) {
                    // A refused key leaves the screen as it was (the cursor may not move).
                    EXPECT_EQ(after.cells, before.cells);
                }
                EXPECT_TRUE(!after.cursor.visible() || inside_a_field(after.cursor));
                before = after;
            }
        }
    }
}

// --- The one-line dialogs ---------------------------------------------------------------------

struct Span {
    int first, last;  // columns of row 24 where a visible cursor may stand
};

// Selects the branch of dialog_run. The numeric value is what a failure trace shows, from 0 for
// copy to 4 for jack.
enum class Dialog { copy, comment, page_length, address, jack };

// Runs the dialog over and over on the keys, checking each result, until the keys run out.
void dialog_run(ToolRun& run, Dialog dialog, std::mt19937::result_type seed) {
    // A generator of its own, seeded alike for each prefix of a round, so the dialogs get the same
    // arguments whichever prefix is replayed.
    std::mt19937 rng(seed);
    for (;;) {
        switch (dialog) {
            case Dialog::copy: {
                const auto units = static_cast<SystemConfiguration>(rng() % 3);
                // An even number from 0 to 10; the record after it is the end of the same range,
                // so 8 is paired with 9.
                const int record = static_cast<int>(rng() % 6) * 2;
                const RangeRecord& r = range_records[static_cast<std::size_t>(record)];
                // The dialog can mark or report the row the cursor stands on, so it is given one
                // between 5 and 14.
                run.console.screen.set_cursor(1, 5 + static_cast<int>(rng() % 10));
                int start = 0, end = 0;
                const int row =
                    copy_range_dialog(run.console, run.state, start, end,
                                      static_cast<CopyMark>(rng() % 3), record, record + 1, units);
                // Leaves the switch, not the loop: the range is not checked after a cancel, but
                // the empty row below still is.
                if (row == kDialogCancelled) break;
                EXPECT_LE(start, end);
                // Slave-only systems use the upper half of the range and master-only ones the
                // lower: a maximum of 24 would split into 1 to 12 and 13 to 24, given a minimum of
                // 1.
                EXPECT_GE(start,
                          units == SystemConfiguration::slave_only ? r.maximum / 2 + 1 : r.minimum);
                EXPECT_LE(end,
                          units == SystemConfiguration::master_only ? r.maximum / 2 : r.maximum);
                break;
            }
            case Dialog::comment: {
                std::string name, comment;
                if (ask_file_and_comment(run.console, run.state, name, comment) ==
                    kDialogAccepted) {
                    // An accepted name may not be all blank; the comment may be empty.
                    EXPECT_NE(name.find_first_not_of(' '), std::string::npos);
                    EXPECT_LE(name.size(), 8u);
                    EXPECT_LE(comment.size(), 30u);
                    for (char ch : name) EXPECT_TRUE(in(FILE_NAME_CHARS, ch));
                    for (char ch : comment) EXPECT_TRUE(in(COMMENT_CHARS, ch));
                }
                break;
            }
            case Dialog::page_length: {
                std::string name;
                int length = 0;
                if (ask_file_and_page_length(run.console, run.state, name, length) ==
                    kDialogAccepted) {
                    // The limits hold for an accepted dialog; after a cancel length is not
                    // examined.
                    EXPECT_GE(length, 25);
                    EXPECT_LE(length, 99);
                }
                break;
            }
            case Dialog::address: {
                std::string system = "1", address = "      ";
                ask_system_and_address(run.console, run.state, system, address);
                // Checked whatever the dialog returned, so a cancel must also leave both texts
                // within their sets or blank.
                for (char ch : address) EXPECT_TRUE(ch == ' ' || in(charset::hexadecimal, ch));
                for (char ch : system) EXPECT_TRUE(ch == ' ' || in(charset::port_number, ch));
                break;
            }
            case Dialog::jack: {
                std::string text;
                ask_object_number(run.console, run.state, "Flexible Keys 1", object_prompt::jack,
                                  text);
                EXPECT_LE(text.size(), 2u);
                break;
            }
        }
        // Reached each time a dialog returns, accepted or cancelled, and requires it to have
        // cleared its line.
        EXPECT_EQ(testing::trimmed_row(run.console.screen, 24), "");
    }
}

TEST(RandomKeys, DialogsKeepTheirResultsAndTheCursorInTheirEntries) {
    // Each span runs from the first character to one column past the last: 19 to 27 for a name of
    // eight, 39 to 69 for a comment of thirty.
    const struct {
        Dialog dialog;
        std::vector<Span> entries;
    } dialogs[] = {
        {Dialog::copy, {{27, 35}}},
        {Dialog::comment, {{19, 27}, {39, 69}}},
        {Dialog::page_length, {{19, 27}, {43, 45}}},
        {Dialog::address, {{25, 26}, {46, 52}}},
        {Dialog::jack, {{19, 21}}},
    };
    std::mt19937 rng(4711);
    for (const auto& d : dialogs) {
        SCOPED_TRACE(static_cast<int>(d.dialog));
        for (int round = 0; round < 3; ++round) {
            const std::vector<KeyCode> keys = random_keys(rng, 50);
            // Drawn once per round, before the prefixes, so that they all share it.
            const auto seed = rng();
            // Starts at zero to include the cursor position before any key is pressed.
            for (std::size_t n = 0; n <= keys.size(); ++n) {
                ToolRun run;
                for (std::size_t i = 0; i < n; ++i) run.terminal.type(keys[i]);
                // The exception is the expected ending; it shows that the dialogs used up the keys
                // and asked for another.
                EXPECT_THROW(dialog_run(run, d.dialog, seed), ScriptExhausted);
                const CursorState cursor = run.terminal.shown_cursor();
                if (!cursor.visible()) continue;
                EXPECT_EQ(cursor.row, 24);
                const bool inside = std::any_of(d.entries.begin(), d.entries.end(), [&](Span s) {
                    return cursor.column >= s.first && cursor.column <= s.last;
                });
                EXPECT_TRUE(inside) << cursor.column;
            }
        }
    }
}

}  // namespace
}  // namespace e7700
