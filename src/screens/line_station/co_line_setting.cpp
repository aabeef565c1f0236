// CO Line Setting: the codecs of its ten columns, its check and its COPY.
#include "screens/line_station/co_line_setting.h"

#include <array>

#include "forms/draw_screen.h"
#include "forms/tables/line_station.h"
#include "screens/row_cells.h"
#include "sysdata/codecs.h"

namespace e7700 {
namespace {

namespace layout = co_line_layout;
using Column = CoLineColumn;

constexpr int kLineCount = 24;
constexpr int kTrunkGroups = 8;
constexpr int kMasterLines = 12;  // lines 1-12 are the master unit's

constexpr int kConnectionBlock = 0x20;  // one bit a line
constexpr int kTrunkGroupBlock = 0x18;  // record g: the member mask of trunk group g + 1
constexpr int kLineWordBlock = 0x23;    // one word a line
constexpr int kDilDayBlock = 0x43;
constexpr int kDilNightBlock = 0x44;

// The selecting columns kept in the line's word of block 0x23 as plain option indexes.
struct WordColumn {
    Column column;
    std::uint16_t mask;
    unsigned shift;
};
constexpr std::array<WordColumn, 5> kWordColumns = {{
    {Column::dial, 0x3, 6},  // D, P, C
    {Column::dtmf, 0x3, 8},  // 80 ms, 160 ms
    {Column::pps, 0x1, 10},  // 10 pps, 20 pps
    {Column::cid, 0x1, 13},  // N, Y
    {Column::cpc_out, 0x1, 3},
}};
// CPC detection mode, bits 0-2: option 0 is stored as 0 and option i (1-6) as i + 1; the stored
// value 1 has no option of its own and shows as Disable.
constexpr std::uint16_t kCpcModeMask = 0x7;
constexpr unsigned kCpcModeShift = 0;

constexpr int cpc_mode_option(std::uint16_t stored) {
    return stored == 0 ? 0 : stored - 1;
}
constexpr std::uint16_t cpc_mode_stored(int option) {
    return static_cast<std::uint16_t>(option == 0 ? 0 : option + 1);
}

// The bit of line (0-23) in a two-word line mask.
bool line_bit(ConstWordSpan mask, int line) {
    return get_bits(mask[static_cast<std::size_t>(line / 16)], 1, line % 16) != 0;
}
void set_line_bit(WordSpan mask, int line, bool on) {
    const auto w = static_cast<std::size_t>(line / 16);
    mask.set(w, set_bits(mask[w], 1, line % 16, on ? 1 : 0));
}

const DataBlock& block(int id) {
    return SystemDataImage::block(id);
}

// The cells of row `row` of the page.
struct Row : RowCells<Column> {
    Row(TextCells& cells, int row) : RowCells(cells, row, layout::fields_per_line) {}
};

// The lowest trunk group (1-8) whose mask holds the line, or 0.
int trunk_group_of(const SystemDataImage& image, int line) {
    const DataBlock& groups = block(kTrunkGroupBlock);
    for (int g = 0; g < kTrunkGroups; ++g)
        if (line_bit(image.record_words(groups, static_cast<std::size_t>(g)), line)) return g + 1;
    return 0;
}

// Everything but the DIL destinations, from the image into the row's cells.
void fill_line(const SystemDataImage& image, const Row& row, int line) {
    row.set_index(Column::con, line_bit(image.block_words(block(kConnectionBlock)), line));
    if (const int group = trunk_group_of(image, line); group != 0) {
        const char digit[] = {static_cast<char>('0' + group), '\0'};
        row.set_text(Column::trg, digit);
    }  // a line in no group keeps the text its cell has
    const std::uint16_t word =
        image.record_words(block(kLineWordBlock), static_cast<std::size_t>(line))[0];
    for (const WordColumn& c : kWordColumns)
        row.set_index(c.column, get_bits(word, c.mask, c.shift));
    row.set_index(Column::cpc_mode, cpc_mode_option(get_bits(word, kCpcModeMask, kCpcModeShift)));
}

void fill_destinations(const SystemDataImage& image, const Row& row, int line) {
    const auto r = static_cast<std::size_t>(line);
    destination_to_text(image, image.record_words(block(kDilDayBlock), r)[0], row[Column::dil_day]);
    destination_to_text(image, image.record_words(block(kDilNightBlock), r)[0],
                        row[Column::dil_night]);
}

// Everything but the DIL destinations, from the row's cells into the image.
void store_line(SystemDataImage& image, const Row& row, int line) {
    set_line_bit(image.block_words(block(kConnectionBlock)), line, row.index(Column::con) != 0);
    const std::string_view trg = row.text(Column::trg);
    const DataBlock& groups = block(kTrunkGroupBlock);
    for (int g = 0; g < kTrunkGroups; ++g)
        set_line_bit(image.record_words(groups, static_cast<std::size_t>(g)), line, false);
    if (!trg.empty() && trg[0] >= '1' && trg[0] <= '8')
        set_line_bit(image.record_words(groups, static_cast<std::size_t>(trg[0] - '1')), line,
                     true);
    const WordSpan words =
        image.record_words(block(kLineWordBlock), static_cast<std::size_t>(line));
    std::uint16_t word = words[0];
    for (const WordColumn& c : kWordColumns)
        word = set_bits(word, c.mask, c.shift,
                        static_cast<std::uint16_t>(row.index(c.column) & c.mask));
    word = set_bits(word, kCpcModeMask, kCpcModeShift,
                    cpc_mode_stored(row.index(Column::cpc_mode)) & kCpcModeMask);
    words.set(0, word);
}

void store_destinations(SystemDataImage& image, const Row& row, int line) {
    const auto r = static_cast<std::size_t>(line);
    image.record_words(block(kDilDayBlock), r)
        .set(0, text_to_destination(image, row.text(Column::dil_day)));
    image.record_words(block(kDilNightBlock), r)
        .set(0, text_to_destination(image, row.text(Column::dil_night)));
}

int line_of(int page, int row) {
    return page * layout::lines + row;
}

void fill_page(const SystemDataImage& image, TextCells& cells, PageRef page) {
    for (int r = 0; r < layout::lines; ++r) {
        const Row row(cells, r);
        fill_line(image, row, line_of(page.page, r));
        fill_destinations(image, row, line_of(page.page, r));
    }
}

void store_page(SystemDataImage& image, TextCells& cells, PageRef page) {
    for (int r = 0; r < layout::lines; ++r) {
        const Row row(cells, r);
        store_line(image, row, line_of(page.page, r));
        store_destinations(image, row, line_of(page.page, r));
    }
}

bool trunk_group_valid(std::string_view text) {
    return text.size() == 1 && text[0] >= '1' && text[0] <= '8';
}

// "0/..." always passes; "1/" needs a number that a port or a floating destination has.
bool destination_valid(const SystemDataImage& image, std::string_view text) {
    if (text.empty() || text[0] != '1') return true;
    const std::string_view number = text.size() > 2 ? text.substr(2) : std::string_view{};
    if (is_blank(number)) return false;
    return find_port_by_ext_number(image, number) || find_floating_number(image, number);
}

std::optional<int> check_page(const SystemDataImage& image, TextCells& cells, PageRef page) {
    const UnitRules units{image.configuration(), page.unit};
    for (int r = 0; r < layout::lines; ++r) {
        const Row row(cells, r);
        if (!trunk_group_valid(row.text(Column::trg))) return co_line_field(r, Column::trg);
        for (Column c : {Column::dil_day, Column::dil_night}) {
            const int field = co_line_field(r, c);
            // A dashed destination cannot be corrected, so it cannot hold the page back.
            if (field_dashed(co_line_screen.fields[static_cast<std::size_t>(field)], units))
                continue;
            if (!destination_valid(image, row.text(c))) return field;
        }
    }
    return std::nullopt;
}

// Whether a copy from line `source` to line `target` (both 1-24) takes the destinations too:
// always with both units, else only within the one unit the data covers.
bool copies_destinations(SystemConfiguration configuration, int source, int target) {
    switch (configuration) {
        case SystemConfiguration::master_only:
            return source <= kMasterLines && target <= kMasterLines;
        case SystemConfiguration::slave_only:
            return source > kMasterLines && target > kMasterLines;
        case SystemConfiguration::both:
            break;
    }
    return true;
}

// Row 0 of the page serves as the copy buffer: the source line's values pass through its cells
// as the screen would show them (a CPC mode of 1 is copied as Disable, a source in no trunk
// group copies the group row 0 shows). The row's texts come back afterwards, so that a page
// whose save fails still holds what was typed and a later F7 stores that, not the buffer.
void copy_lines(SystemDataImage& image, TextCells& cells, const CopyRequest& copy) {
    const KeptCells keep(cells, 0, layout::fields_per_line);
    const Row buffer(cells, 0);
    const int source = copy.source;
    fill_line(image, buffer, source - 1);
    fill_destinations(image, buffer, source - 1);
    const SystemConfiguration configuration = image.configuration();
    for (int target = copy.first; target <= copy.last && target <= kLineCount; ++target) {
        if (target < 1) continue;
        store_line(image, buffer, target - 1);
        if (copies_destinations(configuration, source, target))
            store_destinations(image, buffer, target - 1);
    }
}

constexpr std::array<PageNumbering, 1> kNumbering = {{
    {1, layout::lines, layout::lines, layout::number_column, layout::first_row,
     RowNumberFormat::two_digits},
}};

// The columns' headings as the screen's heading rows spell them, in cursor order.
constexpr std::array<std::string_view, layout::fields_per_line> kColumnHeadings = {
    "CON",
    "TRG",
    "DIAL",
    "DTMF",
    "PULSE PPS",
    "CID",
    "CPC Detection Mode",
    "CPC Detection Out",
    "DIL 1:1 EXT No Day",
    "DIL 1:1 EXT No Night",
};

}  // namespace

constexpr ScreenModule co_line_setting_module = screen_module({
    .screen = co_line_screen,
    .shape = co_line_shape,
    .blocks = ProgrammingScreen::co_line_setting,
    .pages = 2,
    .units = UnitScope::halves,
    .numbering = kNumbering,
    .fill_page = fill_page,
    .store_page = store_page,
    .check_page = check_page,
    .copy = {.lines = copy_lines, .range = copy_range::co_lines, .mark = CopyMark::cursor_row},
    .save_style = SaveStyle::immediate,
    .line_name = "CO line",
    .column_headings = kColumnHeadings,
});

ScreenResult co_line_setting(ScreenContext& context) {
    return run_screen(context, co_line_setting_module);
}

}  // namespace e7700
