// SPDX-License-Identifier: MIT
#include "link/connection.h"

#include "console/clock_services.h"
#include "console/keyboard.h"
#include "link/line.h"
#include "link/modem.h"
#include "link/packet.h"
#include "link/transact.h"
#include "platform/cp437.h"

namespace e7700 {
namespace {

// Opens a line to the PBX, logs in over it and ends the session again. connect_direct and
// connect_modem open the port and call login, which works through banner, password and two mode
// commands until the line carries packets; if the login fails, they close the port before
// returning. logout goes the opposite way and ends binary mode before it sends its text command.
// Replies are judged in the line buffer of Link, so each must be dealt with before the next is
// read. release_active_link picks the matching release from what link.active holds.
constexpr int kAttempts = 3;
constexpr int kBannerLines = 3;
constexpr int kReplyLines = 3;
constexpr int kConnectWaitSeconds = 30;
constexpr std::uint16_t kAfterConnectTicks = 54;
constexpr std::uint16_t kBeforeCloseTicks = 36;
constexpr KeyCode kAbortKey = 0x4200;

constexpr std::string_view kPasswordPrompt = "Enter Password";
constexpr std::string_view kAccepted = "EIA Mode Start";
constexpr std::string_view kBusy = "Another Terminal Connected";
constexpr std::string_view kEchoOff = "ECS OF";
constexpr std::string_view kProgramMode = "PRG";
constexpr std::string_view kBye = "BYE";
constexpr std::string_view kOk = "OK";

// Does not wait: with no key pending it returns false at once. A pending key is consumed even when
// it is not F8, and one call looks at one key, so an F8 behind another key is seen only by the
// next call.
bool f8_waiting(Link& link) {
    if (!key_waiting(link.console)) return false;
    return kit_read_key(link.console) == kAbortKey;
}

// Reads up to `lines` lines until one starts with `expected`.
bool read_until(Link& link, int port, int seconds, NlMode nl, std::string_view expected,
                int lines) {
    // Lines that do not match are dropped, so the expected one may follow up to lines - 1 others.
    // The time-out applies to each line: 3 lines at 10 seconds can take about 30. A failed read
    // ends the search at once.
    for (int i = 0; i < lines; ++i) {
        if (!read_text_line(link, port, seconds, nl)) return false;
        if (link.line().starts_with(expected)) return true;
    }
    return false;
}

// Nothing is read when the send fails. A reply counts by its beginning, so "OK" followed by more
// text passes too.
bool command_answered_ok(Link& link, int port, int seconds, NlMode nl, std::string_view command) {
    return send_text_line(link, port, command, nl) &&
           read_until(link, port, seconds, nl, kOk, kReplyLines);
}

// The identification: the last blank-separated word of the banner that starts with the model
// prefix, cut to its stored length.
bool take_pbx_id(Link& link, std::string_view banner) {
    // The loop goes on after a match, so a later word with the prefix replaces an earlier one.
    // Without a match pbx_id keeps its old value, and login takes the banner for no proper answer.
    bool found = false;
    std::size_t i = 0;
    while (i < banner.size()) {
        while (i < banner.size() && banner[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < banner.size() && banner[i] != ' ') ++i;
        const std::string_view word = banner.substr(start, i - start);
        if (word.starts_with(kModelPrefix)) {
            link.active.pbx_id = std::string(word.substr(0, kPbxIdLength));
            found = true;
        }
    }
    return found;
}

// No proper answer to the login; why, from the last line read: none, or an unexpected one
// (shown as the screen would show it: it comes from outside).
ConnectResult no_proper_answer(Link& link, int port, int seconds) {
    const std::string_view line = link.line();
    link.record_failure(port, line.empty()
                                  ? "no reply from the PBX within " + std::to_string(seconds) + " s"
                                  : "unexpected reply from the PBX: \"" + cp437_text(line) + "\"");
    return ConnectResult::no_proper_answer;
}

ConnectResult mode_command_refused(Link& link, int port, std::string_view command) {
    link.record_failure(port, "no \"OK\" from the PBX to " + std::string(command));
    return ConnectResult::no_proper_answer;
}

// The connect result of a line that did not open (open_line's result).
ConnectResult not_opened(int opened) {
    // Called with negative results only; whatever is not settings_refused counts as a port error.
    return opened == static_cast<int>(OpenResult::settings_refused)
               ? ConnectResult::settings_refused
               : ConnectResult::port_error;
}

enum class Judgement { accepted, refused, busy, other };

Judgement judge_password_answer(Link& link, int port, int seconds, NlMode nl) {
    const std::string_view answer = link.line();
    if (answer.starts_with(kAccepted)) return Judgement::accepted;
    if (answer.starts_with(kBusy)) return Judgement::busy;
    // A refused password is recognised by the PBX starting over with its banner and the password
    // prompt. The check reads one more line, so if no prompt follows, the failure text is made
    // after that later read.
    if (answer.starts_with(kPbxBanner)) {
        if (read_text_line(link, port, seconds, nl) && link.line().starts_with(kPasswordPrompt))
            return Judgement::refused;
    }
    return Judgement::other;
}

}  // namespace

ErrorCode connect_error_code(ConnectResult result) {
    switch (result) {
        case ConnectResult::port_error:
            return ErrorCode::port_initialize_error;
        case ConnectResult::settings_refused:
            return ErrorCode::parameter_error;
        case ConnectResult::no_proper_answer:
            return ErrorCode::connect_error;
        case ConnectResult::password_refused:
            return ErrorCode::illegal_password;
        case ConnectResult::user_aborted:
            return ErrorCode::user_aborted_connection;
        case ConnectResult::modem_init_error:
            return ErrorCode::modem_initialize_error;
        case ConnectResult::modem_connect_error:
            return ErrorCode::modem_connecting_error;
        case ConnectResult::another_terminal:
            return ErrorCode::another_terminal;
        // A successful result has no error of its own. It shares the code below with numbers
        // outside the list, which can arrive here through the cast in communication_mode.
        case ConnectResult::connected:
            break;
    }
    return ErrorCode::communication_error;
}

void show_connect_error(Console& console, ConnectResult result) {
    show_error(console, connect_error_code(result));
}

ConnectResult login(Link& link, int port, NlMode nl, int seconds, std::string_view password,
                    bool modem) {
    // On a modem call the first banner is expected without being asked for, so the first attempt
    // neither flushes the line, which could throw the banner away, nor sends anything. Later
    // attempts, and those on a direct line, flush and then send an empty line to call it up.
    bool greeting_unasked = modem;
    ConnectResult result = ConnectResult::connected;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // A line that went dead meanwhile (a closed connection, a cable pulled: DSR gone)
        // answers no further attempt; each would only wait out its time-out.
        if (attempt > 0 && !dsr_present(link, port)) {
            link.record_failure(port, "the line went dead: no DSR, or the connection closed");
            return ConnectResult::no_proper_answer;
        }
        if (!greeting_unasked) flush_line(link, port);
        // F8 is looked at once per attempt, so an abort takes effect only after the waits of the
        // current attempt are over.
        if (f8_waiting(link)) return ConnectResult::user_aborted;

        bool banner = false;
        if (greeting_unasked) {
            greeting_unasked = false;
            banner = read_text_line(link, port, seconds, nl) && link.line().starts_with(kPbxBanner);
        } else if (send_text_line(link, port, "", nl)) {
            banner = read_until(link, port, seconds, nl, kPbxBanner, kBannerLines);
        }
        // A banner counts only if it also yields an identification.
        if (!banner || !take_pbx_id(link, link.line())) {
            result = no_proper_answer(link, port, seconds);
            continue;
        }
        // The order of the conditions is the dialogue itself: prompt, password, answer. Each step
        // runs only if the one before succeeded, and the answer stays in link.line() for
        // judge_password_answer.
        if (!read_text_line(link, port, seconds, nl) || !link.line().starts_with(kPasswordPrompt) ||
            !send_text_line(link, port, password, nl, true) ||
            !read_text_line(link, port, seconds, nl)) {
            result = no_proper_answer(link, port, seconds);
            continue;
        }
        switch (judge_password_answer(link, port, seconds, nl)) {
            case Judgement::accepted:
                // Leaves only the switch and goes on to the mode commands; the continue statements
                // below start the next attempt.
                break;
            case Judgement::busy:
                // Final: the remaining attempts are not used.
                return ConnectResult::another_terminal;
            case Judgement::refused:
                // The same password is tried again; this result is reported only if the last
                // attempt also ends with it.
                result = ConnectResult::password_refused;
                continue;
            case Judgement::other:
                result = no_proper_answer(link, port, seconds);
                continue;
        }
        // From here on a failure ends the login without another attempt, since the loop would
        // begin again at the banner although the password is already accepted.
        if (!command_answered_ok(link, port, seconds, nl, kEchoOff))
            return mode_command_refused(link, port, kEchoOff);
        flow_control_off(link, port);  // from here the line carries binary packets
        if (!command_answered_ok(link, port, seconds, nl, kProgramMode))
            return mode_command_refused(link, port, kProgramMode);
        // Drops what is left of the text dialogue, so the first packet exchange does not read it
        // as part of its answer.
        flush_line(link, port);
        return ConnectResult::connected;
    }
    // The attempts are used up and the last one decides: two refused passwords followed by silence
    // give no_proper_answer.
    return result;
}

bool logout(Link& link, int port, NlMode nl, int seconds) {
    // The line still carries packets, so the request to end binary mode goes out as a packet, and
    // the text command follows only once it is accepted. If that command gets no "OK", the next
    // attempt repeats both steps.
    const packet::Bytes end = packet::end_binary_mode_request();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (packet_transact(link, end) != TransactResult::accepted) continue;
        if (command_answered_ok(link, port, seconds, nl, kBye)) return true;
    }
    return false;
}

