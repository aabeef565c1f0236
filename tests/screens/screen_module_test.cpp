// The driver's on-exit save style and pages per unit, on a small module made for the test: one
// Y/N field a page over word 0 of the first port of the page in block 0x51, four pages (two a
// unit), the save lists of Station Setting 3 (0x51, 0x52).
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>

#include "console/messages.h"
#include "forms/key_sets.h"
#include "forms/tables/charsets.h"
#include "forms/tables/option_lists.h"
#include "sim_screen_fixture.h"
#include "sysdata/bit_fields.h"

namespace e7700::testing {
namespace {

constexpr BlockId kBlocks[] = {0x51, 0x52, 0};
constexpr int kPages = 4;

constexpr std::array kItems = {item::text(1, 1, "On Exit"), item::fields()};
constexpr std::array kFields = {FieldDef{.type = FieldType::selecting,
                                         .option_column = 10,
                                         .option_row = 5,
                                         .width = 2,
                                         .option_stride = 2,
                                         .options = options::no_yes,
                                         .prompt = prompt::select}};
constexpr ScreenDef kScreen{.number = 8,
                            .items = kItems,
                            .fields = kFields,
                            .key_set = key_set_id::paged_form,
                            .strip = key_sets[key_set_id::paged_form].strip,
                            .cell_stride = 2};

std::size_t record_of(int page) {
    return static_cast<std::size_t>(page * 32);
}
const DataBlock& og_block() {
    return SystemDataImage::block(0x51);
}
void fill(const SystemDataImage& image, TextCells& cells, int page) {
    set_cell_index(cells[0], image.record_words(og_block(), record_of(page))[0] & 1);
}
void store(SystemDataImage& image, TextCells& cells, int page) {
    const WordSpan w = image.record_words(og_block(), record_of(page));
    w.set(0, set_bits(w[0], 1, 0, static_cast<std::uint16_t>(cell_index(cells[0]))));
}
std::optional<int> check(const SystemDataImage&, TextCells&, int) {
    return std::nullopt;
}

constexpr ScreenModule kOnExit = {
    .screen = kScreen,
    .blocks = ProgrammingScreen::station_setting_3,
    .lines = 1,
    .fields_per_line = 1,
    .pages = kPages,
    .page_units = PageUnits::half_per_unit,
    .numbering = {},
    .fill_page = fill,
    .store_page = store,
    .check_page = check,
    .copy_lines = nullptr,
    .copy = {},
    .save_style = SaveStyle::on_exit,
    .listed_pages = ListedPages::by_configuration,
};

class OnExitScreen : public SimScreenTest {
  protected:
    void SetUp() override {
        connect();
        after_entry = packets_so_far() + transfer_packets(kBlocks);
    }
    bool pbx_bit(int page) const {
        return pbx_data().record_words(og_block(), record_of(page))[0] & 1;
    }
    std::uint32_t after_entry = 0;
};

TEST_F(OnExitScreen, SaveStoresAndTheExitWritesTheList) {
    terminal.type(KEY_SPACE).type(KEY_F7).type(KEY_F6).type(KEY_F6).type(KEY_F8);
    EXPECT_EQ(run(kOnExit), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    EXPECT_TRUE(pbx_bit(0));
    EXPECT_EQ(image.current_unit(), 1);  // left on page 2, the slave unit's first
    EXPECT_EQ(packets_so_far(), after_entry + transfer_packets(kBlocks));
    for (BlockId id : block_ids(kBlocks)) EXPECT_TRUE(same_block(id)) << id;
}

TEST_F(OnExitScreen, SaveAloneWritesNothing) {
    terminal.type(KEY_SPACE).type(KEY_F7);
    EXPECT_THROW(run(kOnExit), ScriptExhausted);
    EXPECT_TRUE(image.record_words(og_block(), 0)[0] & 1);
    EXPECT_FALSE(pbx_bit(0));
    EXPECT_EQ(packets_so_far(), after_entry);
}

TEST_F(OnExitScreen, LeavingWithoutAStoreWritesNothing) {
    terminal.type(KEY_SPACE).type(KEY_F8).type_text("Y");
    EXPECT_EQ(run(kOnExit), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, question::discard));
    EXPECT_EQ(packets_so_far(), after_entry);
    EXPECT_FALSE(pbx_bit(0));
}

TEST(PrintStep, ListsThePagesOfTheConfiguredUnits) {
    struct Case {
        SystemConfiguration configuration;
        int pages;
    };
    for (const Case c :
         {Case{SystemConfiguration::master_only, 2}, Case{SystemConfiguration::slave_only, 2},
          Case{SystemConfiguration::both, 4}}) {
        SystemDataImage image;
        image.set_system_configuration(c.configuration);
        TempDir dir;
        const ListingTarget target{dir.path() / "X.DBA", 30};
        ASSERT_TRUE(print_screen_pages(kOnExit, image, target));
        std::ifstream in(target.path, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), c.pages * 30);
    }
}

}  // namespace
}  // namespace e7700::testing
