// SPDX-License-Identifier: MIT
// The driver on a small module made for the test: one Y/N field a page over bit 0 of word 0 of
// the first port of the page in block 0x51, four pages (two a unit, only the covered units'
// shown and listed), saved on exit with the save lists of Station Setting 3 (0x51, 0x52). Each
// page writes its number at column 30 of row 3, so that the screen and the listing tell which
// page they show.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>

#include "console/messages.h"
#include "forms/key_sets.h"
#include "forms/tables/charsets.h"
#include "forms/tables/field_builders.h"
#include "forms/tables/option_lists.h"
#include "screen_fixture.h"
#include "sim_screen_fixture.h"
#include "sysdata/bit_fields.h"

namespace e7700::testing {
namespace {

constexpr BlockId kBlocks[] = {0x51, 0x52};
constexpr int kPages = 4;

constexpr ScreenShape kShape{.number = 8,
                             .key_set = key_set_id::paged_form_no_copy,
                             .cell_stride = 2,
                             .lines = 1,
                             .fields_per_line = 1};
constexpr std::array kItems = {item::text(1, 1, "On Exit"), item::fields()};
constexpr std::array kFields = {FieldDef{.type = FieldType::selecting,
                                         .option_column = 10,
                                         .option_row = 5,
                                         .width = 2,
                                         .option_stride = 2,
                                         .options = options::no_yes,
                                         .prompt = prompt::select}};
constexpr ScreenDef kScreen = field::screen(kShape, kItems, kFields);

std::size_t record_of(int page) {
    return static_cast<std::size_t>(page * 32);
}
const DataBlock& og_block() {
    return SystemDataImage::block(0x51);
}
void fill(const SystemDataImage& image, TextCells& cells, PageRef page) {
    set_cell_index(cells[0], image.record_words(og_block(), record_of(page.page))[0] & 1);
}
void store(SystemDataImage& image, TextCells& cells, PageRef page) {
    const WordSpan w = image.record_words(og_block(), record_of(page.page));
    w.set(0, set_bits(w[0], 1, 0, static_cast<std::uint16_t>(cell_index(cells[0]))));
}

constexpr std::array kNumbering = {PageNumbering{1, 1, 1, 30, 3, RowNumberFormat::one_digit}};

constexpr ScreenModule kOnExit = screen_module({
    .screen = kScreen,
    .shape = kShape,
    .blocks = {.load = kBlocks, .save = kBlocks},
    .pages = kPages,
    .units = UnitScope::covered_halves,
    .numbering = kNumbering,
    .fill_page = fill,
    .store_page = store,
    .save_style = SaveStyle::on_exit,
});

// Pages by configuration: which page the screen starts on and where paging wraps.
class UnitScopeScreen : public ScreenTest {};

TEST_F(UnitScopeScreen, PagesOfTheCoveredUnitsOnlyWrappingWithinThem) {
    struct Case {
        SystemConfiguration configuration;
        std::vector<KeyCode> keys;  // the last one F8
        std::string pages;          // the page shown when each key is read
        Unit last_unit;
    };
    const Case cases[] = {
        {SystemConfiguration::master_only, {KEY_F6, KEY_F6, KEY_F5, KEY_F8}, "1212", Unit::master},
        {SystemConfiguration::slave_only, {KEY_F5, KEY_F6, KEY_PGDN, KEY_F8}, "3434", Unit::slave},
        {SystemConfiguration::both, {KEY_F5, KEY_F6, KEY_F6, KEY_F8}, "1412", Unit::master},
    };
    std::size_t keys_read = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.configuration));
        image.set_system_configuration(c.configuration);
        for (KeyCode k : c.keys) terminal.type(k);
        ScreenContext batch = context();
        EXPECT_EQ(run_screen(batch, kOnExit), ScreenResult::left);
        std::string shown;
        for (std::size_t k = 0; k < c.keys.size(); ++k)
            shown += terminal.text_when_key_read(keys_read + k, 30, 3, 1);
        keys_read += c.keys.size();
        EXPECT_EQ(shown, c.pages);
        EXPECT_EQ(image.unit_rules().current_unit, c.last_unit);
    }
}

// A check on a copy: it stores the page into the scratch image, which never reaches the image,
// and refuses a page whose bit is set.
CheckResult refuse_set_bit(const SystemDataImage& image, SystemDataImage& scratch, TextCells& cells,
                           PageRef page) {
    EXPECT_NE(&image, &scratch);
    store(scratch, cells, page);
    if (scratch.record_words(og_block(), record_of(page.page))[0] & 1)
        return refuse(0, Reason::value_range, 0, 0);
    return std::nullopt;
}

constexpr ScreenModule kCheckedOnCopy = screen_module({
    .screen = kScreen,
    .shape = kShape,
    .blocks = {.load = kBlocks, .save = kBlocks},
    .pages = kPages,
    .units = UnitScope::covered_halves,
    .numbering = kNumbering,
    .fill_page = fill,
    .store_page = store,
    .check_on_copy = refuse_set_bit,
    .save_style = SaveStyle::on_exit,
});

TEST(CheckOnACopy, RefusesThePageWithoutTouchingTheImage) {
    VirtualClock clock;
    FakeTerminal terminal{clock};
    TempDir dir;
    Console console{terminal, clock, dir.path()};
    FormState forms;
    SystemDataImage image;
    ComPorts no_ports;
    Link batch_link{console, no_ports};
    ScreenContext context{console, forms, image, batch_link, LinkState::off_line};
    terminal.type(KEY_SPACE).type(KEY_F7);               // Y: refused
    terminal.type(KEY_SPACE).type(KEY_F7).type(KEY_F8);  // N: stored
    EXPECT_EQ(run_screen(context, kCheckedOnCopy), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Input error"));
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    EXPECT_EQ(image.record_words(og_block(), 0)[0], 0);
}

// The listing holds exactly the pages of the covered units, in order.
TEST(PrintStep, ListsThePagesOfTheConfiguredUnits) {
    struct Case {
        SystemConfiguration configuration;
        std::string pages;
    };
    for (const Case& c :
         {Case{SystemConfiguration::master_only, "12"}, Case{SystemConfiguration::slave_only, "34"},
          Case{SystemConfiguration::both, "1234"}}) {
        SystemDataImage image;
        image.set_system_configuration(c.configuration);
        TempDir dir;
        const ListingTarget target{dir.path() / "X.DBA", 30};
        ASSERT_TRUE(print_screen_pages(kOnExit, image, target));
        std::ifstream in(target.path, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
                  static_cast<std::ptrdiff_t>(c.pages.size()) * 30);
        std::string listed;
        for (std::size_t at = text.find("\r\n\r\n" + std::string(29, ' ')); at != std::string::npos;
             at = text.find("\r\n\r\n" + std::string(29, ' '), at + 1))
            listed += text[at + 4 + 29];
        EXPECT_EQ(listed, c.pages);
    }
}

}  // namespace
}  // namespace e7700::testing
