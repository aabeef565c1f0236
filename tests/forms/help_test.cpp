// SPDX-License-Identifier: MIT
#include "forms/help.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "forms/help_book.h"
#include "forms/key_sets.h"
#include "support/console_fixture.h"

namespace e7700 {
namespace {

using namespace std::chrono_literals;
using testing::ScriptExhausted;
using testing::text_at;
using testing::trimmed_row;

// The viewer puts this character in column 1, beside the heading of the item that was asked for.
constexpr std::uint8_t kMarker = 0x10;

// The count is signed so that the tests can calculate page numbers from it without casts.
int page_count() {
    return static_cast<int>(help_book().size());
}
// Pages count from 0 in paging order, the same numbers that find_help_page() returns. k must be
// below page_count().
const HelpPage& page_at(int k) {
    return help_book()[static_cast<std::size_t>(k)];
}

// Fixture for tests that look at the screen while the help is still open. Its helpers can be used
// several times in one test, because each run uses up its own script.
class HelpTest : public testing::ConsoleTest {
  protected:
    // Opens the help, types the keys and stops with the help still on the screen.
    void open_and_type(int help_page, int help_item, const std::vector<KeyCode>& keys) {
        // The keys must be queued before the call, since show_help() reads them itself and gives
        // the test no turn in between.
        for (KeyCode key : keys) terminal.type(key);
        // After the last key the viewer asks for one more, and the empty script throws. With F8
        // among the keys the call would return normally and this expectation would fail.
        EXPECT_THROW(show_help(console, help_page, help_item), ScriptExhausted);
    }

    // The rows of column 1 that hold the item marker.
    std::vector<int> marker_rows() const {
        // Rows are collected from top to bottom, so the result can be compared directly with a
        // list of heading rows.
        std::vector<int> rows;
        for (int row = 1; row <= 25; ++row)
            if (screen.cell(1, row).ch == kMarker) rows.push_back(row);
        return rows;
    }

