// SPDX-License-Identifier: MIT
// A console on the fake terminal with the form engine's state.
#pragma once

#include <string>

#include "forms/form_state.h"
#include "platform/key_decoder.h"
#include "support/console_fixture.h"

namespace e7700::testing {

class FormsTest : public ConsoleTest {
  protected:
    FormState state;

    // Types each character of a text; "\r" is Enter.
    void type(std::string_view text) { terminal.type_text(text); }
    void type(KeyCode key) { terminal.type(key); }
    template <typename... Keys>
    void keys(Keys... k) {
        (terminal.type(k), ...);
    }
    std::string text(int column, int row, int length) {
        return text_at(screen, column, row, length);
    }
    std::uint8_t attr_at(int column, int row) { return screen.cell(column, row).attr; }
};

}  // namespace e7700::testing
