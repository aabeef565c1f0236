// SPDX-License-Identifier: MIT
#include "files/listing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "forms/draw_screen.h"
#include "forms/form_state.h"
#include "forms/tables/option_lists.h"
#include "support/console_fixture.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"

namespace e7700 {
namespace {

using std::string_view_literals::operator""sv;
using testing::ConsoleTest;
using testing::read_all;

// Checks the way from a screen definition and its cells to a text listing on disk.
// render_screen_page turns both into a ListingPage, append_page adds that page to a file, and
// list_screen_page does the two in one call; write_ascii_listing runs a series of such steps. The
// constants and helpers below build small screens whose fields take their cells by index, so
// kFields and sample_cells must be changed together.
constexpr std::array kYesNo = {"N"sv, "Y"sv};
constexpr std::array kIntercept = {" Disable "sv, "EXT[    ]"sv};
constexpr std::array kMenu = {"1.One"sv, "2.Two"sv};

// The brackets stand outside the entry: entry(10, 4, 6) shows "[" in column 9, the text in 10 to
// 15 and "]" in 16.
constexpr FieldDef entry(int column, int row, int width) {
    FieldDef f{};
    f.type = FieldType::bracketed_entry;
    f.entry_column = static_cast<std::uint8_t>(column);
    f.entry_row = static_cast<std::uint8_t>(row);
    f.width = static_cast<std::uint8_t>(width);
    return f;
}

// The width here is the number of options, not of characters. The stride comes from the first
// option plus one blank, so the list must not be empty and its texts should be equally long: both
// texts of kIntercept have 9 characters, which gives 10.
constexpr FieldDef selecting(FieldType type, int column, int row, OptionList options) {
    FieldDef f{};
    f.type = type;
    f.option_column = static_cast<std::uint8_t>(column);
    f.option_row = static_cast<std::uint8_t>(row);
    f.width = static_cast<std::uint8_t>(options.size());
    f.option_stride = static_cast<std::uint8_t>(options[0].size() + 1);
    f.options = options;
    return f;
}

// With a step of 3 the chosen option moves: cell "1" puts the Y in column 30 + 3 = 33, while the
// plain field at column 20 shows its Y in column 20.
constexpr FieldDef stepped(int column, int row) {
    FieldDef f = selecting(FieldType::selecting, column, row, kYesNo);
    f.step_column = 3;
    return f;
}

// Two menu lines, in rows 20 and 21. They belong to the display alone, and the page test expects
// both rows to be blank.
constexpr FieldDef static_list() {
    FieldDef f = selecting(FieldType::static_list, 5, 20, kMenu);
    f.count = 2;
    f.step_row = 1;
    return f;
}

// Field i reads cell i.
constexpr std::array kFields = {
    entry(10, 4, 6),                                                   // 0
    selecting(FieldType::selecting, 20, 4, kYesNo),                    // 1
    stepped(30, 4),                                                    // 2
    selecting(FieldType::selecting_unless_slave_only, 40, 4, kYesNo),  // 3
    selecting(FieldType::option_number, 10, 6, kIntercept),            // 4
    selecting(FieldType::option_number_per_unit, 30, 6, kIntercept),   // 5
    FieldDef{.type = FieldType::placeholder},                          // 6
    FieldDef{.type = static_cast<FieldType>(16)},                      // 7
    selecting(FieldType::option_number, 50, 6, kIntercept),            // 8
};

// Just the kinds of item that a listing prints, so that the page can be compared with the display
// row by row.
constexpr std::array kTextItems = {
    item::text(1, 1, "Sample Screen"),
    item::text(70, 3, "Heading"),
    item::fields(),
};
// The stride equals the 12 given to TextCells in sample_cells, so that each field finds its own
// cell in the flat buffer.
constexpr ScreenDef kTextScreen{
    .number = 3, .items = kTextItems, .fields = kFields, .cell_stride = 12};

// Mixes items that a listing leaves out, each with a row that must stay blank, with a text that
// starts in column 75 and runs over the right edge.
constexpr std::array kAllItems = {
    item::text(1, 1, "Sample Screen"),
    item::box(2, 8),
    item::corner(60, 12),
    item::vline(15, 8, 12),
    item::hline(2, 10, 60),
    item::reverse(5, 14, "REVERSE"),
    item::text(75, 16, "WRAPPING TEXT"),
    item::fields(),
};
// The static list comes first on purpose: the entry after it must still read cell 1, not cell 0.
constexpr std::array kMenuFields = {static_list(), entry(10, 4, 6)};
constexpr ScreenDef kAllScreen{
    .number = 3, .items = kAllItems, .fields = kMenuFields, .cell_stride = 12};

// In an option number cell the digit before the slash picks the option and the rest is the number:
// "1/1234" shows EXT[1234], while "0/9999" shows Disable and hides its number. Cells 6 and 7 hold
// text for a placeholder and for type 16; neither text belongs in the rows expected below.
TextCells sample_cells() {
    TextCells cells(kFields.size(), 12);
    cells.set(0, "AB CD ");
    cells.set(1, "1");
    cells.set(2, "1");
    cells.set(3, "0");
    cells.set(4, "1/1234");
    cells.set(5, "1/5678");
    cells.set(6, "HIDDEN");
    cells.set(7, "NOFIELD");
    cells.set(8, "0/9999");
    return cells;
}

// A row of blanks becomes empty, because npos plus 1 wraps to 0 and everything is erased.
std::string trimmed(std::string_view row) {
    std::string s(row);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// A row made of texts at their columns, trailing blanks removed.
std::string line(std::initializer_list<std::pair<int, std::string_view>> parts) {
    // Columns count from 1 and string positions from 0, hence the column less one below. A later
    // part overwrites an earlier one where they overlap.
    std::string row(80, ' ');
    for (const auto& [column, text] : parts)
        row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    return trimmed(row);
}

class RenderTest : public ConsoleTest {
  protected:
    FormState forms;
};

// Whatever the unit rules, the page shows the texts and fields exactly where and as the
// display does.
TEST_F(RenderTest, PageMatchesTheDisplayRowForRow) {
    TextCells cells = sample_cells();
    // These sets cover the cases where a field is dashed or kept depending on configuration and
    // unit. Display and page get the same cells and the same rules, so a difference in a row means
    // that the two renderers disagree.
    for (const UnitRules units : {UnitRules{SystemConfiguration::both, Unit::master},
                                  UnitRules{SystemConfiguration::slave_only, Unit::master},
                                  UnitRules{SystemConfiguration::master_only, Unit::slave}}) {
        SCOPED_TRACE(::testing::Message()
                     << "configuration " << static_cast<int>(units.configuration) << " unit "
                     << static_cast<int>(units.current_unit));
        draw_screen(console, forms, kTextScreen, cells.buffer(), units, true);
        const ListingPage page = render_screen_page(kTextScreen, cells.buffer(), 25, units);
        // Row 25 is left out of the comparison and checked by itself, since the display uses it
        // for something the page must not contain.
        for (int row = 1; row <= 24; ++row)
            EXPECT_EQ(trimmed(page.row(row)), ::e7700::testing::trimmed_row(screen, row)) << row;
        EXPECT_EQ(trimmed(page.row(25)), "");  // the key strip is not listed
    }
}

TEST_F(RenderTest, FieldTextsOfTheListing) {
    TextCells cells = sample_cells();
    const ListingPage both = render_screen_page(kTextScreen, cells.buffer(), 25,
                                                {SystemConfiguration::both, Unit::master});
    EXPECT_EQ(trimmed(both.row(4)), line({{9, "[AB CD ]"}, {20, "Y"}, {33, "Y"}, {40, "N"}}));
    // The last text is expected in column 51 although its field starts in 50, because the option "
    // Disable " begins with a blank.
    EXPECT_EQ(trimmed(both.row(6)), line({{10, "EXT[1234]"}, {30, "EXT[5678]"}, {51, "Disable"}}));
    // Slave-only data dashes type 13; the master's page of a master-only system keeps type 15,
    // the slave's page dashes it.
    const ListingPage slave_only = render_screen_page(
        kTextScreen, cells.buffer(), 25, {SystemConfiguration::slave_only, Unit::master});
    // Positions in a row start at 0, so 39 is column 40, where field 3 stands. Its single
    // character becomes one dash.
    EXPECT_EQ(slave_only.row(4).substr(39, 2), "- ");
    const ListingPage master_page = render_screen_page(
        kTextScreen, cells.buffer(), 25, {SystemConfiguration::master_only, Unit::master});
    EXPECT_EQ(master_page.row(6).substr(29, 9), "EXT[5678]");
    const ListingPage slave_page = render_screen_page(
        kTextScreen, cells.buffer(), 25, {SystemConfiguration::master_only, Unit::slave});
    // The dashes cover the whole option text: nine of them in columns 30 to 38, as long as
    // "EXT[5678]", and then a blank.
    EXPECT_EQ(slave_page.row(6).substr(29, 10), "--------- ");
}

TEST_F(RenderTest, BoxesLinesReverseTextsAndStaticListsAreNotListed) {
    TextCells cells(kMenuFields.size(), 12);
    cells.set(1, "TYPED ");
    const ListingPage page = render_screen_page(kAllScreen, cells.buffer(), 30, {});
    EXPECT_EQ(trimmed(page.row(1)), "Sample Screen");
    EXPECT_EQ(trimmed(page.row(4)), line({{9, "[TYPED ]"}}));  // field 1 reads cell 1
    for (int row : {8, 10, 12, 14, 20, 21}) EXPECT_EQ(trimmed(page.row(row)), "") << row;
    // Text past column 80 goes on in the next row of the page.
    EXPECT_EQ(trimmed(page.row(16)), std::string(74, ' ') + "WRAPPI");
    EXPECT_EQ(trimmed(page.row(17)), "NG TEXT");
    EXPECT_EQ(page.page_length(), 30);
}

TEST(ListingPage, TextOutsideThePageIsDropped) {
    ListingPage page(25);
    page.put("XY", 80, 25);  // Y would be row 26
    page.put("AB", 0, 1);    // A would stand before the first cell
    // The length is given because a plain literal would end at the zero byte. The text stops
    // there, so D is not put on the page.
    page.put(std::string_view("C\0D", 3), 5, 2);
    EXPECT_EQ(page.row(25).back(), 'X');
    EXPECT_EQ(page.row(1).front(), 'B');
    EXPECT_EQ(trimmed(page.row(2)), "    C");
    // Asking for a row past the page gives an empty text, not an error.
    EXPECT_EQ(page.row(26), "");
}

TEST(RowNumbers, Formats) {
    // One format with its first number and count. An empty string in rows means that the row must
    // stay blank.
    struct Case {
        RowNumberFormat format;
        int first, count;
        std::array<const char*, 4> rows;  // rows 3-6 from column 2
    };
    // Numbers go on from first, padded with zeros or blanks by format. With digit_pairs each
    // number takes two rows, so a count of 2 fills four: 01-1, 01-2, 02-1, 02-2.
    const Case cases[] = {
        {RowNumberFormat::two_digits, 9, 3, {"09", "10", "11", ""}},
        {RowNumberFormat::three_wide, 1, 2, {"  1", "  2", "", ""}},
        {RowNumberFormat::one_digit, 5, 1, {"5", "", "", ""}},
        {RowNumberFormat::digit_pairs, 1, 2, {"01-1", "01-2", "02-1", "02-2"}},
    };
    for (const Case& c : cases) {
        ListingPage page(25);
        put_row_numbers(page, {c.first, c.count, 2, 3, c.format});
        for (int i = 0; i < 4; ++i) {
            // The added blank stands for column 1, as the numbers start in column 2.
            const std::string expected = *c.rows[i] ? std::string(" ") + c.rows[i] : "";
            EXPECT_EQ(trimmed(page.row(3 + i)), expected) << static_cast<int>(c.format) << i;
        }
        // Row 7 follows the longest case, which ends in row 6, so a row too many would show here.
        EXPECT_EQ(trimmed(page.row(7)), "");
    }
}

// The file does not exist until a test appends to it. It is declared after dir because its path is
// built from it.
class AppendTest : public ::testing::Test {
  protected:
    testing::TempDir dir;
    std::filesystem::path file = dir / "SITE.DBA";
};

std::string file_text(const std::filesystem::path& p) {
    const auto bytes = read_all(p);
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(AppendTest, PagesOfExactlyThePageLengthWithCrLf) {
    // The pages differ in length to show that each is filled up to its own length. The first has
    // text in its first and last rows, so neither end can be lost unnoticed.
    ListingPage first(25);
    first.put("CO Line Setting   ", 1, 1);
    first.put("x", 80, 25);
    ListingPage second(30);
    second.put("  second  ", 3, 2);
    ASSERT_TRUE(append_page(file, first));
    ASSERT_TRUE(append_page(file, second));

    std::string expected = "CO Line Setting\r\n";
    for (int r = 2; r <= 24; ++r) expected += "\r\n";  // blank lines are CR LF alone
    // Blanks before a text are kept and those after it dropped: 79 stay before the x, while the
    // three after "CO Line Setting" are gone.
    expected += std::string(79, ' ') + "x\r\n";
    expected += "\r\n    second\r\n";
    // One blank line, the text line and these 28 make the 30 lines of the second page, which
    // follows the first without a separator.
    for (int r = 3; r <= 30; ++r) expected += "\r\n";  // 25 screen rows and 5 empty lines
    EXPECT_EQ(file_text(file), expected);
}

TEST_F(AppendTest, UnwritableTargets) {
    ListingPage page(25);
    page.put("text", 1, 1);
    EXPECT_FALSE(append_page(dir / "missing" / "SITE.DBA", page));
    EXPECT_FALSE(append_page(dir.path(), page));  // a directory
    // On Linux this device opens normally and then refuses the data, so a failure after opening
    // must be reported as well. Where it does not exist the check is skipped.
    if (access("/dev/full", W_OK) == 0) {
        EXPECT_FALSE(append_page("/dev/full", page));  // every write fails
    }
}

// Print steps for the listing tests: each appends one page naming itself and notes in the
// image that it ran.
constexpr std::size_t kRanAt = 0x0100;

// The mark is set before anything is written, so a test can tell a step that ran and failed from
// one that never ran. The current unit is changed to show whether the listing restores it. A step
// told to fail still appends its page first, as the append stands before ok.
bool step(SystemDataImage& image, const ListingTarget& target, int number, bool ok) {
    image.set_byte(kRanAt + static_cast<std::size_t>(number), 1);
    image.set_current_unit(1);
    ListingPage page(target.page_length);
    page.put("screen " + std::to_string(number), 1, 1);
    return append_page(target.path, page) && ok;
}
bool first_step(SystemDataImage& image, const ListingTarget& target) {
    return step(image, target, 1, true);
}
bool failing_step(SystemDataImage& image, const ListingTarget& target) {
    return step(image, target, 2, false);
}
bool third_step(SystemDataImage& image, const ListingTarget& target) {
    return step(image, target, 3, true);
}

constexpr std::array kListing = {ListedScreen{first_step}, ListedScreen{third_step}};
// The failing step stands in the middle, so that one test sees both what came before it and what
// must not run after it.
constexpr std::array kFailingListing = {ListedScreen{first_step}, ListedScreen{failing_step},
                                        ListedScreen{third_step}};

// Counts CR LF pairs, stepping over both characters each time. Every row of a page ends in one, so
// the result is the sum of the page lengths.
int lines(const std::string& text) {
    int n = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2))
        ++n;
    return n;
}

TEST_F(AppendTest, ListingRunsTheStepsInOrderAndKeepsCurrentUnit) {
    SystemDataImage image;
    EXPECT_TRUE(write_ascii_listing({file, 30}, image, kListing));
    const std::string text = file_text(file);
    EXPECT_EQ(lines(text), 60);
    EXPECT_EQ(text.substr(0, 10), "screen 1\r\n");
    // The first page takes 10 characters for its text line and 2 for each of its 29 blank lines,
    // so the second starts at 68.
    EXPECT_EQ(text.substr(10 + 29 * 2, 10), "screen 3\r\n");  // after page 1
    // Both steps set the unit to 1, so 0 shows that the listing put back what it found.
    EXPECT_EQ(image.current_unit(), 0);
}

TEST_F(AppendTest, ListingStopsAtTheFirstFailingStep) {
    SystemDataImage image;
    EXPECT_FALSE(write_ascii_listing({file, 25}, image, kFailingListing));
    EXPECT_EQ(image.byte(kRanAt + 2), 1);
    EXPECT_EQ(image.byte(kRanAt + 3), 0);
    // Two pages of 25: that of the first step and that of the step which then reported failure.
    EXPECT_EQ(lines(file_text(file)), 50);  // the pages written so far stay
}

TEST_F(AppendTest, UnwritableListingStopsAtOnce) {
    SystemDataImage image;
    // The target is tried before any step runs, which is why the mark of step 1 stays 0.
    EXPECT_FALSE(write_ascii_listing({dir / "missing" / "SITE.DBA", 25}, image, kListing));
    EXPECT_EQ(image.byte(kRanAt + 1), 0);
    // These page lengths are refused before the file is created, so a bad length leaves nothing on
    // disk.
    for (int length : {24, 100}) {
        EXPECT_FALSE(write_ascii_listing({file, length}, image, kListing));
        EXPECT_EQ(image.byte(kRanAt + 1), 0);
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

TEST_F(AppendTest, EmptyListingIsAnEmptyFile) {
    SystemDataImage image;
    EXPECT_TRUE(write_ascii_listing({file, 25}, image, {}));
    // The file is made even when no step writes to it.
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(file_text(file), "");
}

TEST_F(AppendTest, ScreenPageWithRowNumbers) {
    TextCells cells = sample_cells();
    // Each entry gives first number, count, column and row. Both start in row 9, so two sets must
    // share the same lines.
    const RowNumbers numbers[] = {{13, 2, 2, 9, RowNumberFormat::two_digits},
                                  {1, 1, 70, 9, RowNumberFormat::digit_pairs}};
    ASSERT_TRUE(list_screen_page({file, 25}, kTextScreen, cells.buffer(),
                                 {SystemConfiguration::both, Unit::master}, numbers));
    const std::string text = file_text(file);
    EXPECT_EQ(lines(text), 25);
    EXPECT_EQ(text.substr(0, 15), "Sample Screen\r\n");
    // The 13 fills columns 2 and 3, and the next set starts in column 70, which leaves the 66
    // blanks of columns 4 to 69.
    EXPECT_NE(text.find("\r\n 13" + std::string(66, ' ') + "01-1\r\n 14" + std::string(66, ' ') +
                        "01-2\r\n"),
              std::string::npos);
    EXPECT_FALSE(list_screen_page({dir / "missing" / "X.DBA", 25}, kTextScreen, cells.buffer(),
                                  {SystemConfiguration::both, Unit::master}));
}

}  // namespace
}  // namespace e7700
