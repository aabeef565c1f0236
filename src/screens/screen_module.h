// SPDX-License-Identifier: MIT
// The programming screen pattern. A screen module is one constant ScreenModule: its table and
// shape, its pages and how they belong to the units, its block lists, the steps that move a
// page between the image and the text cells, how COPY asks its range, and how it saves. One
// driver (run_screen) runs every module the same way, and one print step (print_screen_pages)
// lists every module's pages:
//
//   entry      INTERACTIVE: read the load list; a failed read returns to the menu at once
//   show page  current_unit, fill_page, draw, row numbers, cursor on field 0, then the page
//              loop; the page counts as changed once a cell's text differs from its fill, or
//              after a store that was not followed by a fill (a failed write)
//   F5/PgUp    previous page, F6/PgDn next page of the pages shown (wrapping), after
//              confirm_discard
//   F7         check_page (error 1 "Input error" and the reason, cursor on the field) /
//              store_page / save
//   F2         range dialog, check, the targets' check, store, copy_lines, save, refill
//   F8         confirm_discard, then leave (on-exit screens write their save list; when that
//              write fails the screen stays as it stands, its F7 and F2 write at once from
//              then on, and F8 asks the discard question while a store is left unwritten)
//   F1         (an object selector) confirm_discard, then back to the object's number prompt
//
// The steps see only the image and the cells; the driver does everything else (drawing,
// dialogs, messages, the PBX link). Define a module with `screen_module({...})`: it refuses,
// when the program is compiled, a descriptor whose parts do not fit together.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "console/row_numbers.h"
#include "files/listing.h"
#include "forms/dialogs.h"
#include "forms/key_sets.h"
#include "forms/screen_def.h"
#include "forms/text_cells.h"
#include "screens/check_reasons.h"
#include "screens/field_names.h"
#include "screens/screen_context.h"
#include "sysdata/block_table.h"
#include "sysdata/image.h"
#include "sysdata/units.h"

namespace e7700 {

// How the pages belong to the units. It decides the pages shown and listed, the first page,
// whether current_unit follows the page and the numbers a COPY range may name.
enum class UnitScope {
    // The pages are not the units': all are shown and listed, COPY ranges over its whole
    // range, current_unit is left as it is.
    whole,
    // The first half of the pages shows the master unit's rows, the second half the slave
    // unit's; current_unit follows the page. All pages are shown and listed (fields of a unit
    // the data does not cover are dashed) and COPY ranges over the whole range.
    halves,
    // As `halves`, but only the pages of the units the data covers are shown and listed, the
    // screen starts on the first of them, and COPY ranges only over those units' numbers.
    covered_halves,
};

// When the save list is written to the PBX (INTERACTIVE mode).
enum class SaveStyle {
    immediate,  // on every F7 and F2; a failed write leaves the page as typed
    on_exit,    // F7/F2 store into the image ("Save completed"); leaving a stored screen writes
                // the list once, its transfer messages telling the outcome; a failed write keeps
                // the screen, which then saves as an immediate one
    on_exit_announced,  // as on_exit, with "Save completed" after the exit write succeeded
};

// What follows a successful write of the save list to the PBX.
enum class AfterSave {
    nothing,
    written_notice,  // the written-data notice (a packet that gets no reply)
};

// The page a step works on, and the unit whose rows it shows.
struct PageRef {
    int page;  // from 0
    Unit unit;
};

// Running numbers beside the rows of a page, on the display and in the listing: page p
// numbers from first + p * step. A page carries at most kMaxPageNumberings of them (a number
// column on each side of a two-column page, or an object number written twice).
inline constexpr std::size_t kMaxPageNumberings = 4;
struct PageNumbering {
    int first;
    int step;
    int count;
    int column;
    int row;
    RowNumberFormat format;

