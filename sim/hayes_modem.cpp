// SPDX-License-Identifier: MIT
#include "sim/hayes_modem.h"

#include <algorithm>
#include <cctype>

namespace e7700::sim {

namespace {

constexpr std::uint8_t kBackspace = 0x08;
constexpr std::size_t kEscapeRegister = 2;
constexpr std::size_t kCrRegister = 3;
constexpr std::size_t kLfRegister = 4;
constexpr std::size_t kGuardRegister = 12;  // fiftieths of a second

// Numeric result codes (ATV0).
enum Numeric { kOk = 0, kConnect = 1, kNoCarrier = 3, kError = 4, kBusy = 7, kNoAnswer = 8 };

// The cast to unsigned char matters: a received byte of 0x80 or above can be a negative char, for
// which std::toupper is undefined.
char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// Reads decimal digits from i and leaves i on the first non-digit; no digits at all give 0, so
// "ATE" means "ATE0". Digits stop counting once the value reaches 1000 but are still skipped:
// "12345" gives 1234. An overlong number thus can't wrap round into a valid register or value.
unsigned read_number(std::string_view s, std::size_t& i) {
    unsigned value = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && value < 1000)
        value = value * 10 + static_cast<unsigned>(s[i++] - '0');
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    return value;
}

}  // namespace

HayesModem::HayesModem(const ModemSettings& settings, Transmitter& wire, TraceSink& trace, int id,
                       ModemHost& host)
    : settings_(settings), wire_(wire), trace_(trace), id_(id), host_(host) {
    reset_registers();
}

void HayesModem::reset_registers() {
    registers_.fill(0);
    registers_[kEscapeRegister] = '+';
    registers_[kCrRegister] = '\r';
    registers_[kLfRegister] = '\n';
    registers_[kGuardRegister] = 50;
    echo_ = true;
    verbose_ = true;
    quiet_ = false;
}

// The default of 50 gives 50 x 20 ms = 1 second.
Nanos HayesModem::guard_time() const {
    return std::chrono::milliseconds(20) * registers_[kGuardRegister];
}

// The trace gets the verbose text even when ATQ1 silences the line or ATV0 selects numbers. With
// default registers, OK goes out as CR LF "OK" CR LF, or as "0" CR in numeric form.
void HayesModem::result(std::string_view verbose, int numeric, Nanos at) {
    trace_.record({at, id_, Direction::Sent, "modem", std::string(verbose), {}, {}});
    if (quiet_) return;
    const char cr = static_cast<char>(registers_[kCrRegister]);
    std::string line;
    if (verbose_) {
        std::string end(1, cr);
        if (registers_[kLfRegister] == '\n') end += '\n';  // S4 other than LF: no line feed
        line = end + std::string(verbose) + end;
    } else {
        line = std::to_string(numeric) + cr;
    }
    wire_.queue(std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()), at);
}

void HayesModem::receive(std::span<const std::uint8_t> bytes, Nanos now) {
    // Timers that fell due before these bytes must run first, as they decide the state the bytes
    // meet: after a dial has come due, the bytes are data for the PBX and no longer interrupt it.
    advance(now);
    switch (state_) {
        case State::Online:
            receive_online(bytes, now);
            return;
        case State::Dialling:
            if (std::any_of(bytes.begin(), bytes.end(),
                            [](std::uint8_t b) { return b != '\n' && b != 0; })) {
                // Any character (but the rest of the dial line's end) interrupts a dial.
                dial_due_.reset();
                state_ = State::Command;
                result("NO CARRIER", kNoCarrier, now);
            }
            return;
        case State::Command:
        case State::OnlineCommand:
            for (auto b : bytes) take_command_byte(b, now);
            return;
    }
}