ConnectResult connect_direct(Link& link, int port, const LineSettings& settings, NlMode nl,
                             std::string_view password) {
    if (const int opened = open_line(link, port, settings); opened < 0) return not_opened(opened);
    const ConnectResult result = login(link, port, nl, kLoginTimeoutDirect, password, false);
    // Only a failed login closes the line; after success it stays open for the session until it is
    // released. A line that did not open never gets this far.
    if (result != ConnectResult::connected) close_line(link, port);
    return result;
}

int release_direct(Link& link, int port, NlMode nl) {
    if (!logout(link, port, nl, kLoginTimeoutDirect)) return -1;
    wait_ticks(link.console, kBeforeCloseTicks);
    close_line(link, port);
    return 0;
}

ConnectResult connect_modem(Link& link, int port, const LineSettings& settings,
                            const ModemCall& call, NlMode nl, std::string_view password) {
    if (const int opened = open_line(link, port, settings); opened < 0) return not_opened(opened);
    // Each step of the chain below runs only when those before it succeeded, and the result stays
    // connected unless a branch changes it. F8 is looked at before the initialisation and before
    // dialling, not during a step.
    ConnectResult result = ConnectResult::connected;
    if (f8_waiting(link)) {
        result = ConnectResult::user_aborted;
    } else if (!modem_init(link, port, call.interface, nl, call.init_text)) {
        result = ConnectResult::modem_init_error;
    } else if (f8_waiting(link)) {
        result = ConnectResult::user_aborted;
    } else if (!modem_dial(link, port, call.dial_mode, call.dial_text)) {
        // A failed dial command is reported like a failed initialisation; modem_connect_error is
        // kept for a dialled call that brings no connection.
        result = ConnectResult::modem_init_error;
    } else if (!modem_wait_connect(link, port, kConnectWaitSeconds)) {
        result = ConnectResult::modem_connect_error;
    } else {
        // Clears away what the modem itself may still have sent. This must come before the wait:
        // the banner can arrive during it, and login reads that banner without flushing.
        flush_line(link, port);
        wait_ticks(link.console, kAfterConnectTicks);
        result = login(link, port, nl, kLoginTimeoutModem, password, true);
        // At this point there is a call to hang up; the reset and close below follow for every
        // failure after the port was opened.
        if (result != ConnectResult::connected) modem_escape_hangup(link, port);
    }
    if (result != ConnectResult::connected) modem_reset_close(link, port);
    return result;
}

// The port is reset and closed on both paths; the return value tells whether the PBX confirmed the
// logout (1) or not (0).
int release_modem(Link& link, int port, NlMode nl) {
    if (!logout(link, port, nl, kLoginTimeoutModem)) {
        modem_reset_close(link, port);
        return 0;
    }
    modem_escape_hangup(link, port);
    modem_reset_close(link, port);
    return 1;
}

void release_active_link(Link& link) {
    const LinkState state = link.state();
    // Lets the connect forms call this without first asking whether a link is up.
    if (state == LinkState::off_line) return;
    show_op_message(link.console, op_message::disconnecting);
    const int port = link.active.port;
    const NlMode nl = link.active.nl_mode;
    // A modem link made without auto-dial came from connect_direct, so it is released the same
    // way, without modem commands.
    if (state == LinkState::modem && link.active.auto_dialled)
        release_modem(link, port, nl);
    else
        release_direct(link, port, nl);
    show_op_message(link.console, op_message::disconnecting_done);
    show_link_state(link.console, LinkState::off_line);
}

}  // namespace e7700
