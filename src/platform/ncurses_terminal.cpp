// SPDX-License-Identifier: MIT
#include "platform/ncurses_terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <langinfo.h>
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <span>
#include <string_view>

#include "platform/cp437.h"
#include "platform/key_decoder.h"
#include "platform/terminal_restore.h"

namespace e7700 {
namespace {

constexpr std::size_t kKeyBufferSize = 16;   // the PC keyboard buffer holds about as many
constexpr std::size_t kPendingLimit = 4096;  // undecoded bytes kept at most (a paste flood)
// Curses reserves pair 0 for the terminal's default colours, so the first pair a program can
// define is 1.
constexpr short kClassicPair = 1;

// SIGWINCH reaches the key wait through this pipe (a handler can only touch static storage).
int resize_pipe[2] = {-1, -1};

// Only write is called here, since it may run inside a signal handler. Its result can be ignored:
// if the pipe is full, the bytes already in it will wake the poll just as well.
void on_resize(int) {
    const char byte = 'R';
    [[maybe_unused]] auto n = write(resize_pipe[1], &byte, 1);
}

// ESCDELAY counts only from 1 to 4999 milliseconds. With 25 the delay is 25 ms; with 0, 5000 or a
// word (atoi gives 0) it stays at 50 ms.
Nanos escape_delay() {
    if (const char* env = std::getenv("ESCDELAY")) {
        const int ms = std::atoi(env);
        if (ms > 0 && ms < 5000) return std::chrono::milliseconds(ms);
    }
    return std::chrono::milliseconds(50);
}

// Reduces a PC attribute byte to what curses can show without its colours. 0x07 stays normal, 0x0F
// becomes bold, 0x70 becomes reverse, and 0xF0 becomes reverse and blinking. A background with a
// non-black foreground, such as 0x17, is not reversed.
attr_t curses_attributes(std::uint8_t attr) {
    attr_t a = A_NORMAL;
    if ((attr & 0x70) != 0 && (attr & 0x07) == 0) a |= A_REVERSE;
    if (attr & 0x08) a |= A_BOLD;
    if (attr & 0x80) a |= A_BLINK;
    return a;
}

// tigetstr returns null for a capability the terminal lacks and -1 for a name that is not a string
// capability. Both become an empty string, so the results can be joined without checks. A terminal
// must already be set up.
std::string terminfo_string(const char* name) {
    const char* s = tigetstr(const_cast<char*>(name));
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    return s;
}

}  // namespace

struct NcursesTerminal::Impl {
    Clock& clock;
    int in_fd;
    int out_fd;
    FILE* in = nullptr;
    FILE* out = nullptr;
    SCREEN* screen = nullptr;
    bool monochrome = false;
    bool too_small = false;
    // No real mode is -1, so the first set_cursor_mode call reaches the terminal.
    int cursor_mode = -1;

    // shown is what curses was last given and is compared against only while shown_valid is set.
    // last_cells is what the caller last asked for, kept even while the window is too small so
    // that enlarging it can bring the frame back.
    CellGrid shown{};
    CursorState shown_cursor{};
    bool shown_valid = false;
    CellGrid last_cells{};
    CursorState last_cursor{};
    bool have_frame = false;

    std::string pending;
    // The time the first byte of pending arrived, or the time the key before it was decoded. The
    // Esc timer runs from here, and push_key stamps keys with it.
    Nanos pending_since{0};
    Nanos esc_delay = escape_delay();
    struct QueuedKey {
        KeyCode key;
        Nanos arrived;
    };
    std::deque<QueuedKey> keys;

    Impl(Clock& c, int in_fd_, int out_fd_) : clock(c), in_fd(in_fd_), out_fd(out_fd_) {}

    void apply_colours() {
        if (!has_colors()) return;
        if (monochrome) {
            bkgdset(COLOR_PAIR(0));
        } else {
            init_pair(kClassicPair, COLOR_WHITE, COLOR_BLACK);
            bkgdset(COLOR_PAIR(kClassicPair));
        }
        // The background change does not recolour cells already drawn, so the next paint must send
        // them all again.
        shown_valid = false;
    }