void HayesModem::take_command_byte(std::uint8_t byte, Nanos now) {
    if (state_ == State::Dialling) return;  // the rest of a line typed after ATD
    // The echo is queued before the command runs, so it precedes the result; an "ATE0" line is
    // itself still echoed, its CR included.
    if (echo_) wire_.queue(std::span(&byte, 1), now);
    if (byte == registers_[kCrRegister]) {
        // The line is taken out and the buffer cleared before execution, so the next line starts
        // empty whatever the command does; execute() views this local string.
        const std::string command = std::move(command_);
        const bool overlong = command_overlong_;
        command_.clear();
        command_overlong_ = false;
        if (overlong) {
            result("ERROR", kError, now);
        } else {
            execute(command, now);
        }
        return;
    }
    // Drops the LF of a CR LF line end, which would otherwise start the next command. The test
    // comes after the S3 one, so an LF chosen as the line end still works.
    if (byte == '\n') return;
    if (byte == kBackspace) {
        if (!command_.empty()) command_.pop_back();
        return;
    }
    if (command_.size() < kMaxCommand) {
        command_.push_back(static_cast<char>(byte));
    } else {
        command_overlong_ = true;
    }
}

// Runs the commands of one line from left to right with one final result. An error stops the line,
// but what ran before it stays in force: "ATE0K" answers ERROR and leaves the echo off. A bare
// "AT" answers OK.
void HayesModem::execute(std::string_view command, Nanos now) {
    std::size_t start = 0;
    while (start < command.size() && command[start] == ' ') ++start;
    command.remove_prefix(start);
    if (command.size() < 2 || upper(command[0]) != 'A' || upper(command[1]) != 'T') {
        return;  // not a command: a modem ignores it
    }
    trace_.record({now, id_, Direction::Received, "modem", std::string(command), {}, {}});
    bool dialled = false;
    std::size_t i = 2;
    while (i < command.size()) {
        if (!execute_one(command, i, now, dialled)) {
            result("ERROR", kError, now);
            return;
        }
        if (dialled) return;  // the result comes when the call is decided
    }
    result("OK", kOk, now);
}

// Runs the command at s[i], which must exist, and moves i past its argument. False makes the whole
// line an ERROR.
bool HayesModem::execute_one(std::string_view s, std::size_t& i, Nanos now, bool& dialled) {
    const char c = upper(s[i++]);
    if (c == ' ') return true;
    if (c == '&' || c == '\\') {  // extended commands (&C1, \N0 ...): accepted
        if (i >= s.size() || !std::isalpha(static_cast<unsigned char>(s[i]))) return false;
        ++i;
        read_number(s, i);
        return true;
    }
    if (c == 'S') {
        const unsigned reg = read_number(s, i);
        // A register number needs '=' or '?' after it, so "ATS7" alone is an error.
        if (reg >= registers_.size() || i >= s.size()) return false;
        if (s[i] == '=') {
            ++i;
            const unsigned value = read_number(s, i);
            if (value > 255) return false;
            registers_[reg] = static_cast<std::uint8_t>(value);
            return true;
        }
        if (s[i] == '?') {
            ++i;
            // This is an extra result before the line's final one: "ATS12?" answers "50" and then
            // "OK".
            result(std::to_string(registers_[reg]), registers_[reg], now);
            return true;
        }
        return false;
    }
    if (c == 'D') {
        // A call left in the background must be ended first: dialling from OnlineCommand is an
        // error.
        if (state_ != State::Command) return false;
        state_ = State::Dialling;
        dial_due_ = now + settings_.connect_delay;
        dialled = true;
        // The rest of the line is the number, which is not examined; the outcome comes from the
        // settings.
        i = s.size();
        return true;
    }
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    const unsigned value = read_number(s, i);
    switch (c) {
        case 'E':
            echo_ = value != 0;
            return true;
        case 'V':
            verbose_ = value != 0;
            return true;
        case 'Q':
            quiet_ = value != 0;
            return true;
        case 'H':
            if (value == 0) hang_up(now);
            return true;
        case 'Z':
            hang_up(now);
            reset_registers();
            return true;
        case 'O':
            if (state_ != State::OnlineCommand) return false;
            state_ = State::Online;
            // Restarts the silence measurement, so time spent in command state does not count
            // towards the guard time before the next escape.
            last_rx_ = now;
            return true;
        case 'A':
            return false;  // no call is ringing
        case 'B':
        case 'C':
        case 'F':
        case 'L':
        case 'M':
        case 'N':
        case 'P':
        case 'T':
        case 'W':
        case 'X':
        case 'Y':
            return true;
        default:
            return false;
    }
}

