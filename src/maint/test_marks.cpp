// SPDX-License-Identifier: MIT
#include "maint/test_marks.h"

namespace e7700 {
namespace {

void put_mark(Screen& screen, bool failing, int column, int row) {
    screen.put_text(failing ? mark::ng : mark::ok, attr::normal, column, row);
}

}  // namespace

// Bit 0 is the top row: value 4 with n = 3 paints OK, OK, NG.
void paint_bits(Screen& screen, std::uint32_t value, int column, int row, int n) {
    for (int i = 0; i < n; ++i) put_mark(screen, (value >> i) & 1u, column, row + i);
}

void paint_bit(Screen& screen, std::uint32_t value, int column, int row, int k) {
    put_mark(screen, (value >> k) & 1u, column, row);
}

// Two bits a port: value 0x0C sets only pair 1, so just the second row reads NG.
void paint_pairs(Screen& screen, std::uint32_t value, int column, int row) {
    for (int i = 0; i < kPortsPerCard; ++i)
        put_mark(screen, (value >> (2 * i)) & 3u, column, row + i);
}

void paint_dashes(Screen& screen, int column, int row, int n) {
    for (int i = 0; i < n; ++i) screen.put_text(mark::untested, attr::normal, column, row + i);
}

void mark_own_circuit(TestSession& session, int slot, int column) {
    // A port outside the card's eight rows names no circuit of the grid.
    if (!session.carries_own_call(slot) || session.link_port < 0 ||
        session.link_port >= kPortsPerCard)
        return;
    // Port 3 is on row 13.
    paint_dashes(session.screen(), column, port_row(session.link_port), 1);
}

}  // namespace e7700
