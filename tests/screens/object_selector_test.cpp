// SPDX-License-Identifier: MIT
// The object selector on a small module made for the test: one DSS console a page (8 pages,
// consoles 1-4 the master unit's), one Y/N field over bit 0 of word 0 of the console's record
// of block 0x4F, the console number at column 9 of row 3, and a COPY of the console onto a
// range of consoles.
#include <gtest/gtest.h>

#include <array>

#include "console/messages.h"
#include "forms/key_sets.h"
#include "forms/tables/charsets.h"
#include "forms/tables/field_builders.h"
#include "forms/tables/option_lists.h"
#include "screen_fixture.h"
#include "screens/column_bindings.h"
#include "screens/screen_module.h"

namespace e7700::testing {
namespace {

constexpr int kConsoles = 8;
constexpr int kPfBlock = 0x4F;

constexpr ScreenShape kShape{.number = 11,
                             .key_set = key_set_id::dss_form,
                             .cell_stride = 2,
                             .lines = 1,
                             .fields_per_line = 1};
constexpr std::array kFields = {FieldDef{.type = FieldType::selecting,
                                         .option_column = 20,
                                         .option_row = 8,
                                         .width = 2,
                                         .option_stride = 2,
                                         .options = options::no_yes,
                                         .prompt = prompt::select}};
constexpr std::array kItems = {item::text(1, 1, "Consoles"), item::fields()};
constexpr ScreenDef kScreen = field::screen(kShape, kItems, kFields);

constexpr std::array kColumns = {bind::set_bit(0, record_of_line(kPfBlock), 0)};

void fill(const SystemDataImage& image, TextCells& cells, PageRef page) {
    fill_row(kColumns, image, {cells, 0, page.page, page.unit});
}
void store(SystemDataImage& image, TextCells& cells, PageRef page) {
    store_row(kColumns, image, {cells, 0, page.page, page.unit});
}
void copy(SystemDataImage& image, TextCells& cells, const CopyRequest& c) {
    for (int target = c.first; target <= c.last; ++target)
        store_row(kColumns, image, {cells, 0, target - 1, unit_of_page(target - 1, kConsoles)});
}

constexpr std::array kNumber = {PageNumbering{1, 1, 1, 9, 3, RowNumberFormat::one_digit}};

constexpr BlockId kBlocks[] = {0x49, 0x4E, 0x4F, 0xC3};

constexpr ScreenModule kConsolesModule = screen_module({
    .screen = kScreen,
    .shape = kShape,
    .blocks = {.load = kBlocks, .save = kBlocks},
    .pages = kConsoles,
    .units = UnitScope::covered_halves,
    .numbering = kNumber,
    .fill_page = fill,
    .store_page = store,
    .copy = {.lines = copy, .range = copy_range::dss_consoles, .mark = CopyMark::jack_line},
    .selector = {.title = "DSS", .prompt = object_prompt::dss},
});

class ObjectSelector : public ScreenTest {
  protected:
    ObjectSelector() { image.set_system_configuration(SystemConfiguration::both); }
    ScreenResult run() {
        ScreenContext batch = context();
        return run_screen(batch, kConsolesModule);
    }
    // The console shown when key `k` (from 0) was read.
    std::string console_at_key(std::size_t k) const {
        return terminal.text_when_key_read(k, 9, 3, 1);
    }
    bool bit(int console) const {
        return value_words(image, record_of_line(kPfBlock), console - 1)[0] & 1;
    }
};

// Keys: 5 Enter (refused: a slave console), 2 Enter, F6 F6 F6 F5, F1, Enter on the number
// prompt as it stands, F8 on the page, F8 at the prompt.
TEST_F(ObjectSelector, NumbersOfTheCoveredUnitOnlyPagingWrapsAmongThem) {
    image.set_system_configuration(SystemConfiguration::master_only);
    terminal.type_text("5\r2\r");
    terminal.type(KEY_F6).type(KEY_F6).type(KEY_F6).type(KEY_F5).type(KEY_F1);
    terminal.type_text("\r").type(KEY_F1).type(KEY_F8);
    EXPECT_EQ(run(), ScreenResult::left);
    EXPECT_EQ(terminal.beeps(), 1);  // console 5
    EXPECT_EQ(console_at_key(4), "2");
    EXPECT_EQ(console_at_key(5), "3");
    EXPECT_EQ(console_at_key(6), "4");
    EXPECT_EQ(console_at_key(7), "1");  // wrapped within consoles 1-4
    EXPECT_EQ(console_at_key(8), "4");
    EXPECT_TRUE(terminal.showed(24, "Enter DSS no. = [2]"));  // prefilled with the number typed
    EXPECT_EQ(console_at_key(10), "2");
    EXPECT_EQ(image.current_unit(), 0);
}

TEST_F(ObjectSelector, AChangedPageAsksBeforeTheNumberPrompt) {
    terminal.type_text("7\r").type(KEY_SPACE).type(KEY_F1).type_text("N").type(KEY_F8);
    terminal.type_text("Y").type(KEY_F8);
    EXPECT_EQ(run(), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, question::discard));
    EXPECT_FALSE(bit(7));
    EXPECT_EQ(image.current_unit(), 1);
}

TEST_F(ObjectSelector, CopyTakesTheConsoleOfThePage) {
    terminal.type_text("3\r").type(KEY_SPACE).type(KEY_F2).type_text("5\r8\r").type(KEY_F1);
    terminal.type(KEY_F8);
    EXPECT_EQ(run(), ScreenResult::left);
    for (int c = 1; c <= kConsoles; ++c) EXPECT_EQ(bit(c), c == 3 || c >= 5) << c;
}

}  // namespace
}  // namespace e7700::testing
