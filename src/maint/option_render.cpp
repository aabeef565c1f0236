// SPDX-License-Identifier: MIT
// The layout-driven renderer of the Option screens and the memory requests they share.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>

#include "console/messages.h"
#include "link/data_ops.h"
#include "maint/detail/option_family.h"

namespace e7700 {
namespace {

// Turns words of the PBX's memory into text on an Option screen. render_layout works out how many
// words a layout covers, fetches them all through read_words, and only then gives each layout
// entry its slice of the buffer for paint_entry to format by cell type. read_words and
// clear_pbx_area both cut their area into requests of at most 124 words and stop where the 24-bit
// address space ends. Addresses count bytes and lengths count words, hence the factor of two
// wherever they meet.
constexpr std::uint16_t kBlockWords = 124;  // one memory request
constexpr std::uint32_t kBlockBytes = 2 * kBlockWords;

// Shows the word, then the slot before it in a ring of mask + 1 entries. With mask 7, 0009 gives
// "0009 (0000)", and 0000 wraps round to "0000 (0007)"; the mask must be a power of two less one.
std::string pointer_text(std::uint16_t word, std::uint16_t mask) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X (%04X)", word,
                  static_cast<unsigned>(static_cast<std::uint16_t>(word - 1) & mask));
    return text;
}

std::string binary_text(std::uint16_t word) {
    std::string text;
    for (int bit = 15; bit >= 0; --bit) text.push_back((word >> bit) & 1 ? '1' : '0');
    return text;
}

int bcd_pair(int tens, int units) {
    return tens * 10 + units;
}

}  // namespace

std::string hex_word(std::uint16_t word) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", word);
    return text;
}

