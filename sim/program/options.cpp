// SPDX-License-Identifier: MIT
#include "sim/program/options.h"

#include "platform/command_line.h"
#include "platform/host_port.h"
#include "sim/reason_codes.h"
#include "version.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <map>
#include <tuple>

namespace e7700::sim {

namespace {

// Turns the command line into the ProgramOptions that the rest of the program runs on. Parsing has
// three stages: options are bound to fields or local variables, CLI11 fills them and checks single
// values, and then the rules that span several options are applied and the raw texts converted.
// The small parsers here handle the compound forms such as ID:CODE, N:MS and HOST:PORT, while the
// choice helper maps words to enum values without regard to case. A failure in any stage gives an
// empty result and sets the exit code, so the caller needs only that one test.
template <typename T>
CLI::Transformer choices(const std::map<std::string, T>& map) {
    return CLI::Transformer(map, CLI::ignore_case);
}

// "ID" or "ID:CODE", each decimal or 0x-hexadecimal.
bool parse_refused_table(const std::string& text, std::uint8_t& table, std::uint8_t& code) {
    const auto colon = text.find(':');
    // Accepts a value only when the whole text is a number up to 255: "0x1F" gives 31, while "256"
    // and "12a" are refused. Empty text is tested first because strtoul would return 0 for it with
    // the end pointer on the terminator, which looks like success.
    auto number = [](const std::string& s, std::uint8_t& out) {
        if (s.empty()) return false;
        char* end = nullptr;
        const unsigned long v = std::strtoul(s.c_str(), &end, 0);
        if (*end != '\0' || v > 0xFF) return false;
        out = static_cast<std::uint8_t>(v);
        return true;
    };
    // The default is set before parsing, so "12" keeps it and "12:4" replaces it with 4. "12:" is
    // refused, because the part after the colon is empty.
    code = static_cast<std::uint8_t>(Reason::TableRefused);
    if (colon == std::string::npos) return number(text, table);
    return number(text.substr(0, colon), table) && number(text.substr(colon + 1), code);
}

// "N:MS": a packet number from 1 and milliseconds, both decimal.
bool parse_packet_time(const std::string& text, std::uint32_t& packet, Nanos& time) {
    const auto colon = text.find(':');
    // Both sides of the colon must have text, since strtoul would turn a missing number into 0.
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
    char* end = nullptr;
    const unsigned long n = std::strtoul(text.c_str(), &end, 10);
    // The first number must end exactly at the colon, so "3x:250" fails. Packets are counted from
    // 1, which makes 0 invalid, and the upper limit keeps the later cast to 32 bits from losing
    // digits.
    if (end != text.c_str() + colon || n == 0 || n > 0xFFFFFFFFul) return false;
    const unsigned long ms = std::strtoul(text.c_str() + colon + 1, &end, 10);
    // The delay may be at most one hour. A second colon, as in "3:250:1", stops the conversion
    // early and is refused too. The outputs are written only after this test, so "3:250" sets
    // packet 3 and 250 ms together.
    if (*end != '\0' || ms > 3'600'000ul) return false;
    packet = static_cast<std::uint32_t>(n);
    time = std::chrono::milliseconds(ms);
    return true;
}

// "HOST:PORT", an IPv6 host in brackets or bare; the port decimal, 0-65535.
bool split_listen_address(const std::string& text, std::string& host, unsigned& port) {
    const auto split = split_host_port(text);
    // strtoul alone would accept a sign or leading blanks, so the port is first tested to hold
    // nothing but digits.
    if (!split || split->port.find_first_not_of("0123456789") != std::string::npos) return false;
    const unsigned long v = std::strtoul(split->port.c_str(), nullptr, 10);
    // A number too long for unsigned long comes back as its maximum value and is refused here as
    // well.
    if (v > 65535) return false;
    host = split->host;
    port = static_cast<unsigned>(v);
    return true;
}

}  // namespace

// On success `exit_code` is left alone; it has a meaning only when the result is empty.
std::optional<ProgramOptions> parse_options(int argc, char** argv, int& exit_code) {
    ProgramOptions o;
    CLI::App app{
        "e7700-pbxsim: a standing-in ZR-LM7700 PBX (and Hayes modem) for tests, demos and "
        "training. It speaks the PBX's side of the link: the text login, the binary packets "
        "of the tables, memory, clock and versions, the logout, and the diagnostic mode's card "
        "tests."};
    app.set_version_flag("--version", "e7700-pbxsim " + std::string(kReleaseVersion));
    name_usage_errors(app, "e7700-pbxsim");

    // CLI11 keeps references to the variables bound to options and writes them during parse, so
    // these locals must stay in scope until then. An empty string means that the option was not
    // given.
    std::string listen;
    app.add_option("--listen", listen,
                   "Serve over TCP at HOST:PORT (an IPv6 host as [::1]:PORT); port 0 picks a "
                   "free port, and the address "
                   "served is printed");
    app.add_flag("--rfc2217", o.rfc2217,
                 "With --listen: serve as a terminal server in telnet mode with RFC 2217 (the "
                 "COM-PORT-OPTION): the client sets the speed, data bits, parity and stop bits, "
                 "and without --baud its speed paces the line; --baud holds the port at its "
                 "speed (another is refused), --baud 0 takes any speed unpaced");
    app.add_flag("--pty", o.pty, "Serve over a new pseudo-terminal; its device path is printed");
    std::string device;
    app.add_option("--device", device, "Serve over a serial device, e.g. /dev/ttyUSB1");
    const std::map<std::string, Parity> parities = {{"none", Parity::None},
                                                    {"odd", Parity::Odd},
                                                    {"even", Parity::Even},
                                                    {"space", Parity::Space},
                                                    {"mark", Parity::Mark}};
    // The transformer replaces the word with the enum value before the field is filled, and the
    // option text keeps the help readable by listing the words.
    app.add_option("--parity", o.serial.parity, "Parity of --device (default none)")
        ->transform(choices(parities))
        ->option_text("none|odd|even|space|mark");
    app.add_option("--data-bits", o.serial.data_bits, "Data bits of --device: 7 or 8")
        ->check(CLI::IsMember({7u, 8u}));
    app.add_option("--stop-bits", o.serial.stop_bits, "Stop bits of --device: 1 or 2")
        ->check(CLI::IsMember({1u, 2u}));
    // Kept optional because absent and 0 differ: 0 turns pacing off, while absent leaves the
    // defaults of the session and the serial line in place.
    std::optional<unsigned> baud;
    app.add_option("--baud", baud,
                   "Pace everything sent at BAUD/10 bytes a second, like the wire; also the "
                   "speed of --device (default 9600 there, no pacing elsewhere); 0: no pacing")
        ->check(CLI::IsMember({0u}) | CLI::Range(50u, 921'600u));

    std::string password;
    app.add_option("--password", password,
                   std::string("The system password the login expects; the environment "
                               "variable ") +
                       kPasswordVariable +
                       " is read when the option is absent (prefer it: "
                       "options are visible to other users). Demo default: " +
                       kDemoPassword)
        ->envname(kPasswordVariable);
    const std::map<std::string, Units> units = {
        {"master", Units::Master}, {"slave", Units::Slave}, {"both", Units::Both}};
    // The field stays empty when the option is absent, which lets the units of a loaded file take
    // effect.
    app.add_option("--units", o.units,
                   "Installed units: master, slave or both (default both, or what --load's "
                   "file says); the absent unit's half of every unit-divided table and its "
                   "probe are refused with reason code 3")
        ->transform(choices(units))
        ->option_text("master|slave|both");
    const std::map<std::string, LineEnd> ends = {{"crlf", LineEnd::CrLf}, {"cr", LineEnd::Cr}};
    app.add_option("--line-end", o.session.line_end,
                   "Line ending of the PBX's text replies: crlf (default) or cr")
        ->transform(choices(ends))
        ->option_text("crlf|cr");

    app.add_flag("--modem", o.session.modem.enabled,
                 "Put a Hayes modem in front of the PBX: AT commands, ATD dials, +++ escapes, "
                 "ATH0 hangs up");
    const std::map<std::string, DialOutcome> outcomes = {{"connect", DialOutcome::Connect},
                                                         {"busy", DialOutcome::Busy},
                                                         {"no-answer", DialOutcome::NoAnswer}};
    app.add_option("--dial-result", o.session.modem.outcome,
                   "What a dial gets: connect (default), busy or no-answer")
        ->transform(choices(outcomes))
        ->option_text("connect|busy|no-answer");
    double connect_delay = 3.0;
    app.add_option("--connect-delay", connect_delay,
                   "Seconds from ATD to the result line (default 3)")
        ->check(CLI::Range(0.0, 60.0));
    // The default comes from the same constant as the option's field, turned into seconds so that
    // it can share the user's unit; it is converted back after parsing.
    double idle_timeout = std::chrono::duration<double>(kDefaultIdleTimeout).count();
    app.add_option("--idle-timeout", idle_timeout,
                   "Close a TCP connection that has been silent both ways for S seconds "
                   "(default 120; 0 never), so that forgotten clients cannot hold every line")
        ->check(CLI::Range(0.0, 86'400.0))
        ->option_text("S");
    app.add_option("--connect-speed", o.session.modem.connect_speed,
                   "The speed in the CONNECT line (default 1200)");

    // Repeated uses add to these lists. They are copied into the fault sets after parsing, where a
    // packet number given twice counts once.
    std::vector<std::uint32_t> drop, corrupt;
    app.add_option("--drop-reply", drop,
                   "Send no reply to packet N (counted from 1 per line; "
                   "repeatable)");
    app.add_option("--corrupt-checksum", corrupt,
                   "Send the reply to packet N with a wrong checksum (repeatable)");
    // Held as text until parsing is over, because ID[:CODE] needs its own parser and its own error
    // message.
    std::vector<std::string> refused;
    app.add_option("--refuse-table", refused,
                   "Refuse every read and write of table ID, with reason CODE (default 9); "
                   "ID[:CODE], decimal or 0x-hex (repeatable)");
    app.add_option("--stall-after", o.session.faults.stall_after,
                   "Answer nothing at all after N packets");
    app.add_option("--drop-writes", o.session.faults.drop_writes,
                   "Lose the first K table writes: neither applied nor answered (the tool's "
                   "retries count); later writes are served");
    app.add_option("--close-after", o.session.faults.close_after,
                   "Drop the line (through the modem: the call, with NO CARRIER) after the reply "
                   "to packet N");
    app.add_flag("--noise-line", o.session.faults.noise_before_banner,
                 "Send a line of noise before every greeting banner");
    // Both lists hold N:MS texts and are converted by one shared loop further down.
    std::vector<std::string> late, drip;
    app.add_option("--late-reply", late,
                   "Send the reply to packet N MS milliseconds late; the replies to later packets "
                   "queue behind it; N:MS (repeatable)");
    app.add_option("--drip-reply", drip,
                   "Send the reply to packet N one byte every MS milliseconds; N:MS (repeatable)");
    std::vector<std::uint32_t> shortened, foreign;
    app.add_option("--short-reply", shortened,
                   "Send the reply to packet N with its first data word only (a reply without "
                   "data loses its status byte) (repeatable)");
    app.add_option("--foreign-reply", foreign,
                   "Send the reply to packet N with the next packet type in byte 1 (repeatable)");
    unsigned reply_delay_ms = 0;
    app.add_option("--reply-delay", reply_delay_ms,
                   "Milliseconds to wait before every reply of the PBX (default 0)");

    std::string log, load, save, cards;
    app.add_option("--log", log,
                   "Write one JSON line per line or packet received and sent, with the decoded "
                   "request, to FILE (passwords are never written)");
    app.add_option("--log-max", o.log_max,
                   "Stop writing --log once it would pass BYTES (default 64 MiB); its last line "
                   "then says so")
        ->check(CLI::Range(std::uint64_t{1024}, std::uint64_t{1} << 40));
    app.add_option("--load", load, "Start with the tables of a site's database file FILE.DBD");
    app.add_option("--save", save,
                   "Write the tables to FILE.DBD when a session ends and on SIGTERM/SIGINT");
    app.add_option("--cards", cards,
                   "Take the cards of each unit, the telephones, failing circuits and fixed "
                   "replies of the diagnostic mode from the JSON file FILE (default: a typical "
                   "installation without faults; see docs/simulator.md)");

    try {
        // CLI11 reports --help and --version as parse errors too, so every early end of parsing
        // takes the path below.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        exit_code = parse_error_status(app, e);
        return std::nullopt;
    }
    // Prints the message, sets the usage status and returns nullopt, so a failed check can be
    // written as a single return statement.
    auto fail = [&](const std::string& message) {
        std::fprintf(stderr, "e7700-pbxsim: %s\n", message.c_str());
        exit_code = kUsageExitStatus;
        return std::nullopt;
    };

    // Counts the ways of serving that were asked for. None gives 0, and --pty together with
    // --listen gives 2; both are refused, and the start-up code depends on there being one.
    const int ways = (listen.empty() ? 0 : 1) + (o.pty ? 1 : 0) + (device.empty() ? 0 : 1);
    if (ways != 1) return fail("give exactly one of --listen HOST:PORT, --pty, --device PATH");
    if (!listen.empty()) {
        std::string host;
        unsigned port = 0;
        if (!split_listen_address(listen, host, port))
            return fail("--listen wants HOST:PORT, an IPv6 host as [::1]:PORT");
        o.listen_host = host;
        o.listen_port = port;
    }
    if (!device.empty()) o.device = device;
    if (o.rfc2217 && listen.empty()) return fail("--rfc2217 needs --listen HOST:PORT");
    // For a TCP line or pseudo-terminal 0 only means no pacing, but a serial device needs a real
    // speed to be set.
    if (baud && *baud == 0 && !device.empty()) return fail("--device needs a --baud above 0");
    // One number serves two purposes: it paces what the session sends and sets the speed of the
    // serial device.
    if (baud) {
        o.session.baud = *baud;
        o.serial.baud = *baud;
    }
    // Remembered separately because the speed alone can't tell a chosen value from a default, and
    // with RFC 2217 that decides whether the client's speed may pace the line.
    o.baud_given = baud.has_value();
    // An empty password counts as not given, wherever it came from; the demo password is then used
    // and the flag makes the program print a notice.
    o.default_password = password.empty();
    o.session.password = password.empty() ? kDemoPassword : password;
    // Fractions of a second are allowed, and converting floating-point seconds to whole ticks
    // needs an explicit cast: 0.5 becomes 500 ms.
    o.session.modem.connect_delay =
        std::chrono::duration_cast<Nanos>(std::chrono::duration<double>(connect_delay));
    o.idle_timeout = std::chrono::duration_cast<Nanos>(std::chrono::duration<double>(idle_timeout));
    o.session.faults.drop_reply.insert(drop.begin(), drop.end());
    o.session.faults.corrupt_checksum.insert(corrupt.begin(), corrupt.end());
    for (const auto& r : refused) {
        std::uint8_t table = 0, code = 0;
        if (!parse_refused_table(r, table, code))
            return fail("--refuse-table wants ID[:CODE]: " + r);
        // A table named twice keeps the last code: "12:4" followed by "12:5" refuses table 12 with
        // 5.
        o.session.faults.refused_tables[table] = code;
    }
    // The two options differ only in their source list, target map and the name used in the
    // message, so pointers to these let one loop body fill both maps.
    for (auto [texts, faults, name] :
         {std::tuple{&late, &o.session.faults.late_reply, "--late-reply"},
          std::tuple{&drip, &o.session.faults.drip_reply, "--drip-reply"}}) {
        for (const auto& t : *texts) {
            std::uint32_t packet = 0;
            Nanos time{0};
            if (!parse_packet_time(t, packet, time))
                return fail(std::string(name) + " wants N:MS: " + t);
            (*faults)[packet] = time;
        }
    }
    o.session.faults.short_reply.insert(shortened.begin(), shortened.end());
    o.session.faults.foreign_reply.insert(foreign.begin(), foreign.end());
    o.session.faults.reply_delay = std::chrono::milliseconds(reply_delay_ms);
    // The paths become set only when text was given, and the program tests for that to decide
    // whether to log, load, save or read cards.
    if (!log.empty()) o.log = log;
    if (!load.empty()) o.load = load;
    if (!save.empty()) o.save = save;
    if (!cards.empty()) o.cards = cards;
    return o;
}

}  // namespace e7700::sim
