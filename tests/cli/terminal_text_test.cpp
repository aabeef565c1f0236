// SPDX-License-Identifier: MIT
// A listing's bytes for a terminal: glyphs, and CR LF as a line end wherever the parts of the
// file are cut.
#include "cli/terminal_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace e7700::ctl {
namespace {

TEST(TerminalText, CrLfEndsALineEvenWhenAPartEndsBetweenThem) {
    const struct {
        std::vector<std::string> parts;
        std::string shown;
    } cases[] = {
        {{"A\r\nB\r\n"}, "A\nB\n"},
        {{"A\r", "\nB"}, "A\nB"},
        {{"A\r", "B"}, "A♪B"},     // a lone CR is a byte of the data
        {{"A\r"}, "A♪"},           // ... also at the end
        {{"\r", "", "\n"}, "\n"},  // an empty part keeps it waiting
        {{"\n\x1b\xc4"}, "◙←─"},   // no LF alone, no control byte reaches the terminal
    };
    for (const auto& c : cases) {
        TerminalText text;
        std::string shown;
        for (const std::string& part : c.parts) shown += text.convert(part);
        shown += text.finish();
        EXPECT_EQ(shown, c.shown) << c.parts.front();
    }
}

}  // namespace
}  // namespace e7700::ctl
