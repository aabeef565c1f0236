// SPDX-License-Identifier: MIT
#include "cli/reporter.h"

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "console/messages.h"
#include "platform/cp437.h"

namespace e7700::ctl {
namespace {

// Turns what a session has to tell into lines and a progress bar on a file, or into calls of the
// sinks. Errors, notes and new message rows meet in tell, which takes the bar off first so that
// text and bar do not mix on one line. Presents come far more often than news, so the last row and
// the last percentage are kept to drop repeats.
constexpr int kMessageRow = 24;
constexpr int kBarWidth = 40;
// The last code is_error_message compares with; a code added after it would not be recognised as
// an error.
constexpr int kLastErrorCode = static_cast<int>(ErrorCode::cannot_use_in_batch);

// Rows count from 1, so row 24 starts at cell 23 * kScreenColumns. A blank row gives an empty
// string.
std::string row_text(const CellGrid& cells, int row) {
    std::string bytes;
    for (int c = 0; c < kScreenColumns; ++c)
        bytes +=
            static_cast<char>(cells[static_cast<std::size_t>((row - 1) * kScreenColumns + c)].ch);
    const std::string text = cp437_text(bytes);
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The share a screen's transfer tells after its message ("Now saving system data 43 %"), taken
// off the text; nothing for a message without one.
std::optional<int> take_share(std::string& text) {
    if (text.size() < 4 || !text.ends_with(" %")) return std::nullopt;
    // In "Now saving 43 %" the scan starts at 13 and stops at 11, where "43" begins; erasing from
    // 10 takes the blank too and leaves "Now saving".
    std::size_t digits = text.size() - 2;
    while (digits > 0 && text[digits - 1] >= '0' && text[digits - 1] <= '9') --digits;
    // Refused are a text without digits, a number not set off by a blank, and one with no message
    // before that blank.
    if (digits == text.size() - 2 || digits < 2 || text[digits - 1] != ' ') return std::nullopt;
    const int share = std::stoi(text.substr(digits, text.size() - 2 - digits));
    text.erase(digits - 1);
    return share;
}

bool is_error_message(std::string_view text) {
    for (int code = 0; code <= kLastErrorCode; ++code)
        if (text == error_text(static_cast<ErrorCode>(code))) return true;
    return false;
}

}  // namespace

Reporter::Reporter(std::FILE* err, bool verbose, bool progress)
    : err_(err), verbose_(verbose), bar_(progress) {}

Reporter::Reporter(ReportSinks sinks, bool verbose)
    : sinks_(std::move(sinks)), verbose_(verbose), bar_(false) {}

Reporter Reporter::for_stderr(bool verbose) {
    return Reporter(stderr, verbose, ::isatty(STDERR_FILENO) == 1);
}

void Reporter::error(std::string_view text) {
    if (first_error_.empty()) first_error_ = text;
    tell(text);
}

void Reporter::note(std::string_view text) {
    if (verbose_) tell(text);
}

void Reporter::tell(std::string_view text) {
    if (sinks_.message) {
        sinks_.message(text);
        return;
    }
    end_progress();
    std::fprintf(err_, "e7700ctl: %.*s\n", static_cast<int>(text.size()), text.data());
    std::fflush(err_);
}

void Reporter::screen(const CellGrid& cells) {
    std::string text = row_text(cells, kMessageRow);
    // A screen's share moves the bar; its message is told once.
    if (const auto share = take_share(text)) {
        progress(text, static_cast<std::uint32_t>(*share), 100);
        share_bar_ = true;
    } else if (share_bar_) {
        // Only a bar that came from the message row is removed here; a whole transfer's bar
        // survives presents without a share.
        end_progress();
        share_bar_ = false;
    }
    if (text == last_row_) return;
    // An empty row is remembered as well, so the same message shown again after a blank is told
    // again.
    last_row_ = text;
    if (text.empty()) return;
    // Kept even when note stays silent without --verbose.
    if (is_error_message(text)) tool_error_ = text;
    note(text);
}

void Reporter::progress(std::string_view label, std::uint32_t done, std::uint32_t total) {
    if (sinks_.progress) sinks_.progress(label, done, total);
    if (!bar_ || total == 0) return;
    // The product is 64 bits wide because 50,000,000 * 100 would overflow 32. The cap at 100 keeps
    // the blank part of the bar from going negative.
    const int percent = static_cast<int>(std::min<std::uint64_t>(100, done * 100ull / total));
    if (percent == last_percent_ && bar_shown_) return;
    last_percent_ = percent;
    // 43 % fills 43 * 40 / 100 = 17 of the 40 places.
    const int filled = percent * kBarWidth / 100;
    std::fprintf(err_, "\r%.*s [%s%s] %3d%%", static_cast<int>(label.size()), label.data(),
                 std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(kBarWidth - filled), ' ').c_str(), percent);
    std::fflush(err_);
    bar_shown_ = true;
}

void Reporter::end_progress() {
    if (!bar_shown_) return;
    std::fputs("\r\033[K", err_);
    std::fflush(err_);
    bar_shown_ = false;
    last_percent_ = -1;
}

}  // namespace e7700::ctl
