// SPDX-License-Identifier: MIT
// A field's text typed into its cell: the cell the field's editor leaves for the same value,
// brackets and padding blanks optional, and the values no user could type refused.
#include "forms/typed_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "forms/tables/charsets.h"
#include "forms/tables/field_builders.h"
#include "forms/tables/option_lists.h"
#include "forms/text_cells.h"

namespace e7700 {
namespace {

using namespace std::string_view_literals;

// Types texts into single fields through type_text and compares the stored cell, byte for byte,
// with the expected one. The helper type() builds a cell from the earlier value, lets type_text
// change it in place, and returns the outcome along with the cell. One table of cases covers texts
// that are taken, another covers refusals with their exact message, and a test between them covers
// cells that hold no value the field can show. The field definitions are shared constants, so
// changing one affects every case that names it.
constexpr field::Help kHelp{1, 1};
// Room for the longest cell used here: a flexible key's 21 characters, five for its kind and
// middle part and 16 for its text, with one byte for the terminator.
constexpr std::size_t kStride = 22;

const FieldDef kTimer = field::bracketed(20, 5, 3, charset::digits, prompt::numeric, kHelp);
const FieldDef kTrunkGroup = field::plain(21, 9, 1, charset::one_to_eight, prompt::numeric, kHelp);
const FieldDef kName = field::bracketed(20, 5, 10, charset::comment, prompt::numeric, kHelp);
constexpr std::array kDial = {"D"sv, "P"sv, "C"sv};
// The blank in front brings 80 to the length of 160. It belongs to the option's text, yet typing
// 80 without it must still find option 0.
constexpr std::array kDtmf = {" 80"sv, "160"sv};
const FieldDef kDialMode = field::selecting(23, 9, kDial, kHelp);
const FieldDef kDtmfTime = field::selecting(25, 9, kDtmf, kHelp);
// The unit rules decide whether this field can be entered at all: with slave-only data it shows
// dashes and refuses even a valid option such as P.
const FieldDef kCard =
    field::with_options(FieldType::selecting_unless_slave_only, 33, 3, kDial, kHelp);
const FieldDef kExt =
    field::with_options(FieldType::option_number, 50, 9, options::disable_ext, kHelp);
const FieldDef kExtPerUnit =
    field::with_options(FieldType::option_number_per_unit, 50, 9, options::disable_ext, kHelp);
const FieldDef kJack =
    field::with_options(FieldType::option_jack, 15, 7, options::disable_jack, kHelp);
const FieldDef kTime = field::time_of_day(33, 8, options::disable_time, kHelp);
const FieldDef kHour = field::with_options(FieldType::hour, 20, 6, options::disable_hour, kHelp);
const FieldDef kKey =
    field::with_options(FieldType::flexible_key, 10, 6, options::flexible_key_kinds, kHelp);
const FieldDef kRestrictedKey = field::with_options(FieldType::flexible_key_more_restricted, 10, 6,
                                                    options::flexible_key_kinds, kHelp);

// A cell of kStride bytes holding `text`, zeros after it.
std::string cell_of(std::string_view text) {
    std::string cell(text);
    // The zeros make the comparison cover the full stride, so a stray character written after the
    // value fails a test even when the value is right.
    cell.resize(kStride, '\0');
    return cell;
}

struct Typed {
    Typing typing;
    std::string cell;
};

Typed type(const FieldDef& field, std::string_view before, std::string_view text,
           UnitRules units = {}) {
    // The earlier value matters, because some texts replace only part of the cell: Disable turns
    // "1/101 " into "0/101 " and keeps the number.
    std::string cell = cell_of(before);
    const Typing typing = type_text(field, std::span(cell), text, units);
    return {typing, cell};
}

// A flexible key cell is a two-digit kind, a one-character part and a 16-character part, split by
// slashes. Kind 02 is the one-touch key, here with both parts blank.
const std::string kBlankDial = "02/ /" + std::string(16, ' ');

TEST(TypedText, TheCellIsWhatTheEditorLeavesForTheValue) {
    // The expected cells follow a few rules. A short entry is filled with blanks to its width, so
    // "[4]" becomes "4  ". An option is stored as its index, so "p" becomes "1". For a time, the
    // leading 1 means enabled and the last digit is 0 for AM and 1 for PM, so "9:05 am" becomes
    // "1/9 :05/0", the single hour digit staying on the left. For an S-CO key the tone goes to the
    // middle part and the line number to the last, giving "00/1/01".
    const struct {
        const char* what;
        const FieldDef& field;
        std::string before;
        const char* text;
        std::string after;
    } cases[] = {
        {"an entry, as shown", kTimer, "030", "[045]", "045"},
        {"cleared and typed anew", kTimer, "030", "45", "45 "},
        {"a short text in brackets", kTimer, "030", "[4]", "4  "},
        {"blanks inside the brackets stay", kTimer, "030", "[ 45]", " 45"},
        {"nothing typed: blanks", kTimer, "030", "[]", "   "},
        {"a name with blanks", kName, "OFFICE", "[AT HOME]", "AT HOME   "},
        {"an entry without brackets", kTrunkGroup, "1", "3", "3"},
        {"an option in any letter case", kDialMode, "0", "p", "1"},
        {"an option's padding", kDtmfTime, "1", "80", "0"},
        {"the option with its number", kExt, "0/    ", "EXT[101 ]", "1/101 "},
        {"the number in short brackets", kExt, "0/    ", "ext[101]", "1/101 "},
        {"the brackets left out", kExt, "0/    ", "EXT101", "1/101 "},
        {"a number alone", kExt, "0/    ", "101", "1/101 "},
        {"Disable keeps the number", kExt, "1/101 ", "Disable", "0/101 "},
        {"a jack", kJack, "0/  ", "Jack[03]", "1/03"},
        {"a time of day", kTime, "0/09:00/0", "10:30 PM", "1/10:30/1"},
        {"a time's digits as typed", kTime, "1/10:30/1", "9:05 am", "1/9 :05/0"},
        {"a time disabled", kTime, "1/10:30/1", "Disable", "0/10:30/1"},
        {"an hour", kHour, "1/08/0", "[05]:00 PM", "1/05/1"},
        {"an hour without brackets", kHour, "0/08/1", "05:00 AM", "1/05/0"},
        {"another kind: its parts cleared, then typed", kKey, kBlankDial, "S-CO[01]:TONE[1]",
         "00/1/01" + std::string(14, ' ')},
        {"a kind's parts without brackets", kKey, kBlankDial, "S-CO01:TONE1",
         "00/1/01" + std::string(14, ' ')},
        {"blanks between the parts", kKey, kBlankDial, "DSS:EXT[103]",
         "01/ /103 " + std::string(12, ' ')},
        {"a kind without parts", kKey, kBlankDial, "FWD/DND", "04/ /" + std::string(16, ' ')},
        {"the same kind: its part typed in place", kKey, "02/ /9*123" + std::string(11, ' '),
         "[123P]", "02/ /123P" + std::string(12, ' ')},
        {"a one-touch number alone", kKey, kBlankDial, "123P", "02/ /123P" + std::string(12, ' ')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Typed t = type(c.field, c.before, c.text);
        EXPECT_TRUE(t.typing.typed()) << typing_fault_text(c.field, t.cell, t.typing);
        EXPECT_EQ(t.cell, cell_of(c.after));
    }
}

// A field that shows blank because its data holds nothing it can show (an option's code of
// none, a key of no known kind) takes its blank back unchanged, as its editor leaves it when
// passed through; an option or a kind typed replaces it, from the first the space bar reaches.
TEST(TypedText, ABlankFieldOfNoValueTakesItsBlankAndOnlyAValueReplacesIt) {
    // Neither text is an index of the three dial options, 0 to 2. An empty text must give the cell
    // back as it was, while "C" replaces it with index 2.
    for (const std::string& none : {std::string("-"), std::string("7")}) {
        const Typed kept = type(kDialMode, none, "");
        EXPECT_TRUE(kept.typing.typed());
        EXPECT_EQ(kept.cell, cell_of(none));
        EXPECT_EQ(type(kDialMode, none, "C").cell, cell_of("2"));
    }
    // Index 1 shows P, so an empty text does not match what the field shows and counts as a value
    // it does not have.
    EXPECT_EQ(type(kDialMode, "1", "").typing.fault, TypingFault::no_such_value);
    const Typed key = type(kKey, "", " ");
    EXPECT_TRUE(key.typing.typed());
    EXPECT_EQ(key.cell, cell_of(""));
    EXPECT_EQ(type(kKey, "", "MSG WAIT").cell.substr(0, 5), "03/ /");
    // The more restricted field starts from a one-touch key, and reaches no S-CO key.
    EXPECT_EQ(type(kRestrictedKey, "", "S-CO[01]:TONE[1]").typing.fault,
              TypingFault::no_such_value);
    // The bare brackets are accepted without naming a kind, since the empty cell starts from the
    // one-touch key, 02.
    EXPECT_EQ(type(kRestrictedKey, "", "[123]").cell.substr(0, 8), "02/ /123");
    // A destination or jack word of no form: its empty cell takes a blank back, and either form.
    for (const FieldDef* f : {&kExt, &kJack}) {
        const Typed blank = type(*f, "", "");
        EXPECT_TRUE(blank.typing.typed());
        EXPECT_EQ(blank.cell, cell_of(""));
    }
    EXPECT_EQ(type(kExt, "", "EXT[101 ]").cell, cell_of("1/101 "));
    // With no earlier number to keep, Disable leaves four blanks after the slash.
    EXPECT_EQ(type(kExt, "", "Disable").cell, cell_of("0/    "));
    EXPECT_EQ(type(kJack, "", "Jack[05]").cell, cell_of("1/05"));
}

TEST(TypedText, WhatNoUserCouldTypeIsRefusedAndTheCellKept) {
    // The fields named for a unit look at the configuration, and the per-unit destination also at
    // the unit given. With master-only data and Unit::slave, that destination belongs to a unit
    // the data does not cover.
    const UnitRules slave_only{SystemConfiguration::slave_only, Unit::slave};
    const UnitRules master_only{SystemConfiguration::master_only, Unit::slave};
    const struct {
        const char* what;
        const FieldDef& field;
        std::string before;
        const char* text;
        UnitRules units;
        // The whole message is compared, so its wording is fixed here. For a wrong character it
        // quotes the first one refused, as in "4a5", where it names "a"; for a wrong choice it
        // lists what this field accepts, leaving out S-CO for the more restricted key.
        const char* why;
    } cases[] = {
        {"too long", kTimer, "030", "0450", {}, "takes at most 3 characters"},
        {"too long in its brackets", kTimer, "030", "[0450]", {}, "takes at most 3 characters"},
        {"a character not in its set", kTimer, "030", "4a5", {}, "does not take \"a\""},
        {"not in the plain field's set", kTrunkGroup, "1", "9", {}, "does not take \"9\""},
        {"no such option", kDialMode, "0", "X", {}, "is one of: D, P, C"},
        {"a field shown as dashes", kCard, "0", "P", slave_only,
         "shows dashes: it is not entered while the data covers no such unit"},
        {"a destination of a unit not covered", kExtPerUnit, "0/    ", "EXT[101 ]", master_only,
         "shows dashes: it is not entered while the data covers no such unit"},
        {"a number too long for the brackets",
         kExt,
         "0/    ",
         "EXT[12345]",
         {},
         "takes at most 4 characters"},
        {"a letter in the number", kExt, "0/    ", "EXT[1A]", {}, "does not take \"A\""},
        {"no such form", kExt, "0/    ", "Enable", {}, "is one of: Disable, EXT[nnnn]"},
        {"a time without AM or PM",
         kTime,
         "0/09:00/0",
         "10:30",
         {},
         "is one of: Disable, nn:nn AM"},
        {"a kind the key does not take",
         kRestrictedKey,
         kBlankDial,
         "S-CO[01]:TONE[1]",
         {},
         "is one of: [xxxxxxxxxxxxxxxx], FWD/DND, SAVE, ACCOUNT, CONF, VTR     "
         ":EXT[nnnn]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Typed t = type(c.field, c.before, c.text, c.units);
        EXPECT_FALSE(t.typing.typed());
        EXPECT_EQ(typing_fault_text(c.field, t.cell, t.typing), c.why);
        // A refusal must not leave a half-typed cell, even where the fault comes late in the text,
        // as with the letter in "EXT[1A]".
        EXPECT_EQ(t.cell, cell_of(c.before));
    }
}

}  // namespace
}  // namespace e7700
