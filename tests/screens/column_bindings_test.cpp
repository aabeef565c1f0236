// SPDX-License-Identifier: MIT
// The generic fill and store of column bindings: each kind of binding and each text codec
// both ways, on the CO Line fixture's numbering plan, with the bits a binding does not name
// left as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "co_line_fixture.h"
#include "screens/column_bindings.h"
#include "sysdata/text_routines.h"

namespace e7700::testing {
namespace {

// Byte offset of a word in the image. Records are counted in words of two bytes, so word 1 of
// record 0 lies 2 bytes past the start of the block.
std::size_t offset_of(int block, std::size_t record, std::size_t word = 0) {
    const DataBlock& b = SystemDataImage::block(block);
    return b.offset + (record * b.words_per_record + word) * 2;
}

struct Word {
    std::size_t offset;
    std::uint16_t value;
};

// One binding taken both ways: the words of before go into a fresh image, the fill must give
// shown, then typed is stored and must give after. The line counts from 0. A neighbouring word
// listed in after with its old value states that the store stays inside its own record.
struct Case {
    const char* name;
    ColumnBinding binding;
    int line;
    std::vector<Word> before;  // the image words the value is filled from
    std::string shown;         // the cell's text after the fill
    std::string typed;         // the cell's text stored
    std::vector<Word> after;   // the image words after the store
};

// The position is the option's index and the value is the code kept in the image. Code 1 is left
// out, so a stored 1 matches no option, while option 3 is stored as 4.
constexpr std::array<std::uint16_t, 7> kCpc = {0, 2, 3, 4, 5, 6, 7};
const std::size_t kDilDay = SystemDataImage::block(0x43).offset;

const Case kCases[] = {
    {"option index in bits 6-7, other bits kept",
     bind::option(0, record_of_line(0x23), 0x3, 6),
     5,
     {{offset_of(0x23, 5), 0x0140}},
     "1",
     "2",
     {{offset_of(0x23, 5), 0x0180}, {offset_of(0x23, 4), 0}}},
    {"option through a map: a stored value without an option shows the unmatched one",
     bind::option(0, record_of_line(0x23), 0x7, 0, {kCpc, 0}),
     0,
     {{offset_of(0x23, 0), 0x0001}},
     "0",
     "3",
     {{offset_of(0x23, 0), 0x0004}}},
    {"digit: the value less one, at an image offset with a stride",
     bind::digit(0, at_offset(0xCEF6, 2), 0x7, 0, 1),
     2,
     {{0xCEFA, 0xC005}},
     "6",
     "1",
     {{0xCEFA, 0xC000}, {0xCEF8, 0}}},
    {"digit past 9 shows blank, and its blank stores nothing",
     bind::digit(0, at_offset(0x91F0, 12), 0xF, 12, 0),
     0,
     {{0x91F0, 0xC003}},
     "",
     " ",
     {{0x91F0, 0xC003}}},
    {"number stored five times, the high byte kept",
     bind::number(0, at_offset(0x4434), 0xFF, 0, 2, 5),
     0,
     {{0x4434, 0xAB3C}},
     "12",
     "13",
     {{0x4434, 0xAB41}}},
    {"number that is no multiple of its scale shows blank, and its blank stores nothing",
     bind::number(0, at_offset(0x4434), 0xFF, 0, 2, 5),
     0,
     {{0x4434, 0xAB3F}},
     "",
     "  ",
     {{0x4434, 0xAB3F}}},
    {"number typed over one of no multiple",
     bind::number(0, at_offset(0x4434), 0xFF, 0, 2, 5),
     0,
     {{0x4434, 0xAB3F}},
     "",
     "12",
     {{0x4434, 0xAB3C}}},
    {"the line's bit of a fixed record",
     bind::set_bit(0, fixed_record(0x20, 0)),
     17,
     {{offset_of(0x20, 0, 1), 0x0002}},
     "1",
     "0",
     {{offset_of(0x20, 0, 1), 0x0000}, {offset_of(0x20, 0, 0), 0}}},
    {"a fixed bit of the line's record",
     bind::set_bit(0, record_of_line(0x51), 20),
     3,
     {{offset_of(0x51, 3, 1), 0x0000}},
     "0",
     "1",
     {{offset_of(0x51, 3, 1), 0x0010}}},
    {"member: the lowest set holding the line; storing leaves it in the one typed",
     bind::member(0, fixed_record(0x18, 0), 8),
     2,
     {{offset_of(0x18, 2), 0x0004}, {offset_of(0x18, 4), 0x0005}},
     "3",
     "6",
     {{offset_of(0x18, 2), 0x0000}, {offset_of(0x18, 4), 0x0001}, {offset_of(0x18, 5), 0x0004}}},
    {"destination",
     bind::text(0, record_of_line(0x43), text_codec::destination),
     1,
     {{kDilDay + 2, kPortOfJack1}},
     "1/100 ",
     "1/99  ",
     {{kDilDay + 2, kModem}}},
    {"destination of no port or floating number: empty, stored as it was",
     bind::text(0, record_of_line(0x43), text_codec::destination),
     1,
     {{kDilDay + 2, 0x0102}},
     "",
     "",
     {{kDilDay + 2, 0x0102}}},
    {"jack word of no jack: empty, stored as it was",
     bind::text(0, at_offset(0x442E, 2), text_codec::jack),
     1,
     {{0x4430, 0x0101}},
     "",
     "",
     {{0x4430, 0x0101}}},
    {"jack",
     bind::text(0, at_offset(0x442E, 2), text_codec::jack),
     1,
     {{0x4430, kPortOfJack33}},
     "1/33",
     "1/02",
     {{0x4430, kPortOfJack2}}},
    {"extension number",
     bind::text(0, record_of_line(0x03), text_codec::ext_number),
     2,
     {},
     "101 ",
     "205",
     {{offset_of(0x03, 2), 0x12A5}}},
    {"time of day, disabling keeps the time",
     bind::text(0, at_offset(0xBA48), text_codec::time_of_day),
     0,
     {{0xBA48, 0x8905}},
     "1/09:05/0",
     "0/09:05/0",
     {{0xBA48, 0x0905}}},
    {"hour",
     bind::text(0, at_offset(0xBA64), text_codec::hour),
     0,
     {{0xBA64, 0x0100}},
     "0/01/0",
     "1/05/1",
     {{0xBA64, 0xC500}}},
    {"packed digits: count and codes, the rest 0xF",
     bind::text(0, at_offset(0x3AF0, 6), packed_digits(3, kDialDigits, 10)),
     1,
     {},
     "          ",
     "12        ",
     {{0x3AF6, 0x212F}, {0x3AF8, 0xFFFF}, {0x3AFA, 0xFFFF}}},
    {"packed digits: a code shown blank inside the count keeps the words as shown",
     bind::text(0, at_offset(0x3AF0, 6), packed_digits(2, kDigitsOnly, 6)),
     1,
     {{0x3AF6, 0x412C}, {0x3AF8, 0x4FFF}},
     "12 4  ",
     "12 4  ",
     {{0x3AF6, 0x412C}, {0x3AF8, 0x4FFF}}},
    {"packed digits: a count past the width keeps the words as shown",
     bind::text(0, at_offset(0x3AF0, 6), packed_digits(2, kDigitsOnly, 4)),
     1,
     {{0x3AF6, 0x6123}, {0x3AF8, 0x456F}},
     "1234",
     "1234",
     {{0x3AF6, 0x6123}, {0x3AF8, 0x456F}}},
    {"packed digits: typed over such a count stores the digits typed",
     bind::text(0, at_offset(0x3AF0, 6), packed_digits(2, kDigitsOnly, 6)),
     1,
     {{0x3AF6, 0x412C}, {0x3AF8, 0x4FFF}},
     "12 4  ",
     "124   ",
     {{0x3AF6, 0x3124}, {0x3AF8, 0xFFFF}}},
    {"counted record",
     bind::text(0, at_offset(0xB878, 10), counted_record(5, kVoiceMailDigits, 16)),
     0,
     {{0xB878, 0x03FF}, {0xB87A, 0x123F}},
     "123             ",
     "h9",
     {{0xB878, 0x02FF}, {0xB87A, 0xD9FF}, {0xB87C, 0xFFFF}, {0xB87E, 0xFFFF}, {0xB880, 0xFFFF}}},
    {"pair-swapped name, trailing blanks as zero bytes",
     bind::text(0, record_of_line(0x05), swapped_text(10)),
     0,
     {{offset_of(0x05, 0), 0x4241}},
     "BA        ",
     "AB",
     {{offset_of(0x05, 0), 0x4142}, {offset_of(0x05, 0, 1), 0}}},
    {"toll code: blanks stored as the wildcard",
     bind::text(0, at_offset(0x0712, 4), text_codec::toll_code),
     1,
     {{0x0716, 0xFFFF}, {0x0718, 0x1234}},
     "       ",
     "0",
     {{0x0716, 0xFABB}, {0x0718, 0xBBBB}}},
    {"flexible key",
     bind::text(0, record_of_line(0x4C), text_codec::flexible_key),
     0,
     {{offset_of(0x4C, 0), 0x0000}},
     "00/1/01                ",
     "07/2/3",
     {{offset_of(0x4C, 0), 0x7042}}},
};

// The cells of one row of one field.
class ColumnBindings : public ::testing::Test {
  protected:
    SystemDataImage image = co_fixture_image();
    TextCells cells{1, 24};
    // The returned row refers to the fixture's cells, so what fill_row writes through this
    // temporary is read back from cells afterwards.
    BoundRow row(int line) { return {cells, 0, line, Unit::master}; }
};

TEST_F(ColumnBindings, EveryKindBothWays) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same image, so what an earlier case stored cannot reach it.
        image = co_fixture_image();
        for (const Word& w : c.before) image.set_word(w.offset, w.value);
        // Taken after the before words are set and before the store, so that any difference found
        // later comes from the fill or the store.
        const SystemDataImage untouched = image;
        fill_row({&c.binding, 1}, image, row(c.line));
        EXPECT_EQ(cells.text(0), c.shown);
        // Where typed equals shown, this stands for a cell nobody changed. The store must then
        // keep words the cell cannot fully show: 0x412C 0x4FFF shows "12 4", yet comes back with
        // its 0xC intact.
        cells.set(0, c.typed);
        store_row({&c.binding, 1}, image, row(c.line));
        for (const Word& w : c.after)
            EXPECT_EQ(image.word(w.offset), w.value) << std::hex << w.offset;
        // Nothing else of the image changed.
        SystemDataImage expected = untouched;
        // The listed words are set to their wanted values here, so the comparison of the whole
        // image catches changes outside them; the words themselves are checked in the loop above.
        for (const Word& w : c.after) expected.set_word(w.offset, w.value);
        EXPECT_TRUE(std::equal(image.all_bytes().begin(), image.all_bytes().end(),
                               expected.all_bytes().begin()));
    }
}

