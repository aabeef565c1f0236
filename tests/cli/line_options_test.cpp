// SPDX-License-Identifier: MIT
// Which line and settings a command connects with: the forms' defaults, the settings file, the
// command line last; and the settings the tool refuses.
#include <gtest/gtest.h>

#include "cli/line_options.h"

namespace e7700::ctl {
namespace {

EnvironmentReader environment(std::optional<std::string> com1) {
    return [com1](std::string_view name) -> std::optional<std::string> {
        if (name == "E7700_COM1") return com1;
        return std::nullopt;
    };
}

// E7700_COM1 is set to tcp:ts1:4001 on every call, and leaving out saved stands for having no
// settings file. Without an error pointer the text goes to a local string and is dropped.
std::optional<ConnectPlan> plan(const LineOptions& o, std::optional<CommSettings> saved = {},
                                std::string* error = nullptr) {
    std::string ignored;
    return plan_connection(o, saved, environment("tcp:ts1:4001"), error ? *error : ignored);
}

TEST(PlanConnection, TheLineIsACOMPortOrAnAddress) {
    const struct {
        const char* line;
        const char* address;
    } cases[] = {
        {"COM1", "tcp:ts1:4001"},  // from E7700_COM1
        {"com2", "/dev/ttyS1"},    // the default of COM2
        {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"tcp:127.0.0.1:2323", "tcp:127.0.0.1:2323"},
        {"COM3", "COM3"},  // not a port of the tool: a file name like any other
    };
    // The lower-case com2 checks that the case of a port name does not matter. The environment has
    // no answer for COM2, so its built-in device is used.
    for (const auto& c : cases) {
        LineOptions o;
        o.line = c.line;
        const auto p = plan(o);
        // An ASSERT leaves the whole test, not just this case, which keeps the next line from
        // reading an empty optional.
        ASSERT_TRUE(p) << c.line;
        EXPECT_EQ(p->address, c.address) << c.line;
    }
}

TEST(PlanConnection, DefaultsThenTheSettingsFileThenTheCommandLine) {
    LineOptions o;
    o.line = "COM1";
    const auto defaults = plan(o);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->serial.line.baud, 9600u);
    EXPECT_EQ(defaults->serial.line.parity, Parity::mark);
    EXPECT_EQ(defaults->serial.line.word_length, 8);
    EXPECT_EQ(defaults->serial.line.stop_bits, 1);
    EXPECT_EQ(defaults->serial.nl, NlMode::cr_lf);

    CommSettings saved;
    // The saved settings are character codes whose meaning depends on the field: '3' is 1200 as a
    // speed but Even as a parity. The three values differ from the defaults checked above, so a
    // file that was ignored would show.
    saved.baud = '3';       // 1200
    saved.parity = '3';     // Even
    saved.rs232c_nl = '1';  // CR
    const auto from_file = plan(o, saved);
    ASSERT_TRUE(from_file);
    EXPECT_EQ(from_file->serial.line.baud, 1200u);
    EXPECT_EQ(from_file->serial.line.parity, Parity::even);
    EXPECT_EQ(from_file->nl(), NlMode::cr);

    // The same saved settings are passed again, so every option here competes with one: 2400
    // against 1200, none against even, CR LF against CR. CR LF is also the default, so it proves
    // something only because the file says CR.
    o.baud = 2400;
    o.parity = Parity::none;
    o.line_end = NlMode::cr_lf;
    const auto overridden = plan(o, saved);
    ASSERT_TRUE(overridden);
    EXPECT_EQ(overridden->serial.line.baud, 2400u);
    EXPECT_EQ(overridden->serial.line.parity, Parity::none);
    EXPECT_EQ(overridden->nl(), NlMode::cr_lf);
}

TEST(PlanConnection, RefusesWhatTheToolWouldRefuse) {
    const struct {
        const char* name;
        // Each case makes one change to options that are accepted as they stand, a plain COM1. The
        // lambdas capture nothing, so they convert to this function pointer.
        void (*set)(LineOptions&);
    } cases[] = {
        {"8 bits, space parity", [](LineOptions& o) { o.parity = Parity::space; }},
        {"8 bits, mark parity, 2 stop bits", [](LineOptions& o) { o.stop_bits = 2; }},
        {"dial without --modem", [](LineOptions& o) { o.dial = "123"; }},
        {"modem without a number", [](LineOptions& o) { o.modem = true; }},
        {"a dial number the form cannot hold",
         [](LineOptions& o) {
             // The modem is switched on as well, so that the number itself is the reason for the
             // refusal and not a missing --modem.
             o.modem = true;
             o.dial = "555;ATH";
         }},
        {"a modem line at a speed of its own",
         [](LineOptions& o) {
             o.modem = true;
             o.dial = "5551234";
             // 9600 is the default of a direct line, yet giving it explicitly with a modem is
             // still refused.
             o.baud = 9600;
         }},
        {"no line", [](LineOptions& o) { o.line.clear(); }},
    };
    for (const auto& c : cases) {
        LineOptions o;
        o.line = "COM1";
        c.set(o);
        std::string error;
        EXPECT_FALSE(plan(o, {}, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    // Space parity passes with 7 data bits, so the first case above is refused for the combination
    // and not for the parity.
    LineOptions seven_bits;
    seven_bits.line = "COM1";
    seven_bits.data_bits = 7;
    seven_bits.parity = Parity::space;
    EXPECT_TRUE(plan(seven_bits));
}

TEST(PlanConnection, AModemCallIsAlwaysDialledWithTheFormsRules) {
    CommSettings saved;
    saved.org_con = '0';    // Manual: nobody could make the call here
    saved.interface = '0';  // V.21, 300 bit/s
    LineOptions o;
    o.line = "COM1";
    o.modem = true;
    // The number has nine characters, and the 21 blanks expected below fill the field up to 30.
    o.dial = "9P5551234";
    const auto p = plan(o, saved);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->modem);
    EXPECT_TRUE(p->call.auto_dial);
    // The speed follows from the saved interface, and the parity is none, where a direct line
    // would default to 9600 and mark.
    EXPECT_EQ(p->line().baud, 300u);
    EXPECT_EQ(p->line().parity, Parity::none);
    // The pause becomes the modem's comma; the field's blanks go with the number.
    EXPECT_EQ(p->call.dial_text, "9,5551234" + std::string(21, ' '));
}

}  // namespace
}  // namespace e7700::ctl
