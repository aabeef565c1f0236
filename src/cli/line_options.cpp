// SPDX-License-Identifier: MIT
#include "cli/line_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <map>

#include "forms/tables/charsets.h"

namespace e7700::ctl {
namespace {

// Declares the options that describe the way to the PBX and turns their values, laid over any
// saved settings, into a plan for the connection. The parser checks each option by itself and
// stores it in LineOptions; plan_connection then checks how the options go together and fills
// either the direct line's part of the plan or the modem call's. The warning about options without
// effect needs the finished plan, so it comes last.
template <typename T>
CLI::Transformer choices(const std::map<std::string, T>& map) {
    return CLI::Transformer(map, CLI::ignore_case);
}

// "COM1" and "COM2" (any letter case) are the tool's ports; anything else is an address.
std::string line_address(const std::string& line, const EnvironmentReader& getenv) {
    // The length is tested first, so the four characters can be read. The digit becomes an index
    // from 0: "com2" asks for port 1, while "COM3" matches nothing and is taken as an address.
    if (line.size() == 4 && (line[0] == 'C' || line[0] == 'c') &&
        (line[1] == 'O' || line[1] == 'o') && (line[2] == 'M' || line[2] == 'm') &&
        (line[3] == '1' || line[3] == '2'))
        return com_port_address(line[3] - '1', getenv);
    return line;
}

// The settings hold a choice as a digit character, so the value 2 is stored as '2'. This works for
// 0 to 9 only and ties the stored characters to the numeric values of the enumerators.
char option_char(int index) {
    return static_cast<char>('0' + index);
}

// A text for a 30-character form field: blank-padded; nothing when it is too long or has a
// character the field does not take.
std::optional<std::array<char, kModemTextLength>> field_text(const std::string& text,
                                                             CharSet chars) {
    // Must precede the copy below, which would otherwise run past the end of the array.
    if (text.size() > kModemTextLength) return std::nullopt;
    // An empty text passes this test and yields a field of blanks.
    if (!std::all_of(text.begin(), text.end(),
                     [&](char c) { return chars.find(c) != CharSet::npos; }))
        return std::nullopt;
    // The array starts out blank, so a shorter text is padded on the right merely by copying over
    // its beginning.
    std::array<char, kModemTextLength> out = CommSettings::blank_text();
    std::copy(text.begin(), text.end(), out.begin());
    return out;
}

bool blank(const std::array<char, kModemTextLength>& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// Asks whether an option was given, not what its value is: naming the default value counts too.
bool serial_options_given(const LineOptions& o) {
    return o.baud || o.data_bits || o.stop_bits || o.parity;
}

// A check of the command line for a form's text, so that a refusal names its option.
CLI::Validator fits_field(CharSet chars, const char* refusal) {
    // CLI11 takes an empty string as a pass and anything else as the error to show. The set and
    // the pointer are captured by value, since the check runs long after this function has
    // returned; the refusal text itself must live as long, as the constants below do.
    return CLI::Validator(
        [chars, refusal](const std::string& text) {
            return field_text(text, chars) ? std::string() : std::string(refusal);
        },
        "TEXT");
}

// These texts serve both the parser's check and plan_connection. The 30 in them is written by hand
// and must follow kModemTextLength.
constexpr const char* kDialRefusal = "takes up to 30 of 0-9 * # - T P";
constexpr const char* kInitRefusal = "takes up to 30 printable characters";

// Lets plan_connection set the message and return without a plan in one statement.
std::optional<ConnectPlan> fail(std::string& error, std::string text) {
    error = std::move(text);
    return std::nullopt;
}

}  // namespace

// The parser keeps references to the members of `o`, which must therefore stay in place until
// parsing is over. Options that are not given stay empty, and plan_connection relies on that to
// keep the saved value.
void add_line_options(CLI::App& command, LineOptions& o) {
    command
        .add_option("--line", o.line,
                    "The PBX's line: COM1 or COM2 (E7700_COM1/E7700_COM2 or /dev/ttyS0, "
                    "/dev/ttyS1), a serial device such as /dev/ttyUSB0, tcp:HOST:PORT (a "
                    "terminal server's raw TCP port) or rfc2217:HOST:PORT (its RFC 2217 port)")
        ->required()
        ->option_text("LINE");
    command.add_flag("--modem", o.modem, "Call the PBX through a Hayes modem on the line");
    command.add_option("--dial", o.dial, "The PBX's number for --modem (0-9 * # - T P; P pauses)")
        ->check(fits_field(charset::modem_dial, kDialRefusal))
        ->option_text("NUMBER");
    command.add_option("--modem-init", o.modem_init, "An extra command for the modem")
        ->check(fits_field(charset::modem_command, kInitRefusal))
        ->option_text("TEXT");
    // The transformation turns the name into its enumerator before it is stored, so the rest of
    // the code never compares strings. The other named choices below work the same way.
    command
        .add_option("--interface", o.interface,
                    "The modem's interface: v21, v22, bell103, bell212a")
        ->transform(
            choices(std::map<std::string, ModemInterface>{{"v21", ModemInterface::ccitt_v21},
                                                          {"v22", ModemInterface::ccitt_v22},
                                                          {"bell103", ModemInterface::bell_103},
                                                          {"bell212a", ModemInterface::bell_212a}}))
        ->option_text("v21|v22|bell103|bell212a");
    command.add_option("--dial-mode", o.dial_mode, "tone or pulse")
        ->transform(choices(
            std::map<std::string, DialMode>{{"tone", DialMode::tone}, {"pulse", DialMode::pulse}}))
        ->option_text("tone|pulse");
    // The accepted speeds come from kBaudRates, so a change to that table changes this option as
    // well; the range in the help text is written by hand.
    command.add_option("--baud", o.baud, "Speed of a direct line: 150 to 9600")
        ->check(CLI::IsMember(std::vector<std::uint32_t>(kBaudRates.begin(), kBaudRates.end())))
        ->option_text("BAUD");
    command.add_option("--data-bits", o.data_bits, "7 or 8")
        ->check(CLI::IsMember({7, 8}))
        ->option_text("7|8");
    command.add_option("--stop-bits", o.stop_bits, "1 or 2")
        ->check(CLI::IsMember({1, 2}))
        ->option_text("1|2");
    command.add_option("--parity", o.parity, "none, odd, even, mark or space")
        ->transform(choices(std::map<std::string, Parity>{{"none", Parity::none},
                                                          {"odd", Parity::odd},
                                                          {"even", Parity::even},
                                                          {"mark", Parity::mark},
                                                          {"space", Parity::space}}))
        ->option_text("none|odd|even|mark|space");
    command
        .add_option("--connect-timeout", o.connect_timeout,
                    "Seconds a tcp: or rfc2217: line's connection may take to be made (default 5)")
        ->check(CLI::Range(0.1, 3600.0))
        ->option_text("S");
    // Unlike the speed and parity options this one holds for both kinds of line, and each branch
    // of plan_connection stores it in its own place.
    command.add_option("--line-end", o.line_end, "The PBX's line end: crlf or cr")
        ->transform(
            choices(std::map<std::string, NlMode>{{"crlf", NlMode::cr_lf}, {"cr", NlMode::cr}}))
        ->option_text("crlf|cr");
}

std::optional<std::string> line_warning(const LineOptions& o, const ConnectPlan& plan) {
    // Looks at the plan's address, not at the text of --line, because a COM name has been resolved
    // there. With --modem the serial options never get this far, as plan_connection refuses them.
    if (!plan.address.starts_with("tcp:") || !serial_options_given(o)) return std::nullopt;
    // Dropping the four characters of "tcp:" leaves host and port, so tcp:ts1:4001 is answered
    // with rfc2217:ts1:4001.
    return "raw TCP cannot set --baud, --data-bits, --stop-bits or --parity: the terminal "
           "server's port keeps its own settings (rfc2217:" +
           plan.address.substr(4) + " sets them)";
}

// Returns either a plan or nothing with the reason in `error`, which is left untouched on success.
// The saved settings are the base and each option given replaces just its own value. A direct line
// fills plan.serial and returns early; a modem line fills plan.call.
std::optional<ConnectPlan> plan_connection(const LineOptions& o,
                                           const std::optional<CommSettings>& saved,
                                           const EnvironmentReader& getenv, std::string& error) {
    ConnectPlan plan;
    plan.address = line_address(o.line, getenv);
    // Tested after the name is resolved, so it covers an empty --line as well as a lookup that
    // yields nothing.
    if (plan.address.empty()) return fail(error, "--line names no port");
    plan.modem = o.modem;
    // The option is in seconds and may have a fraction, such as 2.5, so it passes through a
    // duration of doubles before the cast to the plan's unit.
    plan.connect_timeout =
        std::chrono::duration_cast<Nanos>(std::chrono::duration<double>(o.connect_timeout));
    // A working copy: the options are written into it and the caller's saved settings stay as they
    // are.
    CommSettings s = saved.value_or(CommSettings{});

    if (!o.modem) {
        // Modem options on a direct line are refused, not ignored, so that a forgotten --modem is
        // noticed.
        if (o.dial || o.modem_init || o.interface || o.dial_mode)
            return fail(error, "--dial, --modem-init, --interface and --dial-mode need --modem");
        // The saved settings come first and the options over them: with 9600 baud saved, --baud
        // 1200 changes the speed and keeps the saved data bits, stop bits and parity.
        plan.serial = serial_params(s);
        LineSettings& line = plan.serial.line;
        if (o.baud) line.baud = *o.baud;
        if (o.data_bits) line.word_length = *o.data_bits;
        if (o.stop_bits) line.stop_bits = *o.stop_bits;
        if (o.parity) line.parity = *o.parity;
        if (o.line_end) plan.serial.nl = *o.line_end;
        // Has to wait until everything is merged, because a forbidden combination can come half
        // from the saved settings and half from the command line, as with --data-bits 8 on top of
        // a saved space parity.
        if (!serial_params_allowed(plan.serial))
            return fail(error,
                        "8 data bits take neither space parity nor mark parity with 2 stop bits");
        return plan;
    }

    if (serial_options_given(o))
        return fail(error,
                    "a modem line runs at its interface's speed with 8 data bits, no "
                    "parity and 1 stop bit: --baud, --data-bits, --stop-bits and --parity "
                    "do not apply");
    if (o.dial) {
        // The parser has checked the text already, but here the padded field itself is needed, and
        // options filled in without the parser are still held to the same rule.
        const auto text = field_text(*o.dial, charset::modem_dial);
        if (!text) return fail(error, std::string("--dial ") + kDialRefusal);
        s.dial_text = *text;
    }
    if (o.modem_init) {
        const auto text = field_text(*o.modem_init, charset::modem_command);
        if (!text) return fail(error, std::string("--modem-init ") + kInitRefusal);
        s.init_text = *text;
    }
    // Checked after the merge, so a saved number is enough without --dial. A --dial of blanks or
    // of nothing replaces the saved number and ends here.
    if (blank(s.dial_text)) return fail(error, "--modem needs --dial NUMBER");
    if (o.interface) s.interface = option_char(static_cast<int>(*o.interface));
    if (o.dial_mode) s.dial_mode = option_char(static_cast<int>(*o.dial_mode));
    if (o.line_end) s.modem_nl = option_char(static_cast<int>(*o.line_end));
    // Reads the merged settings, so every option must be in `s` by now. The automatic dialling is
    // set on the result, after the conversion, which would otherwise overwrite it.
    plan.call = modem_params(s);
    plan.call.auto_dial = true;  // nobody is there to make the call by hand
    return plan;
}

}  // namespace e7700::ctl
