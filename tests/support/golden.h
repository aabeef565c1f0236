// SPDX-License-Identifier: MIT
// Golden screens: the 80x25 screen against a small text file in tests/golden, reviewed by hand.
// The file holds the 25 rows of text (code page 437 shown as UTF-8, trailing blanks cut), a
// line "--- attributes", and the 25 rows of attributes, one letter a cell: '.' normal, 'R'
// reverse, 'B' bright, 'b' blinking, 'X' blinking bright, '?' any other (trailing '.' cut).
//
// To write the files afresh (after a deliberate change of a screen), run the tests with
// E7700_REGENERATE_GOLDEN=1 in the environment, then read the diff before committing it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/screen.h"

namespace e7700::testing {

// The screen as a golden file holds it.
std::string golden_text(const Screen& screen);

// Success when the screen is the golden file `name` (.txt in tests/golden); with the
// regenerate switch set, writes the file and succeeds.
::testing::AssertionResult matches_golden(const Screen& screen, std::string_view name);

// The same for a text (a listing, with its lines ending in LF): the golden file holds it as
// it is.
::testing::AssertionResult matches_golden_text(std::string_view text, std::string_view name);

}  // namespace e7700::testing
