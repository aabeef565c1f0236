// SPDX-License-Identifier: MIT
// The COM-PORT-OPTION client as bytes in, bytes and answers out: what a fuzzer feeds it too.
#include "platform/com_port_client.h"

#include <gtest/gtest.h>

#include "platform/com_port_option.h"

namespace e7700 {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace cp = com_port;

constexpr std::uint8_t kSb = 250, kSe = 240, kDo = 253;

// IAC SB COM-PORT-OPTION payload IAC SE, the payload's 0xFF doubled.
Bytes subnegotiation(Bytes payload) {
    Bytes out = {kTelnetIac, kSb, kTelnetComPortOption};
    for (const std::uint8_t b : payload) {
        out.push_back(b);
        if (b == kTelnetIac) out.push_back(b);
    }
    out.insert(out.end(), {kTelnetIac, kSe});
    return out;
}

TEST(ComPortClient, OffersBinaryBothWaysAndTheOptionAndTakesTheAgreement) {
    ComPortClient client;
    client.start();
    EXPECT_EQ(client.outgoing(), Bytes({kTelnetIac, 251, 0, kTelnetIac, kDo, 0, kTelnetIac, 251,
                                        kTelnetComPortOption}));
    EXPECT_EQ(client.agreement(), ComPortClient::Agreement::pending);
    client.receive(Bytes{kTelnetIac, kDo, kTelnetComPortOption});
    EXPECT_EQ(client.agreement(), ComPortClient::Agreement::agreed);
    client.receive(Bytes{kTelnetIac, 254, kTelnetComPortOption});
    EXPECT_EQ(client.agreement(), ComPortClient::Agreement::refused);
    EXPECT_EQ(client.take_notes(),
              std::vector<std::string>{"the terminal server ended COM-PORT-OPTION"});
}

TEST(ComPortClient, AnswersAreTakenByCommandAndARequestForgetsTheOldOne) {
    ComPortClient client;
    client.receive(subnegotiation({101, 0x00, 0x00, 0x25, 0x80}));
    client.receive(subnegotiation({107, cp::kCarrierDetect}));
    client.receive(subnegotiation({107, cp::kDataSetReady}));
    ASSERT_TRUE(client.answer(cp::kSetBaudRate).has_value());
    EXPECT_EQ(cp::baud_of(*client.answer(cp::kSetBaudRate)), 9600u);
    EXPECT_EQ(client.modem_state(), cp::kDataSetReady);
    EXPECT_EQ(client.lines_seen(), cp::kDataSetReady | cp::kCarrierDetect);
    client.request(cp::kSetBaudRate, cp::baud_value(4800));
    EXPECT_FALSE(client.answer(cp::kSetBaudRate).has_value());
    EXPECT_TRUE(client.take_notes().empty());
}

// Subnegotiations no server should send: each is noted and changes nothing.
TEST(ComPortClient, SubnegotiationsThatMakeNoSenseAreNotedAndDropped) {
    const Bytes cases[] = {
        {},                        // nothing at all
        {cp::kSetBaudRate, 0, 0},  // a client's command
        {101, 0x00, 0x25},         // a speed of three bytes
        {102},                     // a data size without its value
        {102, 8, 8},               // ... with two
        {113, 1},                  // past the last command
        {255},                     // no command at all (its 0xFF doubled on the wire)
    };
    for (const Bytes& payload : cases) {
        ComPortClient client;
        client.receive(subnegotiation(payload));
        EXPECT_EQ(client.take_notes().size(), 1u) << ::testing::PrintToString(payload);
        for (std::uint8_t c = 0; c <= cp::kLastCommand; ++c)
            EXPECT_FALSE(client.answer(c).has_value()) << int(c);
        EXPECT_FALSE(client.modem_state().has_value());
    }
}

TEST(ComPortClient, DataPassesIacUndoneAcrossPieces) {
    ComPortClient client;
    client.receive(Bytes{'a', kTelnetIac});
    client.receive(Bytes{kTelnetIac, 'b', kTelnetIac});
    client.receive(Bytes{kSb, kTelnetComPortOption, 102, 7, kTelnetIac});
    client.receive(Bytes{kSe, 'c'});
    EXPECT_EQ(client.data(), Bytes({'a', 0xFF, 'b', 'c'}));
    EXPECT_EQ(client.answer(cp::kSetDataSize), Bytes{7});
    client.send_data(Bytes{0xFF, 0x00});
    EXPECT_EQ(client.outgoing(), Bytes({0xFF, 0xFF, 0x00}));
}

TEST(ComPortClient, AFloodOfGarbageFillsTheTraceOnlySoFar) {
    ComPortClient client;
    Bytes flood;
    for (int i = 0; i < 1000; ++i) {
        const Bytes one = subnegotiation({1});
        flood.insert(flood.end(), one.begin(), one.end());
    }
    client.receive(flood);
    const auto notes = client.take_notes();
    ASSERT_EQ(notes.size(), 32u);
    EXPECT_NE(notes.back().find("further ones not noted"), std::string::npos);
}

}  // namespace
}  // namespace e7700
