// SPDX-License-Identifier: MIT
#include "cli/terminal_text.h"

#include "platform/cp437.h"

namespace e7700::ctl {

// Walks the bytes in runs: each CR LF ends a run and becomes one line feed, while a lone CR stays
// inside its run and is shown as a glyph. A CR at the end of a part is held in cr_pending_ until
// the next call shows whether an LF follows, so parts must come in order and finish must come
// last.
std::string TerminalText::convert(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    std::size_t plain = 0;  // start of the bytes not converted yet
    const auto flush_plain = [&](std::size_t end) {
        out += cp437_text(bytes.substr(plain, end - plain));
    };
    if (cr_pending_ && !bytes.empty()) {
        cr_pending_ = false;
        if (bytes.front() == '\n') {
            out += '\n';
            plain = 1;
        } else {
            out += cp437_text("\r");
        }
    }
    for (std::size_t i = plain; i < bytes.size(); ++i) {
        if (bytes[i] != '\r') continue;
        if (i + 1 == bytes.size()) {
            flush_plain(i);
            cr_pending_ = true;
            return out;
        }
        if (bytes[i + 1] == '\n') {
            flush_plain(i);
            out += '\n';
            plain = i + 2;
            ++i;
        }
    }
    flush_plain(bytes.size());
    return out;
}

std::string TerminalText::finish() {
    if (!cr_pending_) return {};
    cr_pending_ = false;
    return cp437_text("\r");
}

}  // namespace e7700::ctl