    short pair() const { return (has_colors() && !monochrome) ? kClassicPair : 0; }

    // Cells are numbered row by row: with 80 columns, index 165 is row 2, column 5, counted from
    // 0.
    void draw_cell(int index, Cell cell) {
        const auto glyph = static_cast<wchar_t>(cp437_to_unicode[cell.ch]);
        const wchar_t text[2] = {glyph, L'\0'};
        cchar_t cc;
        setcchar(&cc, text, curses_attributes(cell.attr), pair(), nullptr);
        mvadd_wch(index / kScreenColumns, index % kScreenColumns, &cc);
    }

    // 0 hidden, 2 shown as a block. The normal cursor comes first: some terminals' "very
    // visible" sequence (cvvis) never undoes the hiding one (civis), and where cvvis is missing
    // the normal cursor stays.
    void set_cursor_mode(int mode) {
        if (mode == cursor_mode) return;
        curs_set(mode == 0 ? 0 : 1);
        if (mode == 2) curs_set(2);
        cursor_mode = mode;
    }

    void draw_too_small() {
        erase();
        set_cursor_mode(0);
        char text[160];
        std::snprintf(text, sizeof text,
                      "This terminal is %dx%d. e7700 needs at least 80x25: please enlarge it.",
                      COLS, LINES);
        mvaddnstr(0, 0, text, std::max(COLS, 1));
        refresh();
    }

    void paint(const CellGrid& cells, const CursorState& cursor) {
        // The screen is presented before every wait: most presents bring nothing new.
        if (shown_valid && cursor == shown_cursor && cells == shown) return;
        shown_cursor = cursor;
        for (int i = 0; i < kScreenColumns * kScreenRows; ++i)
            if (!shown_valid || cells[i] != shown[i]) draw_cell(i, cells[i]);
        shown = cells;
        shown_valid = true;
        if (cursor.visible() && cursor.column >= 1 && cursor.column <= kScreenColumns &&
            cursor.row >= 1 && cursor.row <= kScreenRows) {
            // Drawing cells moves the curses cursor, so it is placed after them and just before
            // refresh. CursorState counts from 1: row 1, column 1 becomes 0, 0.
            move(cursor.row - 1, cursor.column - 1);
            set_cursor_mode(2);
        } else {
            set_cursor_mode(0);
        }
        refresh();
    }

    // A resize not yet handled: the signal has written to the pipe.
    bool resize_pending() {
        if (resize_pipe[0] < 0) return false;
        pollfd p{resize_pipe[0], POLLIN, 0};
        return clock.poll_until(std::span(&p, 1), clock.now()) > 0 && (p.revents & POLLIN);
    }

