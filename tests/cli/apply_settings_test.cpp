// SPDX-License-Identifier: MIT
// Settings applied through the screens: show's lines name their own fields and type back to
// their own texts, a setting gives the image that typing it on the screen and pressing F7
// gives, and a refused value names its field and why.
#include "cli/apply_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cli/checked_data.h"
#include "cli/screen_fields.h"
#include "cli/settings_file.h"
#include "files/database_file.h"
#include "forms/draw_screen.h"
#include "forms/page_loop.h"
#include "forms/typed_text.h"
#include "link/link.h"
#include "platform/cp437.h"
#include "platform/key_decoder.h"
#include "platform/serial_com_ports.h"
#include "screens/registry.h"
#include "support/fake_terminal.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"
#include "sysdata/dial_pool.h"

namespace e7700::ctl {
namespace {

// Runs three kinds of round trip over system data images. Two of them walk the fields of each
// loaded fixture and of the factory data: the shown text is parsed and applied to the image, or
// typed into a copy of its own cell, and must leave things as they were. The third applies a
// setting directly, replays the matching keys through the real page loop on a fake terminal, and
// compares the two resulting images. Every run that changes data works on its own copy, so the
// starting image can serve as the reference.
bool same_blocks(const SystemDataImage& a, const SystemDataImage& b) {
    if (a.system_configuration() != b.system_configuration()) return false;
    // Beyond the configuration word, only the blocks of kDataBlocks are compared; other parts of
    // the image may differ without failing a test.
    for (const DataBlock& block : kDataBlocks)
        if (!std::ranges::equal(a.block_bytes(block), b.block_bytes(block))) return false;
    return true;
}

// The data of every fixture file, and the checked factory data.
std::vector<std::pair<std::string, std::unique_ptr<SystemDataImage>>> every_data() {
    std::vector<std::pair<std::string, std::unique_ptr<SystemDataImage>>> all;
    for (const auto& entry : std::filesystem::directory_iterator(E7700_FIXTURES)) {
        if (entry.path().extension() != ".DBD") continue;
        auto image = std::make_unique<SystemDataImage>();
        // A fixture with any other load result is left out without a failure. The factory data
        // added at the end keeps the list from being empty.
        if (load_database_file(*image, entry.path()) == LoadResult::loaded)
            all.emplace_back(entry.path().filename().string(), std::move(image));
    }
    all.emplace_back("checked factory data", testing::checked_image());
    return all;
}

// Fills places and the text in the same callback, so line i of the text belongs to places[i]. The
// caller must pass an empty vector for that match to hold.
std::string lines_of(SystemDataImage& image, std::vector<FieldPlace>& places) {
    std::string text;
    for (const ScreenModule* m : screen_modules())
        for_each_field(*m, image, e7700::shown_pages(*m, image.configuration()),
                       [&](const FieldPlace& p, const std::string& shown) {
                           places.push_back(p);
                           text += full_name(p) + ": " + shown + "\n";
                       });
    return text;
}

// Parses the listing made by lines_of and applies it to the image it came from. Writing the values
// already there must report no screen as stored and change no byte.
TEST(ApplySettings, ShowsLinesNameTheirOwnFieldsAndChangeNothing) {
    for (auto& [name, image] : every_data()) {
        SCOPED_TRACE(name);
        std::vector<FieldPlace> places;
        const std::string text = lines_of(*image, places);
        const Settings settings = read_settings(text);
        EXPECT_TRUE(settings.errors.empty() && settings.refused.empty());
        // An ASSERT, because the loop below indexes both vectors with the same i and would run
        // past the end of a shorter one.
        ASSERT_EQ(settings.settings.size(), places.size());
        for (std::size_t i = 0; i < places.size(); ++i) {
            const FieldPlace& p = settings.settings[i].place;
            ASSERT_TRUE(p.module == places[i].module && p.page == places[i].page &&
                        p.field == places[i].field)
                << "line " << i + 1;
        }
        // Taken just before applying. The comparison below covers all bytes, not just the data
        // blocks as same_blocks does, so a change outside the blocks fails too.
        const auto before = std::make_unique<SystemDataImage>(*image);
        const AppliedSettings applied = apply_settings(*image, settings.settings);
        EXPECT_TRUE(applied.refused.empty());
        EXPECT_TRUE(applied.stored.empty());
        EXPECT_TRUE(std::ranges::equal(before->all_bytes(), image->all_bytes()));
    }
}

// Every text a field shows of the data typed into its filled cell shows as that text again:
// the reading of every form of every field type, with the data's own values.
TEST(ApplySettings, EveryFieldsTextTypesBackToItself) {
    for (auto& [name, image] : every_data()) {
        SCOPED_TRACE(name);
        int typed = 0;
        for (const ScreenModule* m : screen_modules()) {
            const KeptCurrentUnit kept(*image);
            TextCells cells(m->screen);
            const PageRange pages = e7700::shown_pages(*m, image->configuration());
            for (int page = pages.first; page < pages.first + pages.count; ++page) {
                m->fill_page(*image, cells, prepare_page(*m, *image, page));
                // Taken anew for each page, after it is prepared, because the unit a page shows
                // takes part in deciding which fields are dashed.
                const UnitRules units = image->unit_rules();
                for (int i = 0; i < m->shape.field_count(); ++i) {
                    const FieldDef& field = field_def(m->screen, static_cast<std::size_t>(i));
                    if (!shows_value(field)) continue;
                    const std::string shown = shown_text(*m, cells, i, units);
                    // Typing goes into a copy, so one field's result cannot disturb the cells from
                    // which the next fields of the page are read.
                    TextCells copy = cells;
                    // The shown text is turned into code page 437 bytes first; where that gives
                    // nothing, a "?" is typed instead.
                    const Typing typing = type_text(field, copy[static_cast<std::size_t>(i)],
                                                    cp437_bytes(shown).value_or("?"), units);
                    const std::string where = full_name({m, page, i}) + ": " + shown;
                    // A dashed field has to refuse any typing, so it is settled before the other
                    // faults are looked at, and it does not count as typed.
                    if (field_dashed(field, units)) {
                        EXPECT_EQ(typing.fault, TypingFault::not_entered) << where;
                        continue;
                    }
                    // Data may hold what no user could type (a pool number's S marks in a
                    // mailbox): refused for its character, and only for that.
                    if (typing.fault == TypingFault::character) {
                        // A character fault is accepted only if the reported character is really
                        // missing from the field's set; refusing an allowed one fails here.
                        EXPECT_EQ(field.charset.find(typing.character), CharSet::npos) << where;
                        continue;
                    }
                    // Any other fault ends the whole test at this field, so later fields and
                    // images are not tried.
                    ASSERT_TRUE(typing.typed()) << where;
                    EXPECT_EQ(shown_text(*m, copy, i, units), shown) << where;
                    ++typed;
                }
            }
        }
        // Counted for each image separately, and only for fields that made the full round trip.
        // Without this bound the test could pass with nearly every field skipped as dashed or
        // refused.
        EXPECT_GT(typed, 10000);
    }
}

using Keys = std::vector<KeyCode>;

// Takes a by value, so a chain such as kSpace + kClear + text("10") grows a copy and leaves the
// key constants unchanged.
Keys operator+(Keys a, const Keys& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Keys text(std::string_view s) {
    Keys keys;
    // The cast keeps a character above 0x7F from being passed as a negative number where char is
    // signed.
    for (const char c : s) keys.push_back(ascii_key(static_cast<unsigned char>(c)));
    return keys;
}

const Keys kClear{KEY_CTRL_HOME};
const Keys kSpace{KEY_SPACE};
const Keys kBack{KEY_BS};
const Keys kEnter{KEY_ENTER};

// Whether the page loop stops at the field for its editor.
bool edited(const FieldDef& field, UnitRules units) {
    return shows_value(field) && !field_dashed(field, units);
}

// The Tabs that take the cursor from where a page starts to `target`.
int tabs_to(const ScreenModule& m, int target, UnitRules units) {
    int current = 0, tabs = 0;
    // Starts as Enter so that leaving a first field that cannot be edited costs no Tab. From the
    // first edited field on it stays Tab, also while fields without an editor are passed.
    KeyCode key = KEY_ENTER;
    // The bound ends the walk when the cursor circles without meeting the target, for example
    // because the target is dashed; the test then fails instead of hanging.
    for (int guard = 0; guard < 4 * m.shape.field_count(); ++guard) {
        // Only stops at edited fields cost a Tab. If the walk goes 0, 1, 2, 3 and fields 0 and 2
        // are not edited, target 3 gives 1.
        if (edited(field_def(m.screen, static_cast<std::size_t>(current)), units)) {
            if (current == target) return tabs;
            key = KEY_TAB;
            ++tabs;
        }
        navigate(m.screen, key, current, m.shape.lines, m.shape.fields_per_line, units);
    }
    ADD_FAILURE() << "field " << target << " is never reached";
    return 0;
}

// The image after the screen was run in BATCH on a fake terminal: to the setting's page (its
// object's number at the prompt, or F6), Tab to its field, the keys, F7, F8.
std::unique_ptr<SystemDataImage> typed_on_the_screen(const SystemDataImage& start,
                                                     const FieldPlace& place, const Keys& keys) {
    VirtualClock clock;
    testing::FakeTerminal terminal{clock};
    testing::TempDir dir;
    Console console{terminal, clock, dir.path()};
    FormState forms;
    ComPorts no_ports;
    Link link{console, no_ports};
    auto image = std::make_unique<SystemDataImage>(start);
    const ScreenModule& m = *place.module;
    const PageRange pages = e7700::shown_pages(m, image->configuration());
    // A screen with a selector is given the object's number, counted from 1, so page 4 is typed as
    // "5". Other screens take one F6 for each page after the first shown one, so with pages.first
    // 2, page 4 needs two.
    if (m.selector.selects())
        terminal.type_text(std::to_string(place.page + 1) + "\r");
    else
        for (int page = pages.first; page < place.page; ++page) terminal.type(KEY_F6);
    // Built for the target page instead of being read from the image, whose current unit may still
    // be another one before the screen runs. A wrong unit could change which fields are dashed and
    // so the number of Tabs.
    const UnitRules units{image->configuration(), unit_of(m, place.page)};
    for (int i = tabs_to(m, place.field, units); i > 0; --i) terminal.type(KEY_TAB);
    for (const KeyCode key : keys) terminal.type(key);
    // The whole script is queued before run_screen starts, so it must be complete: F7 follows the
    // edit, and F8 comes last to leave the screen.
    terminal.type(KEY_F7).type(KEY_F8);
    ScreenContext context{console, forms, *image, link, LinkState::off_line};
    try {
        EXPECT_EQ(run_screen(context, m), ScreenResult::left);
    } catch (const testing::ScriptExhausted&) {
        ADD_FAILURE() << "the screen did not take the keys: "
                      << testing::trimmed_row(console.screen, 24);
    }
    return image;
}

// One setting a screen (two where the one needs the other), and the keys a technician types
// for it on that screen.
TEST(ApplySettings, ASettingGivesTheImageOfTypingItOnTheScreenAndPressingF7) {
    // The keys depend on what the factory data holds, as a Space changes a choice from its present
    // value. Where a line holds two settings, both must lie on the same page, since the script
    // goes to the place of the first one and its keys have to move on to the second, as KEY_DOWN
    // does in the routing plan case.
    const struct {
        const char* line;
        Keys keys;
    } cases[] = {
        {"CO Line Setting, CO line 5, DIAL: P", kSpace},
        {"CO Line Groups (TRG), trunk group 3, Intercept EXT No Day: EXT[101 ]",
         kSpace + kClear + text("101")},
        {"Station Setting 1, jack 03-1, Name: [FRONT DESK]", kClear + text("FRONT DESK")},
        {"Station Setting 2, jack 02-1, COS: 4", kClear + text("4")},
        {"Station Setting 3, jack 02-1, CO line OG Day 3: Y", kSpace},
        {"Flexible Keys 1, jack 02, CO key 14: DSS:EXT[103]", kBack + text("103")},
        {"Flexible Keys 2, jack 03-1, PF key 2: [5551234]", text("5551234")},
        {"DSS, DSS console 1, PF key 1: fwd/dnd", kSpace},
        {"Day/Night, WED, Night: 10:30 PM",
         kSpace + kClear + text("10") + kEnter + kClear + text("30") + kEnter + kSpace},
        {"Class of Service, class 2, TRS-Level Night: [3]", kClear + text("3")},
        {"Speed Dial, entry 1, Number: 0301234567", kClear + text("0301234567")},
        {"Absent Message, message 4, Message: [BACK AT 3]", kClear + text("BACK AT 3")},
        {"Flexible Numbering, feature 4 (4-EXT BLK), Dial: [4 ]", kClear + text("4")},
        {"Account Code/Special Carrier, LOC 1, Account Code: 1234", kClear + text("1234")},
        {"Timer, Hold Recall Time: [045]", kClear + text("045")},
        {"Voice Mail, Extension Status, Busy Tone: [2#]", kClear + text("2#")},
        {"Miscellaneous, Operator-2: Jack[03]", kSpace + kClear + text("03")},
        {"TRS Deny, LOC 1, LVL3: [0*1]", kClear + text("0*1")},
        {"TRS Exception, LOC 1, LVL2: [911]", kClear + text("911")},
        {"ARS Mode/Time/Modify Data, Mode: On", kSpace},
        {"ARS Routing Plan, plan 1 priority 1, Time-A TRG: 2\n"
         "ARS Routing Plan, plan 1 priority 1, Time-A Mod: 1",
         kClear + text("2") + Keys{KEY_DOWN} + kClear + text("1")},
        {"ARS Leading Digit, plan 1, entry 1: [0044]", kClear + text("0044")},
        {"Music & Paging, Pager Tone: On", kSpace},
        {"Administration & SMDR & MODEM, Port-1, Baud Rate: 300", kSpace},
        {"DISA, Tone-Detect: Enable", kSpace},
        {"Additional Function, SYS1, FNC 15: 1", kSpace},
        {"Caller ID, entry 1, Caller ID Name: [HEAD OFFICE]", kClear + text("HEAD OFFICE")},
    };
    std::vector<const ScreenModule*> covered;
    const auto start = testing::checked_image();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Settings settings = read_settings(c.line);
        ASSERT_FALSE(settings.settings.empty());
        const FieldPlace& place = settings.settings[0].place;
        auto applied = std::make_unique<SystemDataImage>(*start);
        const AppliedSettings result = apply_settings(*applied, settings.settings);
        for (const RefusedSetting& r : result.refused) ADD_FAILURE() << refusal_line(r);
        // The list must hold the screen exactly once, also when two settings were applied to it.
        EXPECT_EQ(result.stored, std::vector<const ScreenModule*>{place.module});
        // Without this check a setting equal to the starting value would pass the next comparison
        // even if neither way had stored anything.
        EXPECT_FALSE(same_blocks(*applied, *start)) << "the setting changes the data";
        EXPECT_TRUE(same_blocks(*applied, *typed_on_the_screen(*start, place, c.keys)));
        covered.push_back(place.module);
    }
    // Every registered screen needs a case, so a newly registered one fails here until the table
    // above has a line for it.
    for (const ScreenModule* m : screen_modules())
        EXPECT_NE(std::find(covered.begin(), covered.end(), m), covered.end())
            << screen_title(*m) << " has no case";
}

}  // namespace
}  // namespace e7700::ctl