// A COPY's store: what the source's cells show is stored as typed, a value they cannot show is
// copied as the source holds it.
TEST_F(ColumnBindings, ACopyTakesWhatTheSourceShowsAndAsItIsWhatItCannotShow) {
    constexpr std::array<std::uint16_t, 3> kCodes = {0, 2, 3};
    // Together the first three bindings cover bits 0-2, 6-7 and 8-11 of the same word, mask
    // 0x0FC7; the fourth works on a word of another block.
    const std::array bindings = {
        bind::option(0, record_of_line(0x23), 0x7, 0, {kCodes, kNoOption}),
        bind::option(1, record_of_line(0x23), 0x3, 6),
        bind::number(2, record_of_line(0x23), 0xF, 8, 1, 5),
        bind::text(3, record_of_line(0x43), text_codec::destination),
    };
    TextCells row_cells{4, 8};
    const BoundRow source{row_cells, 0, 2, Unit::master};
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        image = co_fixture_image();
        // 0x0A43 can be shown in full: code 3 is option 2, bits 6-7 hold 1, and 10 is twice 5. In
        // 0x0B85 code 5 has no option and 11 is no multiple of 5, so both cells are blank, while
        // bits 6-7 still show 2.
        image.set_word(offset_of(0x23, 2), shown ? 0x0A43 : 0x0B85);
        image.set_word(offset_of(0x43, 2), shown ? kPortOfJack1 : 0x0102);
        image.set_word(offset_of(0x23, 7), 0xF038);  // bits of no binding stay
        fill_row(bindings, image, source);
        copy_row(bindings, image, source, 7);
        EXPECT_EQ(image.word(offset_of(0x23, 7)), 0xF038 | (shown ? 0x0A43 : 0x0B85));
        EXPECT_EQ(image.word(offset_of(0x43, 7)), shown ? kPortOfJack1 : 0x0102);
    }
}