    void handle_resize() {
        char drain[64];
        // The pipe is emptied before the size is read. A resize that comes in between leaves a new
        // byte and is handled on the next wait. The loop ends because the pipe is non-blocking.
        while (read(resize_pipe[0], drain, sizeof drain) > 0) {
        }
        winsize ws{};
        if (ioctl(out_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
            resize_term(ws.ws_row, ws.ws_col);
        too_small = COLS < kScreenColumns || LINES < kScreenRows;
        if (too_small) keys.clear();  // typed for a screen that is no longer shown
        clear();
        shown_valid = false;
        if (too_small)
            draw_too_small();
        else if (have_frame)
            paint(last_cells, last_cursor);
    }

    // While only the "please enlarge" message shows, keys would act on a screen nobody sees
    // (a file deleted blind): they are read and dropped, every kind of key alike.
    void push_key(KeyCode key) {
        if (too_small) return;
        if (keys.size() < kKeyBufferSize) keys.push_back({key, pending_since});
    }

    // Takes as many keys from the front of pending as are complete. A timeout settles only the
    // first one; whatever follows is decoded normally and gets a fresh timer, because it may
    // itself start a longer sequence. At least one byte goes each round, so the loop must end.
    void decode_pending(bool timed_out) {
        while (!pending.empty()) {
            const DecodeResult r = timed_out ? decode_after_timeout(pending) : decode_key(pending);
            if (r.status == DecodeStatus::incomplete) break;
            if (r.status == DecodeStatus::key) push_key(r.key);
            pending.erase(0, std::max<std::size_t>(r.consumed, 1));
            timed_out = false;
            pending_since = clock.now();
        }
    }

    // Reads what the terminal has sent; false when the terminal is gone.
    bool read_input() {
        char buffer[512];
        const ssize_t n = read(in_fd, buffer, sizeof buffer);
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) return false;
        // An interrupted or empty read is no loss of the terminal; the caller simply waits again.
        if (n < 0) return true;
        if (pending.empty()) pending_since = clock.now();
        // A chunk that would pass the limit is dropped whole: with 4000 bytes pending, 97 more are
        // refused and 96 are kept.
        if (pending.size() + static_cast<std::size_t>(n) <= kPendingLimit)
            pending.append(buffer, static_cast<std::size_t>(n));
        decode_pending(false);
        return true;
    }

    // One wait on the terminal and the resize pipe until `deadline` (for ever without one);
    // true when something was handled.
    bool wait_input(std::optional<Nanos> deadline) {
        pollfd fds[2] = {{in_fd, POLLIN, 0}, {resize_pipe[0], POLLIN, 0}};
        const int ready = clock.poll_until(fds, deadline);
        if (ready <= 0) return false;
        // Resizes go first so that too_small is up to date when push_key decides whether to keep
        // the keys read below.
        if (fds[1].revents & POLLIN) handle_resize();
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            if (!read_input()) raise(SIGHUP);  // the terminal went away: end as on a hang-up
        }
        return true;
    }
};

std::unique_ptr<NcursesTerminal> NcursesTerminal::open(Clock& clock, int in_fd, int out_fd,
                                                       std::string& error) {
    if (!isatty(in_fd) || !isatty(out_fd)) {
        error = "standard input and output must be a terminal";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>(clock, in_fd, out_fd);
    // The streams get duplicates, so closing them in shutdown leaves the caller's descriptors
    // open.
    impl->in = fdopen(dup(in_fd), "r");
    impl->out = fdopen(dup(out_fd), "w");
    if (impl->in == nullptr || impl->out == nullptr) {
        error = "cannot open the terminal";
        return nullptr;
    }
    // Wide characters reach the terminal only under the user's (UTF-8) locale.
    std::setlocale(LC_ALL, "");
    if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
    // Set up before newterm starts changing the terminal, and taken back if newterm fails. The
    // reset strings can follow only afterwards, because looking them up needs the terminal
    // description newterm loads.
    install_terminal_restore(out_fd);
    impl->screen = newterm(nullptr, impl->out, impl->in);
    if (impl->screen == nullptr) {
        remove_terminal_restore();
        fclose(impl->in);
        fclose(impl->out);
        error = "the terminal type is unknown";
        return nullptr;
    }
    set_terminal_reset_sequence(terminfo_string("sgr0") + terminfo_string("cnorm") +
                                terminfo_string("rmcup"));
    raw();
    noecho();
    nonl();
    // Curses must not interpret keys, since read_input takes the bytes straight from the
    // descriptor for decode_key.
    keypad(stdscr, FALSE);
    intrflush(stdscr, FALSE);
    typeahead(-1);  // never skip painting because keys are waiting
    if (has_colors()) {
        start_color();
        // Lets pair 0 mean the terminal's own colours, which monochrome mode draws with.
        use_default_colors();
    }
    impl->apply_colours();
    // The pipe and handler are made once per process and shared by later terminals. Installed
    // after newterm, the handler replaces one curses may have set, so handle_resize has to call
    // resize_term itself.
    if (resize_pipe[0] < 0 && pipe2(resize_pipe, O_NONBLOCK | O_CLOEXEC) == 0) {
        struct sigaction action {};
        action.sa_handler = on_resize;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGWINCH, &action, nullptr);
    }
    impl->too_small = COLS < kScreenColumns || LINES < kScreenRows;
    return std::unique_ptr<NcursesTerminal>(new NcursesTerminal(std::move(impl)));
}

NcursesTerminal::NcursesTerminal(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

NcursesTerminal::~NcursesTerminal() {
    shutdown();
}

void NcursesTerminal::present(const CellGrid& cells, const CursorState& cursor) {
    Impl& t = *impl_;
    if (t.screen == nullptr) return;
    t.last_cells = cells;
    t.last_cursor = cursor;
    t.have_frame = true;
    // Every blocking wait presents first, so a resize is seen here while the program is busy
    // (a transfer reads no keys for a minute): the screen comes back once the terminal is
    // large enough again, not at the next key wait.
    if (t.resize_pending())
        t.handle_resize();
    else if (t.too_small)
        t.draw_too_small();
    else
        t.paint(cells, cursor);
}

void NcursesTerminal::beep() {
    if (impl_->screen == nullptr) return;
    // The bell bypasses the stream, so anything still buffered there is sent ahead of it.
    fflush(impl_->out);
    [[maybe_unused]] auto n = write(impl_->out_fd, "\a", 1);
}

// Queued keys come first, then an expired Esc timer, then a wait until the earlier of deadline and
// timer. Undecoded bytes hold back the empty answer: with a deadline at 100 ms and an Esc that
// came at 80, a 50 ms delay lets the Esc be returned at 130.
std::optional<KeyCode> NcursesTerminal::next_key(std::optional<Nanos> deadline) {
    Impl& t = *impl_;
    for (;;) {
        if (!t.keys.empty()) {
            const KeyCode key = t.keys.front().key;
            t.keys.pop_front();
            return key;
        }
        const Nanos now = t.clock.now();
        const bool escape_pending = !t.pending.empty();
        if (escape_pending && now >= t.pending_since + t.esc_delay) {
            t.decode_pending(true);
            continue;
        }
        std::optional<Nanos> until = deadline;
        if (escape_pending) {
            const Nanos esc = t.pending_since + t.esc_delay;
            until = until ? std::min(*until, esc) : esc;
        }
        const bool handled = t.wait_input(until);
        if (!handled && deadline && t.clock.now() >= *deadline && t.keys.empty() &&
            t.pending.empty())
            return std::nullopt;
    }
}

// Polls with a deadline of now, so it never sleeps. It repeats because a handled event may be a
// resize or half a sequence and yield no key.
bool NcursesTerminal::key_waiting() {
    Impl& t = *impl_;
    while (t.keys.empty() && t.wait_input(t.clock.now())) {
    }
    return !t.keys.empty();
}

std::optional<Nanos> NcursesTerminal::waiting_key_arrival() {
    if (!key_waiting()) return std::nullopt;
    return impl_->keys.front().arrived;
}

void NcursesTerminal::set_monochrome(bool monochrome) {
    impl_->monochrome = monochrome;
    // Without a screen only the flag is stored, as curses may no longer be called.
    if (impl_->screen != nullptr) impl_->apply_colours();
}

// May be called twice, as the destructor calls it again. The streams are closed only after
// delscreen, because the screen uses them until then.
void NcursesTerminal::shutdown() {
    Impl& t = *impl_;
    if (t.screen == nullptr) return;
    curs_set(1);
    endwin();
    delscreen(t.screen);
    t.screen = nullptr;
    fclose(t.in);
    fclose(t.out);
    remove_terminal_restore();
}

}  // namespace e7700

namespace e7700 {
bool terminal_usable(int in_fd, int out_fd, std::string& error) {
    if (!isatty(in_fd) || !isatty(out_fd)) {
        error = "standard input and output must be a terminal";
        return false;
    }
    int status = 0;
    // Given a status pointer, setupterm returns an error instead of printing a message and ending
    // the program.
    if (setupterm(nullptr, out_fd, &status) != OK) {
        error = "the terminal type is unknown";
        return false;
    }
    del_curterm(cur_term);
    return true;
}
}  // namespace e7700