// Decodes packed BCD digits: 3000, 4215, 1225, 1097 give "['97.Dec.25 MON 02:15:30 PM]". The year
// and weekday come from t3, month and day from t2, hour, minute and the PM bit from t1, seconds
// from the high byte of t0.
std::string alarm_time_stamp(std::uint16_t t0, std::uint16_t t1, std::uint16_t t2,
                             std::uint16_t t3) {
    // Four zero words give an empty text, so an unused stamp paints no date.
    if (t0 == 0 && t1 == 0 && t2 == 0 && t3 == 0) return {};
    static constexpr std::array<std::string_view, 13> kMonths = {
        "???", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static constexpr std::array<std::string_view, 8> kWeekdays = {"SUN", "MON", "TUE", "WED",
                                                                  "THU", "FRI", "SAT", "Off"};
    const int year = bcd_pair((t3 >> 4) & 0xF, t3 & 0xF);
    // A units digit above 9 is not rejected here, so the month can come out as high as 25; the
    // range check before the table lookup depends on that.
    const int month = bcd_pair((t2 >> 12) & 1, (t2 >> 8) & 0xF);
    const int day = bcd_pair((t2 >> 4) & 3, t2 & 0xF);
    const int weekday = std::min(t3 >> 12, 7);  // 7 and the values no day has read "Off"
    // Only two bits are kept for the tens of the hour, because the next bit up, 0x4000, is the PM
    // flag.
    const int hour = bcd_pair((t1 >> 12) & 3, (t1 >> 8) & 0xF);
    const int minute = bcd_pair((t1 >> 4) & 7, t1 & 0xF);
    const int second = bcd_pair((t0 >> 12) & 7, (t0 >> 8) & 0xF);
    // A month the table has no name for (a damaged stamp) reads "???".
    const std::string_view month_name = month >= 1 && month <= 12 ? kMonths[month] : kMonths[0];
    char text[64];
    std::snprintf(text, sizeof text, "['%02d.%.3s.%02d %.3s %02d:%02d:%02d %s]", year,
                  month_name.data(), day, kWeekdays[static_cast<std::size_t>(weekday)].data(), hour,
                  minute, second, (t1 & 0x4000) != 0 ? "PM" : "AM");
    return text;
}

// Row-wise and column-wise types paint each word; the others return in the first pass, having
// painted one cell at most. An empty span paints nothing.
void paint_entry(Screen& s, const LayoutEntry& e, std::span<const std::uint16_t> words) {
    char text[8];
    for (std::size_t j = 0; j < words.size(); ++j) {
        const std::uint16_t w = words[j];
        const int step = static_cast<int>(j);
        switch (e.type) {
            case CellType::skipped:
                return;
            case CellType::byte_pairs:
                std::snprintf(text, sizeof text, "%02X", w >> 8);
                // Each word takes two rows, high byte above low byte, so word j starts 2 * j rows
                // below the entry.
                s.put_text(text, attr::normal, e.column, e.row + 2 * step);
                std::snprintf(text, sizeof text, "%02X", w & 0xFF);
                s.put_text(text, attr::normal, e.column, e.row + 2 * step + 1);
                break;
            case CellType::column:
                s.put_text(hex_word(w), attr::normal, e.column, e.row + step);
                break;
            case CellType::row:
                // Four columns a word is exactly the width of its digits, so neighbouring words
                // stand without a gap.
                s.put_text(hex_word(w), attr::normal, e.column + 4 * step, e.row);
                break;
            case CellType::time_stamp:
                // A stamp needs its four words together; an entry with fewer is left unpainted.
                if (words.size() >= 4)
                    s.put_text(alarm_time_stamp(words[0], words[1], words[2], words[3]),
                               attr::normal, e.column, e.row);
                return;
            case CellType::pointer_of_8:
                s.put_text(pointer_text(w, 7), attr::normal, e.column, e.row);
                return;
            case CellType::binary:
                s.put_text(binary_text(w), attr::normal, e.column, e.row);
                return;
            case CellType::pointer_of_32:
                s.put_text(pointer_text(w, 0x1F), attr::normal, e.column, e.row);
                return;
        }
    }
}

// Returns exactly `count` words, or nullopt as soon as one request is not accepted. 300 words go
// out as requests of 124, 124 and 52. Words past the address space, or missing from a short reply,
// stay zero.
std::optional<std::vector<std::uint16_t>> read_words(OptionRun& run, std::uint32_t address,
                                                     std::uint16_t count, int unit) {
    std::vector<std::uint16_t> words(count, 0);
    for (std::uint16_t done = 0; done < count;) {
        const std::uint32_t at = address + 2u * done;
        const auto ask = static_cast<std::uint8_t>(std::min<int>(kBlockWords, count - done));
        const std::uint8_t n = words_in_space(at, ask);
        if (n == 0) break;  // the rest lies past the 24-bit space
        if (read_memory(run.cx.link, at, n, unit) != TransactResult::accepted) return std::nullopt;
        const ReplyWords reply = reply_words(run.cx.link);
        // Bounded by the reply as well as the request, while `done` still advances by the words
        // asked for, so later blocks keep their place.
        for (std::size_t i = 0; i < n && i < reply.size(); ++i) words[done + i] = reply[i];
        done = static_cast<std::uint16_t>(done + n);
    }
    return words;
}

// Nothing is painted until every block has arrived, so a failed or stopped reading leaves the
// cells as they were. A stop by key returns false without an error message, unlike the two
// failures.
bool render_layout(OptionRun& run, std::uint32_t address, Layout layout, int unit) {
    const std::size_t needed = layout_words(layout);
    // Rounds up to whole requests: a layout of 130 words reads two blocks, 248 words.
    const std::size_t blocks = (needed + kBlockWords - 1) / kBlockWords;
    const std::size_t size = blocks * kBlockWords + 5;
    std::unique_ptr<std::uint16_t[]> buffer(new (std::nothrow) std::uint16_t[size]());
    if (!buffer) {
        show_error(run.cx.console, ErrorCode::internal_memory_error);
        return false;
    }
    for (std::size_t b = 0; b < blocks; ++b) {
        const auto words = read_words(run, address + kBlockBytes * static_cast<std::uint32_t>(b),
                                      kBlockWords, unit);
        if (!words) {
            show_error(run.cx.console, ErrorCode::communication_error);
            return false;
        }
        std::copy(words->begin(), words->end(), buffer.get() + b * kBlockWords);
        // Polled with no wait after each block, so that a long reading can be broken off between
        // requests.
        if (poll_monitor_keys(run, 0) == Keys::stop) return false;
    }
    std::size_t at = 0;
    for (const LayoutEntry& e : layout) {
        // Skipped entries must go through here too: their words still move `at`, and without that
        // every later cell would show the wrong words.
        paint_entry(run.cx.console.screen, e, std::span(buffer.get() + at, e.words));
        at += e.words;
    }
    return true;
}

// Fills the area with one value, reusing a single prepared block: 738 words take five writes of
// 124 and one of 118. It ends early if the area runs past the 24-bit space.
void clear_pbx_area(OptionRun& run, std::uint32_t address, std::uint16_t words, std::uint16_t value,
                    int unit) {
    const std::vector<std::uint16_t> block(kBlockWords, value);
    for (std::uint16_t done = 0; done < words;) {
        const std::uint32_t at = address + 2u * done;
        const auto n =
            words_in_space(at, static_cast<std::uint8_t>(std::min<int>(kBlockWords, words - done)));
        if (n == 0) return;
        write_memory(run.cx.link, at, std::span(block).first(n), unit);
        done = static_cast<std::uint16_t>(done + n);
    }
}

}  // namespace e7700
