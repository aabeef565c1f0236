// SPDX-License-Identifier: MIT
// A small site for the trunk group and station screen tests: leading digits 1, 2 and 9; the
// telephone of jack n (1-64) has 100 + n - 1 and its extra device port 200 + n - 1 (jack 1:
// 100 and 200); floating numbers: external pager 1 "91", MODEM "99". Every port is in
// extension group 1, nothing else is set; intercept destinations disabled, access codes
// empty, no mailbox IDs, the dial-number pool all released.
#pragma once

#include <string>

#include "co_line_fixture.h"
#include "console/messages.h"
#include "forms/tables/co_line_groups.h"
#include "forms/tables/station_setting_1.h"
#include "forms/tables/station_setting_2.h"
#include "forms/tables/station_setting_3.h"

namespace e7700::testing {

inline const DataBlock& blk(int id) {
    return SystemDataImage::block(id);
}

inline void fill_words(SystemDataImage& image, int id, std::uint16_t value) {
    const WordSpan words = image.block_words(blk(id));
    for (std::size_t i = 0; i < words.size(); ++i) words.set(i, value);
}

inline void release_pool(SystemDataImage& image) {
    const auto pool = image.block_bytes(blk(kDialPoolBlock));
    for (std::size_t r = 0; r < pool.size(); r += kPoolRecordBytes) {
        pool[r] = 0x60;
        for (std::size_t i = 1; i < kPoolRecordBytes; ++i) pool[r + i] = 0xFF;
    }
}

// Port index of jack (1-64) and port (0 DPT, 1 XDP).
constexpr std::size_t port_of(int jack, int port = 0) {
    return static_cast<std::size_t>((jack - 1) * 2 + port);
}

inline SystemDataImage station_fixture_image(
    SystemConfiguration configuration = SystemConfiguration::both) {
    SystemDataImage image = co_fixture_image(configuration);
    const WordSpan numbers = image.block_words(blk(kExtNumberBlock));
    for (int jack = 1; jack <= 64; ++jack) {
        numbers.set(port_of(jack), text_to_ext_number(image, std::to_string(100 + jack - 1)));
        numbers.set(port_of(jack, 1), text_to_ext_number(image, std::to_string(200 + jack - 1)));
    }
    fill_words(image, 0x1C, 0);
    const WordSpan group_1 = image.record_words(blk(0x1C), 0);
    for (std::size_t w = 0; w < group_1.size(); ++w) group_1.set(w, 0xFFFF);
    fill_words(image, 0x19, kNoNumber);
    fill_words(image, 0x1B, 0xFFFF);
    fill_words(image, 0x50, kOneTouchNoNumber);
    release_pool(image);
    return image;
}

// Member n of record `record` of a block of bit sets.
inline bool member(const SystemDataImage& image, int id, std::size_t record, std::size_t n) {
    return has_member(image.record_words(blk(id), record), n);
}
inline void set_member_of(SystemDataImage& image, int id, std::size_t record, std::size_t n,
                          bool in) {
    set_member(image.record_words(blk(id), record), n, in);
}
inline std::uint16_t word_of(const SystemDataImage& image, int id, std::size_t record,
                             std::size_t w = 0) {
    return image.record_words(blk(id), record)[w];
}
inline void set_word_of(SystemDataImage& image, int id, std::size_t record, std::size_t w,
                        std::uint16_t value) {
    image.record_words(blk(id), record).set(w, value);
}

// A trunk group or station screen on the console fixture, in BATCH mode unless told otherwise.
class LineStationScreenTest : public ConsoleTest {
  protected:
    ScreenResult run(const ScreenModule& module, LinkState mode = LinkState::off_line) {
        ScreenContext context{console, forms, image, batch_link, mode};
        return run_screen(context, module);
    }
    // Runs until the script is used up; false when the screen was left instead.
    bool run_until_script_ends(const ScreenModule& module) {
        try {
            run(module);
            return false;
        } catch (const ScriptExhausted&) {
            return true;
        }
    }
    bool asked_discard() const { return terminal.showed(24, question::discard); }

    FormState forms;
    SystemDataImage image = station_fixture_image();
    ComPorts no_ports;
    Link batch_link{console, no_ports};
};

// A module's steps on a fixture image and its cells.
class ModuleSteps : public ::testing::Test {
  protected:
    explicit ModuleSteps(const ScreenModule& module) : module_(module), cells(module.screen) {}
    PageRef page_ref(int page) const { return {page, unit_of(module_, page)}; }
    void fill(int page = 0) { module_.fill_page(image, cells, page_ref(page)); }
    void store(int page = 0) { module_.store_page(image, cells, page_ref(page)); }
    // The module's check as the driver runs it (on a scratch copy where it asks for one): its
    // refusal, and the field refused.
    CheckResult refusal(int page = 0) {
        return check_module_page(module_, image, cells, page_ref(page));
    }
    std::optional<int> check(int page = 0) { return refused_field(refusal(page)); }
    // F2 with the cursor on `source_row`: the page stored, then copied from the row's jack (two
    // rows a jack) or from the row itself.
    void copy(int page, int source_row, int first, int last) {
        const int lines = module_.shape.lines;
        const int source = module_.copy.mark == CopyMark::row_pair
                               ? (page * lines + source_row) / 2 + 1
                               : page * lines + source_row + 1;
        module_.store_page(image, cells, page_ref(page));
        module_.copy.lines(image, cells,
                           CopyRequest{page_ref(page), source_row, source, first, last});
    }
    std::string text(int field) { return std::string(cells.text(static_cast<std::size_t>(field))); }
    void set(int field, std::string_view t) { cells.set(static_cast<std::size_t>(field), t); }
    int index(int field) { return cell_index(cells[static_cast<std::size_t>(field)]); }

    const ScreenModule& module_;
    SystemDataImage image = station_fixture_image();
    TextCells cells;
};

}  // namespace e7700::testing
