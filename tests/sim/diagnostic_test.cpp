// SPDX-License-Identifier: MIT
// The diagnostic mode as the tool drives it: "DAG" after the binary mode, the unit and card
// commands, failing circuits from the installation, and "SA" dropping the line.
#include <gtest/gtest.h>

#include "sim/card_file.h"
#include "sim/diagnostic.h"
#include "sim/sim_harness.h"

namespace e7700::sim::testing {
namespace {

// Logs in, leaves the binary mode and enters the diagnostic mode.
bool enter_diagnostic(SimLine& client) {
    // The order matters: "DAG" is a text line, so the binary mode entered by the login has to be
    // ended, and its end acknowledged, before the line is sent.
    if (!client.login_to_binary()) return false;
    if (client.exchange(packet::end_binary_mode_request()) != packet::accepted_reply(11))
        return false;
    client.send_line("DAG");
    return client.read_line() == std::string(kDiagnosticStart);
}

struct Exchange {
    std::string_view command;
    std::string_view reply;
};

// Sends one command at a time and reads its reply before the next. The exchanges run in list order
// on one session, so a unit chosen by "F5" stays chosen for the commands after it, also in a later
// call with the same client.
void expect_replies(SimLine& client, std::initializer_list<Exchange> exchanges) {
    for (const Exchange& e : exchanges) {
        client.send_line(e.command);
        EXPECT_EQ(client.read_line(), std::string(e.reply)) << e.command;
    }
}

TEST(Diagnostic, DefaultInstallationAsTheScanAndTheTestsSeeIt) {
    SimPbx sim;
    SimLine client(sim);
    ASSERT_TRUE(enter_diagnostic(client));
    // Slots are counted from 0 in the commands: 2 is BAC3, 3 is EXP1 and 5 is EXP3. An unknown
    // command, a slot out of range, a missing number and a test without its card all get "ER", and
    // the session goes on with the next command.
    expect_replies(client,
                   {
                       {"F6", "OK 0"},           {"A0 0", "OK 1,1"},  // CO1
                       {"A0 1", "OK 1,0"},                            // EXT1
                       {"A0 3", "OK 1,0"},                            // an extension card
                       {"A0 4", "OK 1,1"},                            // CO2
                       {"A0 5", "OK 0,0"},                            // empty
                       {"D1", "OK 1"},           {"R1", "OK 1"},
                       {"H4", "OK 0"},  // DPH installed answers 0
                       {"N1", "OK 1"},           {"I1 0,1", "OK 1"},
                       {"I1 4,0", "OK 1"},       {"I1 4,1", "OK 0"},
                       {"M1 1,0", "OK 00"},      {"M1 1,1", "ER"},  // the sub-index of BAC2 is 0
                       {"M3 3,0", "OK 0000"},    {"M4 3", "OK 00"},
                       {"M5 4", "OK 00"},        {"M6 0", "OK 00,00,00,00,00"},
                       {"M7", "OK 00,00,00,00"}, {"M8", "OK 00"},
                       {"M9", "OK 00"},          {"MC", "OK 00"},
                       {"MB", "OK 00000000"},    {"I2 0,1", "OK 00"},
                       {"MD 1,0", "OK 00"},      {"ME 1,0", "ER"},
                       {"m5 2", "ER"},  // no CO card in BAC3
                       {"M5 9", "ER"},           {"XYZ", "ER"},
                       {"M3 1,", "ER"},
                   });
}

TEST(Diagnostic, F5ChangesTheUnitUnderTestOnlyToAnInstalledUnit) {
    SimPbx both;
    SimLine client(both);
    ASSERT_TRUE(enter_diagnostic(client));
    // The number given to "F5" is the opposite of the one "F6" then reports: after "F5 0" the unit
    // under test is 1, the slave. Slot 3, an extension card in the master, now reads as empty.
    expect_replies(client, {{"F5 0", "OK"}, {"F6", "OK 1"}, {"A0 3", "OK 0,0"}, {"D1", "OK 0"}});
    expect_replies(client, {{"F5 1", "OK"}, {"F6", "OK 0"}});

    SimPbx slave_only(Units::Slave);
    SimLine alone(slave_only);
    ASSERT_TRUE(enter_diagnostic(alone));
    // With the slave alone the mode starts on unit 1. The second "F6" shows that a refused "F5"
    // leaves the unit under test as it was.
    expect_replies(alone, {{"F6", "OK 1"}, {"F5 0", "ER"}, {"F6", "OK 1"}});
}

// Each fault is a mask per check and slot, with circuit 1 in bit 0. The faults set here are added
// to those of the example file, so a change to that file can change the replies expected below.
TEST(Diagnostic, FailingCircuitsSetTheirBits) {
    SimPbx sim;
    std::string error;
    auto cards = load_card_file(E7700_FIXTURES "/cards_example.json", error);
    ASSERT_TRUE(cards) << error;
    UnitCards& master = cards->units[0];
    // Caller ID circuits are asked for in units of four lines: bit 5 is bit 1 of the second unit,
    // so "I2 0,1" answers 02 and "I2 0,0" stays 00.
    master.faults[{Check::CallerId, 0}] = 1u << 5;                // line 6: unit 2, bit 1
    master.faults[{Check::Flash, 0}] = 0x81;                      // lines 1 and 8
    master.faults[{Check::Ogm, kDisaSlot}] = 1u << 3;             // 2-2
    master.faults[{Check::NormalPath, 1}] = 1u << 7;              // port 8
    master.faults[{Check::OhcaPath, 1}] = (1u << 0) | (1u << 7);  // ports 1 and 8
    // Telephones are keyed by slot and port with ports counted from 1, whereas "MD" and "ME" count
    // them from 0: this one is asked for as "MD 1,1".
    master.phones[{1, 2}] = Phone::NoOhca;
    // Or-ed in, because a plain assignment would lose ports 1 and 8 set above. The reply for port
    // 2 stays 08, without the 04 of a failing OHCA path.
    master.faults[{Check::OhcaPath, 1}] |= 1u << 1;  // port 2 has no OHCA to fail
    sim.pbx.install_cards(*cards);
    SimLine client(sim);
    ASSERT_TRUE(enter_diagnostic(client));
    // The "MD" and "ME" replies add up bits: 01 no telephone, 02 normal path, 04 OHCA path, 08 no
    // OHCA. Port 1 fails only the OHCA path and gives 04; port 8 fails both paths, 02 + 04, and
    // gives 06.
    expect_replies(client, {
                               {"M3 1,0", "OK 0003"},  // port 1: both bits
                               {"M5 4", "OK 02"},      // CO2 line 2
                               {"MB", "OK 00000020"},  // channel 5
                               {"MC", "OK 20"},        // trunk 6
                               {"I2 0,1", "OK 02"},
                               {"I2 0,0", "OK 00"},
                               {"M6 0", "OK 00,81,00,00,00"},
                               {"M7", "OK 00,00,08,00"},
                               {"MD 1,0", "OK 04"},
                               {"MD 1,1", "OK 08"},
                               {"MD 1,6", "OK 01"},  // no telephone
                               {"MD 1,7", "ER"},     // the second model answers ME
                               {"ME 1,7", "OK 06"},
                               {"M1 2,0", "ER"},       // a fixed reply
                               {"M3 3,0", "OK 0000"},  // EXP1 is EXT3
                               {"M3 5,1", "OK 0000"},  // EXP3 is EXT4
                               {"M3 5,0", "ER"},
                           });
}

TEST(Diagnostic, SaEndsTheModeAndDropsTheLine) {
    SimPbx sim;
    SimLine client(sim);
    ASSERT_TRUE(enter_diagnostic(client));
    client.send_line("SA");
    EXPECT_EQ(client.read_line(), "OK");
    // The "OK" is read first, then the line gets a second in which to close.
    client.run_for(1s);
    EXPECT_TRUE(client.line->closed());
}

// Asks DiagnosticMode directly, without a line or a login; the last constructor argument says
// whether the call came through the modem.
TEST(Diagnostic, ThroughTheModemTheStartNamesTheCallsCircuitAndRmtIsBusy) {
    CardInstallation cards = default_installation();
    cards.modem_circuit = ModemCircuit{3, 2};
    DiagnosticMode modem(cards, Units::Both, true);
    // The circuit {3, 2} is named as 31: the first number as it is, the second less one.
    EXPECT_EQ(modem.start_reply(), "DIAG Mode Start S=31");
    EXPECT_EQ(modem.answer("M8").reply, "ER");
    EXPECT_EQ(modem.answer("F5 0").reply, "OK");
    EXPECT_EQ(modem.answer("M8").reply, "ER");  // the slave has no RMT card
    // The card is added after the mode was built and the next answer already sees it, so
    // DiagnosticMode reads this very object and the installation must outlive it. The slave's RMT
    // card answers normally, since the call does not occupy it.
    cards.units[1].slots[kRmtSlot] = Card::Rmt;
    EXPECT_EQ(modem.answer("M8").reply, "OK 00");

    // The circuit is named only when the call came through the modem and the installation has a
    // modem circuit; with either one lacking, the plain start line is sent.
    EXPECT_EQ(DiagnosticMode(cards, Units::Both, false).start_reply(), "DIAG Mode Start");
    cards.modem_circuit.reset();
    EXPECT_EQ(DiagnosticMode(cards, Units::Both, true).start_reply(), "DIAG Mode Start");
}

TEST(CardFile, TheDocumentedExampleReadsAsWritten) {
    std::string error;
    const auto cards = load_card_file(E7700_FIXTURES "/cards_example.json", error);
    ASSERT_TRUE(cards) << error;
    const UnitCards& m = cards->units[0];
    EXPECT_EQ(m.slots[5], Card::Ext);
    EXPECT_EQ(m.slots[4], Card::Co2);
    EXPECT_EQ(m.caller_id[0], (std::array{true, true}));
    EXPECT_EQ(m.caller_id[4], (std::array{true, false}));
    EXPECT_EQ(m.phone(1, 7), Phone::None);
    EXPECT_EQ(m.phone(1, 1), Phone::Standard);
    // Circuit 1 of the file is bit 0 of the mask. This is the fault behind "OK 0003" for "M3 1,0"
    // in the failing circuits test.
    EXPECT_EQ(m.failing(Check::Digital, 1), 1u);
    EXPECT_EQ(m.failing(Check::Sic, kSicSlot), 1u << 4);
    EXPECT_EQ(m.failing(Check::Conf), 1u << 5);
    // A fixed reply is stored under the whole command text, arguments included.
    EXPECT_EQ(m.replies.at("M1 2,0"), "ER");
    const UnitCards& s = cards->units[1];
    EXPECT_EQ(s.slots[1], Card::Ext);
    EXPECT_EQ(s.slots[2], Card::None);  // a unit given lists everything it has
    ASSERT_TRUE(cards->modem_circuit);
    EXPECT_EQ(cards->modem_circuit->slot, 1);
    EXPECT_EQ(cards->modem_circuit->port, 3);

    // An empty object is valid, and the master then has the default cards.
    const auto defaults = parse_card_file("{}", error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->units[0].slots, default_installation().units[0].slots);
}

// Each message starts with the path to the mistake, where there is one. List entries are counted
// from 0, as in "faults[0]", but circuits from 1.
TEST(CardFile, MistakesAreReportedWithWhereTheyAre) {
    const struct {
        std::string_view json;
        std::string_view error;
    } cases[] = {
        {"[1,", "not valid JSON"},
        {R"({"master": {"cardz": {}}})", "master: unknown key \"cardz\""},
        {R"({"master": {"cards": {"EXP4": "EXT"}}})", "master.cards.EXP4: no slot"},
        {R"({"master": {"cards": {"BAC1": "EXT"}}})", "master.cards.BAC1: \"EXT\" cannot be"},
        {R"({"slave": {"caller_id": {"BAC2": [1]}}})", "slave.caller_id.BAC2: no CO card"},
        {R"({"master": {"cards": {"EXP2": "CO2"}, "caller_id": {"EXP2": [2]}}})",
         "master.caller_id.EXP2: must be 1-1"},
        {R"({"master": {"faults": [{"test": "digital", "slot": "BAC2", "circuit": 1}]}})",
         "master.faults[0]: no EXT card"},
        {R"({"master": {"cards": {"BAC2": "EXT1"}, "faults": [{"test": "digital", "slot": "BAC2", "circuit": 9}]}})",
         "master.faults[0].circuit: must be 1-8"},
        {R"({"master": {"faults": [{"test": "leak", "circuit": 1}]}})",
         "master.faults[0].test: a test name is wanted"},
        {R"({"master": {"faults": [{"test": "conf", "slot": "OP1", "circuit": 1}]}})",
         "master.faults[0]: this test has no slot"},
        {R"({"master": {"cards": {"EXP1": "CO2"}, "faults": [{"test": "path", "slot": "EXP1", "circuit": 5}]}})",
         "a CO2 card has lines 1-4"},
        {R"({"master": {"faults": [{"test": "sic", "circuit": 16}]}})", "channel 16"},
        {R"({"modem_circuit": {"slot": "EXP3", "port": 1}})",
         "modem_circuit: no card in this slot"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parse_card_file(c.json, error)) << c.json;
        // Only a part of the message is compared, so the cases can leave out the rest of its
        // wording.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " gave: " << error;
    }
}

TEST(CardFile, OnlyARegularFileIsRead) {
    std::string error;
    // The fixtures directory itself is passed here. On Linux a directory can be opened for
    // reading, so it needs a check of its own beside the failed open below.
    EXPECT_FALSE(load_card_file(E7700_FIXTURES, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(load_card_file(E7700_FIXTURES "/no-such-file.json", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

}  // namespace
}  // namespace e7700::sim::testing