    constexpr RowNumbers on_page(int page) const {
        return {first + page * step, count, column, row, format};
    }
};

// A COPY as the driver hands it to copy_lines.
struct CopyRequest {
    PageRef page;
    int source_row;  // the grid row of the cursor, 0 .. lines - 1
    int source;      // the number of the source (CO line, jack, ...), 1-based as typed
    int first;       // the range typed, first <= last, within the range the dialog allowed
    int last;
};

// The range records (forms/dialogs.h) of a COPY range dialog.
struct CopyRange {
    int start_record;
    int end_record;
};
namespace copy_range {
inline constexpr CopyRange co_lines{range_record::co_start, range_record::co_end};
inline constexpr CopyRange trunk_groups{range_record::trg_start, range_record::trg_end};
inline constexpr CopyRange jacks{range_record::jack_start, range_record::jack_end};
inline constexpr CopyRange dss_consoles{range_record::dss_start, range_record::dss_end};
inline constexpr CopyRange entries{range_record::entry_start, range_record::entry_end};
inline constexpr CopyRange classes_of_service{range_record::cos_start, range_record::cos_end};
}  // namespace copy_range

// The steps. Cells are the screen's text cells (one per field of a page).
// fill_page converts the page's data from the image into the cells; store_page converts every
// cell of the page back; check_page names the first field whose cell may not be stored and
// why (screens/check_reasons.h; nothing when all may); copy_lines copies the source's settings
// to the range in the image.
using FillPage = void (*)(const SystemDataImage& image, TextCells& cells, PageRef page);
using StorePage = void (*)(SystemDataImage& image, TextCells& cells, PageRef page);
using CheckPage = CheckResult (*)(const SystemDataImage& image, TextCells& cells, PageRef page);
// A check that compares the page's new values with the rest of the data (each other, the other
// pages, the room left in a pool): it gets a scratch copy of the image to store them into
// first, as store_page would. The copy is the driver's and is dropped after the check.
using CheckPageOnCopy = CheckResult (*)(const SystemDataImage& image, SystemDataImage& scratch,
                                        TextCells& cells, PageRef page);
using CopyLines = void (*)(SystemDataImage& image, TextCells& cells, const CopyRequest& copy);
// A check of a COPY against its targets, for what the page's check cannot see: a target that
// could not take a value of the page (a one-touch number finding no pool record in the target's
// unit). It gets a scratch copy of the image and of the cells to run the COPY in, and names the
// field of the page whose value a target could not take. Both copies are the driver's and are
// dropped after the check, so a refused COPY stores nothing.
using CheckCopyTargets = CheckResult (*)(const SystemDataImage& image, SystemDataImage& scratch,
                                         TextCells& cells, const CopyRequest& copy);

// When F2 checks the page: after the range was asked, or before the range dialog opens.
enum class CopyCheck { after_dialog, before_dialog };

// F2. The source is marked as `mark` says while the range is asked; the mark also says what
// the source is: the row of the cursor (cursor_row), the object of the two rows of the cursor
// (row_pair: row / 2) or the object of the page (jack_line).
// After the page's check and the range, `check_targets` (when given) checks the COPY against
// its targets: a failure is error 1 with the cursor on the field it names, nothing stored.
struct CopyStep {
    CopyLines lines = nullptr;  // nullptr: the screen has no COPY
    CopyRange range{-1, -1};
    CopyMark mark = CopyMark::cursor_row;
    CopyCheck check = CopyCheck::after_dialog;
    CheckCopyTargets check_targets = nullptr;  // nullptr: every target takes what is copied
};

// One object (a jack, a DSS console) per page, reached through its number prompt: page p shows
// object p + 1, the numbers allowed are those of the pages shown. F1 goes back to the prompt,
// F5/F6 to the previous/next allowed number (wrapping); F8 at the prompt leaves the screen.
struct ObjectSelector {
    std::string_view title;  // of the prompt's screen: "Flexible Keys 1"
    RangeRecord prompt{};    // object_prompt::jack, ...; without a prompt text: no selector

