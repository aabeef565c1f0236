// SPDX-License-Identifier: MIT
// The parts of the Option screens' readings beside their layouts: the extension records of
// connection memory, the resource counts and peak reset of TSW,RESOURCE, the MAJOR ALARM
// status line and the database error count.
#include <cstdio>

#include "console/messages.h"
#include "link/data_ops.h"
#include "maint/detail/option_family.h"

namespace e7700 {
namespace {

// Reads and paints what the layout tables do not cover: records found by following sizes,
// differences between words, and status texts. Each reader returns true when its part is complete
// and false after a failed transfer, which is reported on the screen; the longer ones also poll
// the keys between blocks and return false on a stop. The TSW,RESOURCE reader keeps its current
// counts in the run and ends by writing them back as the new peaks.
constexpr int kExtensions = 32;
// A record is two halves of 68 bytes, 34 words each, and a page shows one half.
constexpr std::uint32_t kRecordBytes = 136, kHalfRecordBytes = 68;
constexpr std::uint16_t kHalfRecordWords = 34;
constexpr int kPools = 5;
// The first 6 of the 17 words are the peaks of mail and the five pools; the other 11 are counters.
constexpr std::uint16_t kPeakWords = 17, kPeakCounters = 11;

// The error is shown here, so callers only test for an empty result and return false.
std::optional<std::vector<std::uint16_t>> read_or_report(OptionRun& run, std::uint32_t address,
                                                         std::uint16_t count, int unit) {
    auto words = read_words(run, address, count, unit);
    if (!words) show_error(run.cx.console, ErrorCode::communication_error);
    return words;
}

void put(OptionRun& run, std::string_view text, int column, int row) {
    run.cx.console.screen.put_text(text, attr::normal, column, row);
}

// One word, and its difference to another, both "%04X" in 16 bits.
void put_count(OptionRun& run, std::uint16_t value, std::uint16_t other, int row) {
    put(run, hex_word(value), 7, row);
    // The cast keeps the difference to four digits: 3 less 5 shows FFFD + 1, that is FFFE.
    put(run, hex_word(static_cast<std::uint16_t>(value - other)), 19, row);
}

}  // namespace

// Reads all 32 half records before painting the first, so a stop or a failed read leaves the cells
// untouched. Page 1, record 2 is read from the table's address + 68 + 272.
bool read_cm_ext_records(OptionRun& run, int unit, int page) {
    std::vector<std::vector<std::uint16_t>> records;
    const std::uint32_t first = run.cx.state.address(OptionTable::cm_top) +
                                kHalfRecordBytes * static_cast<std::uint32_t>(page);
    for (int r = 0; r < kExtensions; ++r) {
        auto words = read_or_report(run, first + kRecordBytes * static_cast<std::uint32_t>(r),
                                    kHalfRecordWords, unit);
        if (!words) return false;
        records.push_back(std::move(*words));
        if (poll_monitor_keys(run, 0) == Keys::stop) return false;
    }
    const bool link = run.def.item == OptionItem::cm_ext_link;
    for (int r = 0; r < kExtensions; ++r) {
        const auto& w = records[static_cast<std::size_t>(r)];
        // Two records share a column, the even one above the odd one: record 5 starts at column
        // 12, row 13, just right of its number in the header.
        const int column = 5 * (r / 2) + 2, row = r % 2 == 0 ? 1 : 13;
        if (link) {
            for (int i = 0; i < 12; ++i) put(run, hex_word(w[9 + i]), column, row + i);
        } else {
            put(run, hex_word(w[0]), column, row);
            // Words 25-33 are the last nine of the half record; a shorter read count would put
            // this loop past the end.
            for (int i = 0; i < 9; ++i) put(run, hex_word(w[25 + i]), column, row + 1 + i);
        }
    }
    return true;
}

bool read_tsw_resource_counts(OptionRun& run, int unit, int) {
    const EngineeringState& state = run.cx.state;
    const auto mail = read_or_report(run, state.address(OptionTable::mail_memory), 2, unit);
    if (!mail) return false;
    put_count(run, (*mail)[0], (*mail)[1], 19);
    // Kept for the peak difference and the reset further down, as are the pool sizes.
    run.mail_current = (*mail)[0];
    if (poll_monitor_keys(run, 0) == Keys::stop) return false;

    // Each pool record holds its size and free count at + 10; the next record follows its
    // size's words and an 18-byte header.
    std::uint32_t record = state.address(OptionTable::pool_memory);
    for (int i = 0; i < kPools; ++i) {
        const auto pool = read_or_report(run, record + 10, 2, unit);
        if (!pool) return false;
        put_count(run, (*pool)[0], (*pool)[1], 20 + i);
        run.pool_current[static_cast<std::size_t>(i)] = (*pool)[0];
        // The records form a chain, so they must be read in order: a size of 16 words moves the
        // address by 2 * 16 + 18 = 50 bytes.
        record += 2u * (*pool)[0] + 18;
        if (poll_monitor_keys(run, 0) == Keys::stop) return false;
    }

    const std::uint32_t peak_address = state.address(OptionTable::peak_memory);
    const auto peak = read_or_report(run, peak_address, kPeakWords, unit);
    if (!peak) return false;
    // The order must match the first six peak words, mail then pools, since the list is both
    // compared with them and written over them.
    const std::vector<std::uint16_t> current = {run.mail_current,    run.pool_current[0],
                                                run.pool_current[1], run.pool_current[2],
                                                run.pool_current[3], run.pool_current[4]};
    for (std::size_t i = 0; i < current.size(); ++i)
        put(run, hex_word(static_cast<std::uint16_t>(current[i] - (*peak)[i])), 31,
            19 + static_cast<int>(i));
    for (int i = 0; i < kPeakCounters; ++i) {
        char text[8];
        std::snprintf(text, sizeof text, "%4u", static_cast<unsigned>((*peak)[6 + i] / 2));
        // Counters go down in pairs, six columns apart: counter 0 is at column 42, row 22, and
        // counter 5 at column 54, row 23, where dashes replace its value.
        put(run, i == 5 ? "----" : text, 6 * (i / 2 + 7), 22 + i % 2);
    }
    // The last point where a stop still leaves the peak statistics in the PBX unchanged.
    if (poll_monitor_keys(run, 0) == Keys::stop) return false;

    // Every reading starts the peak statistics afresh.
    if (write_memory(run.cx.link, peak_address, current, unit) != TransactResult::accepted) {
        show_error(run.cx.console, ErrorCode::communication_error);
        return false;
    }
    // The six words just written take 12 bytes, so the counters start at + 12.
    clear_pbx_area(run, peak_address + 12, kPeakCounters, 0, unit);
    return true;
}

bool read_major_alarm_status(OptionRun& run, int unit, int page) {
    const std::uint32_t log = run.cx.state.address(OptionTable::major_alarm);
    // 1472 is 4 * 368: the two status words follow four pages of 368 bytes.
    const auto status = read_or_report(run, log + 1472, 2, unit);
    if (!status) return false;
    const std::uint16_t pointer = (*status)[0], cause = (*status)[1];
    char text[32];
    // The last entry lies one before the pointer, in a ring of four: 1 gives 0, and 0 wraps to
    // FFFF, which gives 3.
    std::snprintf(text, sizeof text, "%04X (%04X)", pointer,
                  static_cast<unsigned>(static_cast<std::uint16_t>(pointer - 1) & 3));
    put(run, text, 21, 1);
    // Every text is 12 characters wide, so a new one covers the whole of the old one; a cause not
    // listed shows blanks.
    std::string_view cause_text = "            ";
    switch (cause) {
        case 0xFFFF:
            cause_text = "(HARD)      ";
            break;
        case 0:
            cause_text = "(SOFT)      ";
            break;
        case 1:
            cause_text = "(DIAG START)";
            break;
        case 2:
            cause_text = "(DIAG END)  ";
            break;
        default:
            break;
    }
    put(run, hex_word(cause) + " " + std::string(cause_text), 47, 1);

    // The last five words of the page's 368 bytes; page 1 is read from log + 728.
    const auto time =
        read_or_report(run, log + 368 * static_cast<std::uint32_t>(page) + 360, 5, unit);
    if (!time) return false;
    const auto& t = *time;
    // A stamp with a zero among its four words is not painted, yet the reading counts as complete.
    if (t[0] != 0 && t[1] != 0 && t[2] != 0 && t[3] != 0)
        put(run, alarm_time_stamp(t[0], t[1], t[2], t[3]), 50, 22);
    return true;
}

// The page plays no part: the count is one word at its own table address.
bool read_db_error_count(OptionRun& run, int unit, int) {
    const auto count =
        read_or_report(run, run.cx.state.address(OptionTable::db_error_count), 1, unit);
    if (!count) return false;
    put(run, hex_word((*count)[0]), 20, 1);
    return true;
}

}  // namespace e7700
