// SPDX-License-Identifier: MIT
// A text file in the PBX's character set (the ASCII listing: code page 437, lines ending CR LF)
// as a terminal is to show it: every byte the glyph the screen shows (cp437_text), so that no
// byte of the data acts on the terminal, and CR LF as the terminal's line end.
#pragma once

#include <string>
#include <string_view>

namespace e7700::ctl {

class TerminalText {
  public:
    // The next part of the file as UTF-8; a CR at its end waits for what follows it.
    std::string convert(std::string_view bytes);
    // What the file's end leaves (a last lone CR).
    std::string finish();

  private:
    bool cr_pending_ = false;
};

}  // namespace e7700::ctl