    constexpr bool selects() const { return !prompt.prompt.empty(); }
};

// The blocks that are the screen's, as lists of block ids: `load` is read from the PBX on entry
// in INTERACTIVE mode (the screen's own blocks and those it needs only to show and check
// numbers: 0x03, 0x04, 0x06, 0x08), `save` is written back on save.
struct ScreenBlocks {
    std::span<const BlockId> load;
    std::span<const BlockId> save;
};

struct ScreenModule {
    const ScreenDef& screen;  // the table: items, fields, key strip, start texts
    ScreenShape shape;        // number, key set, stride and grid (from the table header)
    ScreenBlocks blocks;      // its load and save lists
    int pages = 1;
    UnitScope units = UnitScope::whole;
    std::span<const PageNumbering> numbering{};
    FillPage fill_page = nullptr;
    StorePage store_page = nullptr;
    CheckPage check_page = nullptr;           // nullptr: every page may be stored as it is
    CheckPageOnCopy check_on_copy = nullptr;  // instead of check_page, for checks on a copy
    CopyStep copy{};
    SaveStyle save_style = SaveStyle::immediate;
    AfterSave after_save = AfterSave::nothing;
    ObjectSelector selector{};
    // How the fields are named outside the screen (e7700ctl's diff and show): one name per
    // field of a page, in field order (screens/field_names.h).
    std::span<const FieldName> field_names = {};
};

// Lists of known blocks, the saved ones among those read, so that a screen never writes what it
// did not read first.
consteval void check_blocks(ScreenBlocks blocks) {
    if (blocks.load.empty() || blocks.save.empty()) throw "a screen reads and saves blocks";
    for (const BlockId id : blocks.load)
        if (find_block(id) < 0) throw "a load list names a block of the block table";
    for (const BlockId id : blocks.save) {
        bool loaded = false;
        for (const BlockId l : blocks.load) loaded = loaded || l == id;
        if (!loaded) throw "every block of the save list is in the load list";
    }
}

// A module descriptor whose parts fit together; anything else stops the build with the reason.
consteval ScreenModule screen_module(ScreenModule m) {
    check_blocks(m.blocks);
    if (m.fill_page == nullptr || m.store_page == nullptr)
        throw "a screen module needs fill_page and store_page";
    if (m.pages < 1) throw "a screen module needs a page";
    if (m.check_page != nullptr && m.check_on_copy != nullptr)
        throw "one check a screen: check_page or check_on_copy";
    if (m.units != UnitScope::whole && m.pages % 2 != 0)
        throw "pages per unit need an even page count: half for each unit";
    const bool has_copy_key = key_set_has_function_key(m.shape.key_set, 2);
    if (has_copy_key != (m.copy.lines != nullptr))
        throw "COPY goes with F2 in the key set: copy.lines exactly when the strip shows COPY";
    if (m.copy.lines != nullptr && (m.copy.range.start_record < 0 || m.copy.range.end_record < 0))
        throw "a COPY needs its range records (copy_range::...)";
    if (m.copy.check_targets != nullptr && m.copy.lines == nullptr)
        throw "a check of the COPY's targets goes with a COPY";
    const bool selects = m.selector.selects();
    if (selects != key_set_has_function_key(m.shape.key_set, 1))
        throw "the object selector goes with F1 (JACK, DSS) in the key set";
    if (selects && m.units != UnitScope::covered_halves)
        throw "an object selector allows the numbers of the units the data covers";
    if (selects && m.selector.title.empty()) throw "an object's number prompt has a title";
    if (selects && (m.selector.prompt.minimum != 1 || m.selector.prompt.maximum < m.pages))
        throw "the number prompt names the object of every page, from 1";
    if (selects && m.copy.lines != nullptr && m.copy.mark != CopyMark::jack_line)
        throw "a COPY of an object marks its number line (CopyMark::jack_line)";
    const bool has_page_keys = key_set_has_function_key(m.shape.key_set, 5);
    if (m.pages > 1 && !has_page_keys) throw "several pages need P-PAGE and N-PAGE in the key set";
    if (m.numbering.size() > kMaxPageNumberings) throw "at most kMaxPageNumberings numberings";
    for (const PageNumbering& n : m.numbering)
        if (n.count < 1) throw "a numbering writes at least one number";
    if (!m.field_names.empty() &&
        m.field_names.size() != static_cast<std::size_t>(m.shape.field_count()))
        throw "field_names names every field of the page, one a field";
    return m;
}

// What run_screen returns to its menu.
enum class ScreenResult {
    left = 0,                // left with F8
    entry_read_failed = -1,  // INTERACTIVE: the load list could not be read
};

// Runs the screen from its entry until the user leaves it.
ScreenResult run_screen(ScreenContext& context, const ScreenModule& module);

// The module's check of the page as F7 runs it, without a screen: check_page, or check_on_copy
// on a scratch copy of the image; nothing for a module without a check. A scratch copy that
// cannot be had refuses the page (not checked, so not to be stored) at `unchecked_field`.
CheckResult check_module_page(const ScreenModule& module, const SystemDataImage& image,
                              TextCells& cells, PageRef page, int unchecked_field = 0);

// The units whose numbers a COPY range of the module may name (copy_range_numbers): those the
// data covers where only their pages are shown, else both.
SystemConfiguration copy_range_units(const ScreenModule& module, const SystemDataImage& image);

// The COPY that F2 hands to copy_lines with the cursor on grid row `source_row` of the page and
// the range `first` .. `last` typed.
CopyRequest copy_request(const ScreenModule& module, PageRef page, int source_row, int first,
                         int last);

// The pages of the module shown and listed under the data's configuration.
PageRange shown_pages(const ScreenModule& module, SystemConfiguration configuration);

// The unit whose rows page `page` of the module shows (the master's where the pages are not
// the units').
Unit unit_of(const ScreenModule& module, int page);

// Page `page` about to be filled: current_unit set to its unit where the pages are the units',
// and the reference its steps get.
PageRef prepare_page(const ScreenModule& module, SystemDataImage& image, int page);

// The print step of a module: every listed page filled from the image, rendered with its row
// numbers and appended. False at the first page that could not be appended.
bool print_screen_pages(const ScreenModule& module, SystemDataImage& image,
                        const ListingTarget& target);

// The same as a PrintStep of the listing (files/listing.h), one per module.
template <const ScreenModule& Module>
bool print_step(SystemDataImage& image, const ListingTarget& target) {
    return print_screen_pages(Module, image, target);
}

// The pages the module lists from the image, as a ListedPageCount of the listing.
template <const ScreenModule& Module>
int listed_pages(const SystemDataImage& image) {
    return shown_pages(Module, image.configuration()).count;
}

}  // namespace e7700