TEST_F(ColumnBindings, ALineInNoSetShowsBlankAndStoresAsItWas) {
    const ColumnBinding group = bind::member(0, fixed_record(0x18, 0), 8);
    // An old value is put in the cell first, so a fill that merely skipped a line without a set
    // would leave the 7 and fail.
    cells.set(0, "7");
    fill_row({&group, 1}, image, row(9));
    EXPECT_EQ(cells.text(0), "");
    EXPECT_EQ(member_set(group, image, 9), -1);
    const SystemDataImage before = image;
    store_row({&group, 1}, image, row(9));
    EXPECT_TRUE(
        std::equal(image.all_bytes().begin(), image.all_bytes().end(), before.all_bytes().begin()));
}

TEST_F(ColumnBindings, AStoredValueWithoutOptionShowsBlankAndStaysUntilAnOptionIsChosen) {
    constexpr std::array<std::uint16_t, 2> kCodes = {0x321, 0x231};
    const ColumnBinding card = bind::option(0, at_offset(0xBA80), 0x0FFF, 0, {kCodes, kNoOption});
    // The mask covers the low 12 bits, so the leading 5 belongs to no option and has to survive
    // each store below.
    image.set_word(0xBA80, 0x5231);
    fill_row({&card, 1}, image, row(0));
    EXPECT_EQ(cell_index(cells[0]), 1);
    image.set_word(0xBA80, 0x5123);
    fill_row({&card, 1}, image, row(0));
    // 0x123 is neither of the two codes. The cell then carries kNoOption instead of falling back
    // to option 0, which the next store would have written over the value.
    EXPECT_EQ(cell_index(cells[0]), kNoOption);
    store_row({&card, 1}, image, row(0));
    EXPECT_EQ(image.word(0xBA80), 0x5123);
    // Choosing an option ends the protection of the unmatched code: option 0 is 0x321, and with
    // the kept 5 the word becomes 0x5321.
    cells.set(0, "0");
    store_row({&card, 1}, image, row(0));
    EXPECT_EQ(image.word(0xBA80), 0x5321);
}

