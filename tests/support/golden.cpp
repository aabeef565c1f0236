// SPDX-License-Identifier: MIT
#include "support/golden.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/cp437.h"

namespace e7700::testing {
namespace {

// Turns a screen into text and compares it, or any other text, with a stored file. golden_text
// writes the characters and then the attributes, and matches_golden passes that on to
// matches_golden_text, which either rewrites the file or compares byte for byte. On a mismatch
// first_difference finds the line to report.
constexpr std::string_view kRegenerate = "E7700_REGENERATE_GOLDEN";
constexpr std::string_view kAttributes = "--- attributes";

char attribute_letter(std::uint8_t a) {
    switch (a) {
        case 0x07:
            return '.';
        case 0x70:
            return 'R';
        case 0x0F:
            return 'B';
        case 0x87:
            return 'b';
        case 0x8F:
            return 'X';
        default:
            return '?';
    }
}

std::string cut(std::string line, char blank) {
    // For a line of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole line is erased.
    line.erase(line.find_last_not_of(blank) + 1);
    return line;
}

std::filesystem::path golden_path(std::string_view name) {
    return std::filesystem::path(E7700_GOLDEN) / (std::string(name) + ".txt");
}

// Room for any 80x25 screen: 2000 characters of at most 3 bytes, 2000 attribute letters, 50 line
// ends and the 15 bytes of the separator line make 8065.
constexpr std::size_t kShownWhole = 8192;

// ", first at line N:" with the line of each (1-based).
std::string first_difference(std::string_view shown, std::string_view golden) {
    std::size_t line = 1, at = 0;
    while (at < shown.size() && at < golden.size() && shown[at] == golden[at]) {
        if (shown[at] == '\n') ++line;
        ++at;
    }
    const auto line_of = [at](std::string_view text) {
        // The search starts before the differing character, so that a line end standing there
        // itself closes the line instead of starting it. For "ab\ncd" and "ab\ncx", at is 4, the
        // line end is found at 2, and "cd" and "cx" are shown.
        const std::size_t start = text.rfind('\n', at == 0 ? 0 : at - 1);
        const std::size_t first = start == std::string_view::npos || at == 0 ? 0 : start + 1;
        return std::string(text.substr(first, text.find('\n', first) - first));
    };
    return ", first at line " + std::to_string(line) + ":\n  shown:  " + line_of(shown) +
           "\n  golden: " + line_of(golden);
}

bool regenerating() {
    const char* v = std::getenv(std::string(kRegenerate).c_str());
    return v != nullptr && std::string_view(v) == "1";
}

}  // namespace

std::string golden_text(const Screen& screen) {
    std::string text, attributes;
    for (int row = 1; row <= kScreenRows; ++row) {
        std::string chars, attrs;
        for (int column = 1; column <= kScreenColumns; ++column) {
            const Cell c = screen.cell(column, row);
            const auto utf8 = cp437_utf8(c.ch);
            chars += utf8.data();
            attrs += attribute_letter(c.attr);
        }
        text += cut(chars, ' ') + "\n";
        attributes += cut(attrs, '.') + "\n";
    }
    return text + std::string(kAttributes) + "\n" + attributes;
}

::testing::AssertionResult matches_golden(const Screen& screen, std::string_view name) {
    return matches_golden_text(golden_text(screen), name);
}

::testing::AssertionResult matches_golden_text(std::string_view shown, std::string_view name) {
    const std::filesystem::path path = golden_path(name);
    if (regenerating()) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << shown;
        return ::testing::AssertionSuccess() << "wrote " << path;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ::testing::AssertionFailure()
               << path << " is missing; write it with " << kRegenerate << "=1 and review it";
    std::ostringstream golden;
    golden << in.rdbuf();
    if (golden.str() == shown) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    failure << "the text differs from " << path << first_difference(shown, golden.str());
    // A screen is short enough to show whole; a listing is not.
    if (shown.size() <= kShownWhole)
        failure << "\n--- shown:\n" << shown << "--- golden:\n" << golden.str();
    return failure;
}

}  // namespace e7700::testing
