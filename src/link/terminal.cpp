// SPDX-License-Identifier: MIT
#include "link/terminal.h"

#include "console/keyboard.h"
#include "link/line.h"
#include "link/modem.h"

namespace e7700 {
namespace {

constexpr int kTopRow = 3;
constexpr int kBottomRow = 24;
constexpr std::uint8_t kBreakTicks = 5;
constexpr KeyCode kKitF8 = 0x4200;
constexpr KeyCode kKitEnter = 0x000D;
// How long one wait on the line lasts before the keyboard is looked at again.
constexpr Nanos kKeySlice = std::chrono::milliseconds(20);
constexpr int kBytesPerLook = 256;

// The window's teletype: the video BIOS's teletype output within rows 3-24.
class Teletype {
  public:
    explicit Teletype(Console& console) : console_(console) {
        console.screen.set_cursor_state({1, kTopRow, 0, 15});  // a full block
    }

    void write(std::uint8_t ch) {
        Screen& s = console_.screen;
        // The position is read from the screen and written back for each byte, so the screen's
        // cursor is the only record of where output goes on.
        CursorState c = s.cursor();
        switch (ch) {
            case '\r':
                c.column = 1;
                break;
            case '\n':
                ++c.row;
                break;
            case '\b':
                if (c.column > 1) --c.column;
                break;
            case 0x07:
                beep(console_);
                break;
            default: {
                const char text = ch == 0 ? ' ' : static_cast<char>(ch);
                // The character takes the attribute already in its cell, so the colours of the
                // window stay as they are.
                s.put_text_n(std::string_view(&text, 1), s.cell(c.column, c.row).attr, c.column,
                             c.row, 1);
                if (++c.column > kScreenColumns) {
                    c.column = 1;
                    ++c.row;
                }
            }
        }
        // Both a line feed and a wrap past the last column can lead here. On row 24 a line feed
        // also returns to column 1, while on higher rows it keeps the column.
        if (c.row > kBottomRow) {
            scroll_up();
            c.row = kBottomRow;
            c.column = 1;
        }
        s.set_cursor_state(c);
    }

  private:
    // Rows 3-24 up by one line; row 24 becomes blanks of attribute 0x07.
    void scroll_up() {
        Screen& s = console_.screen;
        // Rows 4-24 are copied and put back with their row numbers lowered by one, to 3-23. If no
        // copy is returned, only row 24 is cleared.
        if (auto moved = s.save_rect(1, kTopRow + 1, kScreenColumns, kBottomRow)) {
            moved->row1 = kTopRow;
            moved->row2 = kBottomRow - 1;
            s.restore_rect(std::move(moved));
        }
        s.clear_row(kBottomRow);
    }

    Console& console_;
};

void send_key(Link& link, int port, KeyCode key, NlMode nl) {
    // Only the low byte of the key code is sent, so F8 (0x4200) goes out as 0x00.
    put_byte(link, port, static_cast<std::uint8_t>(key & 0xFF));
    if (key == kKitEnter && nl == NlMode::cr_lf) put_byte(link, port, '\n');
}

}  // namespace

void terminal_loop(Link& link, int port, NlMode nl) {
    Console& console = link.console;
    Teletype tty(console);
    SerialPort* p = link.port(port);
    KeyCode last = 0xFFFF;
    while (last != kKitF8) {
        if (p) {
            // Keys are looked at between bursts, so F8 works while the PBX keeps sending.
            for (int n = 0; n < kBytesPerLook; ++n) {
                const auto b = p->get_byte();
                if (!b) break;
                tty.write(*b);
                if (nl == NlMode::cr && *b == '\r') tty.write('\n');
            }
        }
        if (key_waiting(console)) {
            last = kit_read_key(console);
            if (last == kKitCtrlBreak || last == kKitBreakStandIn) {
                send_break(link, port, kBreakTicks);
                break;
            }
            // The hot keys read alike both ways (a zero character byte).
            if (serve_hot_key(console, last)) continue;
            send_key(link, port, last, nl);
            continue;
        }
        const Nanos slice = console.clock.now() + kKeySlice;
        if (p)
            p->wait_readable(slice);
        else
            console.clock.sleep_until(slice);
    }
}

int terminal_direct(Link& link, int port, const LineSettings& settings, NlMode nl) {
    if (open_line(link, port, settings) < 0) return -1;
    terminal_loop(link, port, nl);
    close_line(link, port);
    return 0;
}

int terminal_modem(Link& link, int port, const LineSettings& settings, const ModemCall& call,
                   NlMode nl) {
    if (open_line(link, port, settings) < 0) return -1;
    // Dialling is tried only after a successful init. If either fails, the port is already open,
    // so modem_reset_close must run before returning.
    if (!modem_init(link, port, call.interface, nl, call.init_text) ||
        !modem_dial(link, port, call.dial_mode, call.dial_text)) {
        modem_reset_close(link, port);
        return -5;
    }
    terminal_loop(link, port, nl);
    // The escape has to come before the reset: while the modem is connected, it would pass "ATZ"
    // on as data instead of obeying it.
    modem_escape_hangup(link, port);
    modem_reset_close(link, port);
    return 0;
}

}  // namespace e7700