// A number cell is read alike where a range check looks at it and where the binding stores it
// (the C library's reading: blanks before it, then digits up to the first other character).
TEST_F(ColumnBindings, ANumberIsStoredAsTheRangeCheckReadsIt) {
    struct Typed {
        const char* text;
        long value;
    };
    const Typed cases[] = {
        {"12", 12}, {"1 2", 1}, {" 12", 12}, {"12 ", 12}, {"007", 7},
        {"  ", 0},  {"", 0},    {"4x5", 4},  {"x45", 0},
    };
    const ColumnBinding number = bind::number(0, at_offset(0x4434), 0xFF, 0, 2);
    for (const Typed& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decimal_value(c.text), c.value);
        // With both limits equal to the expected value, the check passes only if it reads the text
        // as exactly that number.
        EXPECT_TRUE(in_range(c.text, c.value, c.value));
        // The low byte starts at 0, so the blank texts end at 0 whether their store writes 0 or
        // leaves the word alone; 0xAB shows that the other byte is kept.
        image.set_word(0x4434, 0xAB00);
        cells.set(0, c.text);
        store_row({&number, 1}, image, row(0));
        EXPECT_EQ(image.word(0x4434), 0xAB00 | c.value);
    }
}

// A pool number takes the first free record of the page's unit, and storing another number
// releases it first.
TEST_F(ColumnBindings, PoolNumbersTakeAndReleaseRecordsOfTheUnit) {
    const ColumnBinding mailbox = bind::text(0, record_of_line(0x50), text_codec::pool_number);
    const std::size_t word = offset_of(0x50, 70);
    // The word starts without a pool record, so the first store has nothing to release and the
    // counts below show one record taken.
    image.set_word(word, kOneTouchNoNumber);
    // The row names the slave unit, which selects the half of the pool: the free count of unit 1
    // drops by one and that of unit 0 stays full.
    const BoundRow slave{cells, 0, 70, Unit::slave};
    cells.set(0, "123");
    store_row({&mailbox, 1}, image, slave);
    EXPECT_TRUE(holds_pool_record(image.word(word)));
    EXPECT_EQ(image.word(word) & kPoolNoRecord, 0);  // the half's first record
    EXPECT_EQ(free_pool_records(image, 1), kPoolRecordsPerUnit - 1);
    EXPECT_EQ(free_pool_records(image, 0), kPoolRecordsPerUnit);
    // The word holds a reference to the record and not the digits, so reading the number back
    // shows that the record was filled and that the word leads to it.
    fill_row({&mailbox, 1}, image, slave);
    EXPECT_EQ(cells.text(0), "123             ");
    cells.set(0, "");
    // An empty cell gives the record back and marks the word as having no number. Without the
    // release, the unit would lose a record with each number cleared.
    store_row({&mailbox, 1}, image, slave);
    EXPECT_EQ(image.word(word), kOneTouchNoNumber);
    EXPECT_EQ(free_pool_records(image, 1), kPoolRecordsPerUnit);
}

}  // namespace
}  // namespace e7700::testing