void HayesModem::hang_up(Nanos at) {
    // The host hears of an end only for a call it was told about. No "NO CARRIER" follows, since
    // the command's own result answers.
    if (state_ == State::Online || state_ == State::OnlineCommand) host_.call_down(at);
    state_ = State::Command;
    plus_count_ = 0;
    escape_due_.reset();
}

void HayesModem::finish_dial(Nanos at) {
    dial_due_.reset();
    switch (settings_.outcome) {
        case DialOutcome::Connect:
            state_ = State::Online;
            last_rx_ = at;
            // CONNECT is queued before call_up(), so it goes ahead of anything the PBX sends on
            // answering.
            result("CONNECT " + std::to_string(settings_.connect_speed), kConnect, at);
            host_.call_up(at);
            return;
        case DialOutcome::Busy:
            state_ = State::Command;
            result("BUSY", kBusy, at);
            return;
        case DialOutcome::NoAnswer:
            state_ = State::Command;
            result("NO ANSWER", kNoAnswer, at);
            return;
    }
}

// Passes data on while holding back possible escape characters; forward_from is the first byte not
// yet passed or held. Bytes of one call share one time, so after 2 seconds of silence "+++" in one
// piece is counted 1, 2, 3 and starts the closing guard time. In "a+++" the 'a' has just reset
// last_rx_, so all of it is data.
void HayesModem::receive_online(std::span<const std::uint8_t> bytes, Nanos now) {
    std::size_t forward_from = 0;
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        const std::uint8_t b = bytes[k];
        const bool escape_char = b == registers_[kEscapeRegister];
        if (escape_char && plus_count_ == 0 && now - last_rx_ >= guard_time()) {
            host_.to_pbx(bytes.subspan(forward_from, k - forward_from), now);
            forward_from = k + 1;
            plus_count_ = 1;
            last_plus_ = last_rx_ = now;
            continue;
        }
        if (escape_char && plus_count_ > 0 && plus_count_ < 3 && now - last_plus_ < guard_time()) {
            forward_from = k + 1;
            if (++plus_count_ == 3) escape_due_ = now + guard_time();
            last_plus_ = last_rx_ = now;
            continue;
        }
        // Any other byte, a fourth or a late escape character included, shows that the held ones
        // were data; they go out first to keep the order.
        if (plus_count_ > 0) {
            flush_held_escape(now);
            forward_from = k;
        }
        last_rx_ = now;
    }
    // The span is empty when the last byte was held, so the host must accept that.
    host_.to_pbx(bytes.subspan(forward_from), now);
}

void HayesModem::flush_held_escape(Nanos now) {
    const std::string held(static_cast<std::size_t>(plus_count_),
                           static_cast<char>(registers_[kEscapeRegister]));
    plus_count_ = 0;
    escape_due_.reset();
    host_.to_pbx(std::span(reinterpret_cast<const std::uint8_t*>(held.data()), held.size()), now);
}

// Events are stamped with the time they were due, not with now, so a late call gives the same
// times as a prompt one.
void HayesModem::advance(Nanos now) {
    if (dial_due_ && now >= *dial_due_) finish_dial(*dial_due_);
    if (escape_due_ && now >= *escape_due_) {
        const Nanos at = *escape_due_;
        escape_due_.reset();
        // The held characters are discarded here, not flushed: the PBX does not see a completed
        // escape.
        plus_count_ = 0;
        state_ = State::OnlineCommand;
        result("OK", kOk, at);
    }
}

std::optional<Nanos> HayesModem::next_timer() const {
    // At most one timer is set: a dial runs only off line, and the escape timer is cleared
    // whenever the modem leaves Online.
    if (dial_due_) return dial_due_;
    return escape_due_;
}

void HayesModem::carrier_lost(Nanos at) {
    // Without a call there is nothing to lose, so a dial in progress goes on undisturbed.
    if (state_ != State::Online && state_ != State::OnlineCommand) return;
    state_ = State::Command;
    plus_count_ = 0;
    escape_due_.reset();
    result("NO CARRIER", kNoCarrier, at);
}

}  // namespace e7700::sim