    // True when the screen shows page k of the book: its title and every one of its lines.
    ::testing::AssertionResult shows_page(int k) const {
        // Only the page's own texts are compared. Text left over elsewhere on the screen goes
        // unnoticed here, so the tests clear the screen first or compare whole grids where that
        // matters.
        const HelpPage& page = page_at(k);
        const std::string title(help_title(page.id));
        if (text_at(screen, 1, 1, static_cast<int>(title.size())) != title ||
            screen.cell(1, 1).attr != attr::reverse)
            return ::testing::AssertionFailure() << "title of page " << k << " not shown";
        for (const HelpLine& line : page.lines) {
            const std::string text(line.text);
            if (text_at(screen, line.column, line.row, static_cast<int>(text.size())) != text)
                return ::testing::AssertionFailure() << "page " << k << ": \"" << text << "\"";
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(HelpTest, MainMenuEntryOpensTheFirstPageWithTheMarkerOnItemOne) {
    open_and_type(0, 1, {});
    EXPECT_TRUE(shows_page(0));
    EXPECT_EQ(trimmed_row(screen, 1), "Initial screen");
    // Asserted, because the next line takes the first element of the list.
    ASSERT_EQ(marker_rows().size(), 1u);
    EXPECT_EQ(text_at(screen, 3, marker_rows()[0], 33), "1. System Data Programming(BATCH)");
    EXPECT_FALSE(screen.cursor().visible());
    EXPECT_EQ(trimmed_row(screen, 25),
              "1         2         3         4         5 P-PAGE  6 N-PAGE  7         8 EXIT");
}

// Every item of every page: the help opens on the first page that holds it, with the marker on
// the item's own heading and nowhere else.
TEST_F(HelpTest, EveryItemOpensItsPageWithTheMarkerOnItsHeading) {
    for (int k = 0; k < page_count(); ++k) {
        const HelpPage& page = page_at(k);
        // A continuation page has no items of its own, so there is nothing to open it with.
        if (page.continuation()) continue;
        for (int item = page.first_item; item <= page.last_item; ++item) {
            SCOPED_TRACE("page " + std::to_string(k) + " item " + std::to_string(item));
            // An item spread over several pages comes up once for each of them, but opening it
            // leads to the first one. The expected page is therefore looked up and not taken to be
            // k.
            const int first = find_help_page(page.id, item);
            // Without this, text from the round before could make a page seem to be shown.
            screen.clear_screen();
            open_and_type(page.id, item, {});
            EXPECT_TRUE(shows_page(first));
            std::vector<int> headings;
            for (const HelpLine& line : page_at(first).lines)
                if (line.kind == HelpLineKind::heading) headings.push_back(line.row);
            // Headings stand in item order, so the distance from the page's first item picks the
            // heading. Item 7 on a page with items 5 to 7 gives index 2, the third heading.
            const auto index = static_cast<std::size_t>(item - page_at(first).first_item);
            ASSERT_LT(index, headings.size());
            EXPECT_EQ(marker_rows(), std::vector<int>{headings[index]});
        }
    }
}

// The key list grows by one each round, and each round opens page 0 afresh and replays the whole
// list. Step n thus checks the page reached after n presses.
TEST_F(HelpTest, PagingWalksTheWholeBookInOrderAndWrapsBothWays) {
    std::vector<KeyCode> keys;
    for (int step = 1; step <= page_count(); ++step) {
        // Odd steps use F6 and even ones Page Down, so both keys are shown to do the same and to
        // mix freely.
        keys.push_back(step % 2 ? KEY_F6 : KEY_PGDN);
        screen.clear_screen();
        open_and_type(0, 1, keys);
        // With 93 pages, step 92 ends on page 92, and step 93 gives 93 % 93 = 0, the first page
        // again.
        EXPECT_TRUE(shows_page(step % page_count())) << "after " << step << " pages forward";
    }
    keys.clear();
    for (int step = 1; step <= page_count(); ++step) {
        keys.push_back(step % 2 ? KEY_F5 : KEY_PGUP);
        screen.clear_screen();
        open_and_type(0, 1, keys);
        // Going back, the first step already wraps: 93 - 1 = 92 is the last page, and step 93
        // comes back to page 0.
        EXPECT_TRUE(shows_page(page_count() - step)) << "after " << step << " pages back";
    }
}

TEST_F(HelpTest, APageChangeLeavesNothingOfThePageBefore) {
    // Forward then back: what is on the screen is exactly the first drawing of the page.
    open_and_type(0, 1, {});
    const CellGrid first = screen.cells();
    open_and_type(0, 1, {KEY_F6, KEY_F5});
    EXPECT_EQ(screen.cells(), first);
}

// Page 1 has the same id as page 0 but holds items 4 and 5, so item 1 has no heading there to
// mark.
TEST_F(HelpTest, TheMarkerFollowsTheItemOnlyOnItsOwnPage) {
    open_and_type(0, 1, {KEY_F6});
    EXPECT_TRUE(shows_page(1));
    EXPECT_TRUE(marker_rows().empty());
    open_and_type(0, 1, {KEY_F6, KEY_F5});
    EXPECT_EQ(marker_rows().size(), 1u);
}

// Esc and Enter are among these keys: they do not close the help. The script runs out only after
// the viewer has read them all.
TEST_F(HelpTest, OtherKeysAreIgnoredWithoutABeep) {
    open_and_type(0, 1, {KEY_ESC, KEY_ENTER, KEY_F4, KEY_F7, KEY_SPACE, KEY_DOWN, KEY_Y});
    EXPECT_TRUE(shows_page(0));
    EXPECT_EQ(marker_rows().size(), 1u);
    EXPECT_EQ(terminal.beeps(), 0);
}

TEST_F(HelpTest, F8BringsBackTheScreenAndTheCursorExactly) {
    // Fills all 25 rows, the key labels included, with visible characters that change from cell to
    // cell. The remainder runs from 0 to 89, so the characters lie between '!' and 'z' and none is
    // a blank. A cell lost or moved by the help would show up.
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column)
            screen.put_cell(static_cast<std::uint8_t>('!' + (row * 7 + column) % 90),
                            static_cast<std::uint8_t>(row % 2 ? attr::normal : attr::reverse),
                            column, row);
    screen.set_cursor(17, 9);
    // The viewer hides the cursor, so it has to be visible beforehand for its return to be tested.
    screen.cursor_visible(true);
    const CellGrid cells = screen.cells();
    const CursorState cursor = screen.cursor();

    // This script ends with F8, so show_help() returns by itself and no exception is expected.
    terminal.type(KEY_F6).type(KEY_PGDN).type(KEY_F5).type(KEY_F8);
    show_help(console, 0, 1);
    EXPECT_EQ(screen.cells(), cells);
    EXPECT_EQ(screen.cursor(), cursor);
    EXPECT_EQ(terminal.keys_left(), 0u);
}

TEST_F(HelpTest, HelpItemZeroShowsNothing) {
    screen.put_text("field", attr::normal, 10, 10);
    const CellGrid cells = screen.cells();
    show_help(console, 0, 0);  // no key is read: an empty script would throw
    EXPECT_EQ(terminal.beeps(), 1);
    show_help(console, 99, 0);
    EXPECT_EQ(terminal.beeps(), 1);
    EXPECT_EQ(screen.cells(), cells);
}

// No page has id 45, so the search falls back to page 0. That page does hold an item 1, but under
// id 0, and so it must not be marked.
TEST_F(HelpTest, AnIdWithoutPagesOpensTheFirstPageUnmarked) {
    EXPECT_EQ(find_help_page(45, 1), 0);
    open_and_type(45, 1, {});
    EXPECT_TRUE(shows_page(0));
    EXPECT_TRUE(marker_rows().empty());
}

// Goes through item numbers that no page holds as well. Those fall back to page 0, so page 0 must
// not be a continuation either.
TEST(HelpBook, ContinuationPagesAreReachedOnlyByPaging) {
    for (int id = 0; id < kHelpTitleCount; ++id)
        for (int item = 0; item <= 255; ++item)
            EXPECT_FALSE(page_at(find_help_page(id, item)).continuation())
                << "id " << id << " item " << item;
    EXPECT_FALSE(page_at(0).continuation());
}

// Each page is drawn on rows 1-24 of an empty screen: the title on row 1, then the lines. No
// line may leave the screen, cover another line or the title, or sit where the marker goes.
TEST(HelpBook, EveryPageFitsItsRowsWithoutOverlaps) {
    for (int k = 0; k < page_count(); ++k) {
        SCOPED_TRACE("page " + std::to_string(k));
        const HelpPage& page = page_at(k);
        // Rows and columns are used as they are on the screen, counted from 1, so index 0 stays
        // unused.
        std::array<std::array<int, 81>, 25> owner{};  // line number + 1 per cell, 0 when free
        const std::string_view title = help_title(page.id);
        // The title's cells get -1, which no line number can be, so a line on row 1 that runs into
        // the title counts as an overlap.
        for (std::size_t c = 1; c <= title.size(); ++c) owner[1][c] = -1;
        int headings = 0;
        for (std::size_t i = 0; i < page.lines.size(); ++i) {
            const HelpLine& line = page.lines[i];
            SCOPED_TRACE(std::string(line.text));
            // These checks are assertions because row and column become indexes into owner below.
            // The last column is column + size - 1: 79 characters from column 2 end exactly on
            // column 80.
            ASSERT_FALSE(line.text.empty());
            ASSERT_GE(line.row, 1);
            ASSERT_LE(line.row, 24);
            ASSERT_GE(line.column, 1);
            ASSERT_LE(line.column + line.text.size() - 1, 80u);
            for (char ch : line.text) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << int(ch);
            for (std::size_t c = line.column; c < line.column + line.text.size(); ++c) {
                EXPECT_EQ(owner[line.row][c], 0) << "column " << c << " row " << int(line.row);
                owner[line.row][c] = static_cast<int>(i) + 1;
            }
            if (line.kind == HelpLineKind::heading) {
                ++headings;
                EXPECT_GE(line.column, 2);  // column 1 is the marker's
            }
        }
        // A second pass is needed: a line later in the list may cover column 1 of an earlier
        // heading's row, which shows only when all lines are entered.
        for (const HelpLine& line : page.lines) {
            if (line.kind == HelpLineKind::heading) {
                EXPECT_EQ(owner[line.row][1], 0);
            }
        }
        // A page with items 5 to 7 needs 7 - 5 + 1 = 3 headings. The marker tests rely on this
        // when they turn an item into a heading's index.
        const int items = page.continuation() ? 0 : page.last_item - page.first_item + 1;
        EXPECT_EQ(headings, items);
    }
}

TEST(HelpBook, EveryPageIdHasATitleAndItsItemsRunInOrder) {
    for (int id = 0; id < kHelpTitleCount; ++id) {
        EXPECT_FALSE(help_title(id).empty()) << id;
        EXPECT_LE(help_title(id).size(), kHelpTitleLength) << id;
    }
    // The first id past the end must give an empty title.
    EXPECT_TRUE(help_title(kHelpTitleCount).empty());
    std::array<int, 256> last_item{};  // by id: the last item seen so far
    for (int k = 0; k < page_count(); ++k) {
        const HelpPage& page = page_at(k);
        SCOPED_TRACE("page " + std::to_string(k));
        EXPECT_FALSE(help_title(page.id).empty());
        if (page.continuation()) {
            // Page 0 has no page before it, so this must hold before page_at(k - 1) is called.
            ASSERT_GT(k, 0);
            EXPECT_EQ(page_at(k - 1).id, page.id);  // it continues its own screen's help
            continue;
        }
        EXPECT_LE(page.first_item, page.last_item);
        // This is 0 until an id has had a page, so its first page must start with item 1. Id 20
        // shows both allowed cases: item 1 is followed by 2, and then 2 comes again twice.
        const int before = last_item[page.id];
        // The next item, or the same one again (a long item over several pages).
        EXPECT_TRUE(page.first_item == before + 1 || (before > 0 && page.first_item == before))
            << "first item " << int(page.first_item) << " after " << before;
        last_item[page.id] = page.last_item;
    }
}

// The paging order of the book with the ids and item ranges of every page (0-0: continuation).
TEST(HelpBook, PagesStandInTheirFixedOrder) {
    struct Range {
        int id, first, last;
    };
    constexpr Range c0{0, 0, 0}, c1{1, 0, 0}, c37{37, 0, 0}, c42{42, 0, 0}, c43{43, 0, 0};
    // An entry's position, counted from 0, is its page number. The numbers used in other tests can
    // be found here: {3, 5, 7} is page 39 and the first {20, 2, 2} is page 63.
    const std::vector<Range> expected = {
        {0, 1, 3},    {0, 4, 5},    {0, 6, 6},    {0, 7, 7},    {0, 8, 8},    {0, 9, 9},
        c0,           c0,           c0,           {1, 1, 1},    {1, 2, 2},    c1,
        {1, 3, 3},    c1,           c1,           c1,           {1, 4, 5},    {1, 6, 6},
        c1,           {1, 7, 8},    {37, 1, 1},   c37,          c37,          c37,
        {38, 1, 1},   {38, 2, 3},   {41, 1, 1},   {42, 1, 1},   c42,          c42,
        {43, 1, 1},   c43,          c43,          c43,          c43,          c43,
        c43,          c43,          {3, 1, 4},    {3, 5, 7},    {3, 8, 9},    {4, 1, 3},
        {4, 4, 5},    {6, 1, 3},    {6, 4, 5},    {7, 1, 3},    {8, 1, 1},    {9, 1, 1},
        {10, 1, 2},   {11, 1, 1},   {13, 1, 2},   {14, 1, 4},   {14, 5, 8},   {15, 1, 2},
        {16, 1, 1},   {17, 1, 1},   {18, 1, 2},   {19, 1, 4},   {19, 5, 7},   {19, 8, 9},
        {19, 10, 12}, {19, 13, 15}, {20, 1, 1},   {20, 2, 2},   {20, 2, 2},   {20, 2, 2},
        {21, 1, 2},   {21, 3, 6},   {21, 7, 9},   {22, 1, 1},   {23, 1, 1},   {25, 1, 1},
        {26, 1, 1},   {28, 1, 3},   {29, 1, 1},   {30, 1, 1},   {32, 1, 3},   {32, 4, 5},
        {33, 1, 3},   {33, 4, 7},   {34, 1, 4},   {34, 5, 7},   {35, 1, 3},   {35, 4, 6},
        {35, 7, 8},   {35, 9, 12},  {35, 13, 16}, {35, 17, 20}, {35, 21, 23}, {35, 24, 25},
        {35, 26, 26}, {35, 27, 27}, {36, 1, 2},
    };
    ASSERT_EQ(page_count(), 93);
    ASSERT_EQ(expected.size(), 93u);
    for (int k = 0; k < page_count(); ++k) {
        const Range& want = expected[static_cast<std::size_t>(k)];
        const HelpPage& page = page_at(k);
        EXPECT_EQ(page.id, want.id) << k;
        EXPECT_EQ(page.first_item, want.first) << k;
        EXPECT_EQ(page.last_item, want.last) << k;
    }
}

TEST_F(HelpTest, ACoLineFieldOpensItsOwnPageOfTheScreen) {
    // The seventh field of a CO line (CPC Detection Mode) is help item 7: the second CO Line
    // Setting page, third heading.
    EXPECT_EQ(find_help_page(3, 7), 39);
    open_and_type(3, 7, {});
    EXPECT_EQ(trimmed_row(screen, 1), "CO Line Setting");
    std::vector<int> headings;
    for (const HelpLine& line : page_at(39).lines)
        if (line.kind == HelpLineKind::heading) headings.push_back(line.row);
    ASSERT_EQ(headings.size(), 3u);
    EXPECT_EQ(marker_rows(), std::vector<int>{headings[2]});
    // An item on several pages opens the first of them.
    EXPECT_EQ(find_help_page(20, 2), 63);
    // The items of id 3 end at 9, so item 10 is found nowhere and gives page 0.
    EXPECT_EQ(find_help_page(3, 10), 0);
}

// Starts from the last page itself, where one press forward wraps. Page 0 then has no marker,
// because the item asked for belongs to id 36.
TEST_F(HelpTest, PagingWrapsBetweenTheLastAndTheFirstPage) {
    open_and_type(36, 1, {KEY_PGDN});
    EXPECT_TRUE(shows_page(0));
    EXPECT_TRUE(marker_rows().empty());
    open_and_type(0, 1, {KEY_PGUP});
    EXPECT_TRUE(shows_page(92));
    EXPECT_EQ(trimmed_row(screen, 1), "Caller ID");
}

// Watches the link the way the link layer does and notes the key set each time the key reader
// asks; it can also let the link drop at the n-th question.
class RecordingLinkWatch final : public LinkWatch {
  public:
    // Keeps a reference to the state, so the state must outlive the watch. It has to be the same
    // object that is given to show_help().
    RecordingLinkWatch(const FormState& state, int alive_checks)
        : state_(state), alive_checks_(alive_checks) {}
    bool link_alive() override {
        key_sets_seen.push_back(state_.current_key_set);
        // Counts down before comparing: with 1 the very first question is answered with no, and
        // with n the first n - 1 are answered with yes. The key set is noted beforehand, so the
        // failing question is recorded too.
        return --alive_checks_ > 0;
    }
    // Must not return. The exception has its own type, so a lost link cannot be mistaken for a
    // script that ran out.
    [[noreturn]] void link_lost() override { throw LostLink{}; }
    struct LostLink {};
    std::vector<int> key_sets_seen;

  private:
    const FormState& state_;
    int alive_checks_;
};

TEST_F(HelpTest, TheHelpViewersKeySetHoldsWhileTheHelpIsShown) {
    FormState state;
    state.current_key_set = key_set_id::paged_form;
    RecordingLinkWatch watch(state, 1000);
    console.link_state = LinkState::rs232c;
    console.link_watch = &watch;
    terminal.type(KEY_F6, 5s).type(KEY_F8, 5s);  // the link is checked while waiting
    show_help(console, state, 3, 7);
    // Without a single question the loop below would pass without checking anything.
    ASSERT_FALSE(watch.key_sets_seen.empty());
    for (int seen : watch.key_sets_seen) EXPECT_EQ(seen, key_set_id::help_viewer);
    EXPECT_EQ(state.current_key_set, key_set_id::paged_form);

    show_help(console, state, 0, 0);  // no help: nothing changes
    EXPECT_EQ(state.current_key_set, key_set_id::paged_form);
}

// The first question already finds the link gone, so show_help() is left by an exception and not
// by F8. The key set must be put back on that way out as well.
TEST_F(HelpTest, ALostLinkLeavesTheHelpWithTheKeySetBack) {
    FormState state;
    state.current_key_set = key_set_id::form;
    RecordingLinkWatch watch(state, 1);
    console.link_state = LinkState::modem;
    console.link_watch = &watch;
    terminal.type(KEY_F6, 5s);
    EXPECT_THROW(show_help(console, state, 0, 1), RecordingLinkWatch::LostLink);
    EXPECT_EQ(state.current_key_set, key_set_id::form);
}

}  // namespace
}  // namespace e7700
