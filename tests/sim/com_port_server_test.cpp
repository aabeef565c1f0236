// SPDX-License-Identifier: MIT
// The simulator's RFC 2217 end, driven by the tool's COM-PORT-OPTION client in virtual time.
#include "sim/com_port_server.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/com_port_client.h"
#include "platform/com_port_option.h"
#include "sim/sim_harness.h"

namespace e7700::sim::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace cp = com_port;

// The client and the server on one simulated line; bytes cross at once.
struct Rfc2217Line {
    explicit Rfc2217Line(unsigned held_baud = 0, SessionSettings settings = default_settings())
        : line(sim, settings),
          server(sim.trace,
                 held_baud ? ComPortServer::Speed::held : ComPortServer::Speed::set_by_client,
                 held_baud ? held_baud : 9600) {
        client.start();
        exchange();
    }
    // Carries what each side has for the other until both are quiet.
    void exchange() {
        for (int round = 0; round < 8; ++round) {
            const Bytes to_server = std::exchange(client.outgoing(), {});
            if (!to_server.empty()) server.receive(to_server, *line.line, sim.clock.now());
            const Bytes to_client = server.output(*line.line, sim.clock.now());
            if (to_server.empty() && to_client.empty()) return;
            client.receive(to_client);
        }
    }
    void run_for(Nanos time) {
        const Nanos end = sim.clock.now() + time;
        while (sim.clock.now() < end) {
            sim.clock.advance(std::min<Nanos>(end - sim.clock.now(), 1ms));
            exchange();
        }
    }
    std::optional<Bytes> ask(std::uint8_t command, Bytes value) {
        client.request(command, value);
        exchange();
        return client.answer(command);
    }

    SimPbx sim;
    SimLine line;
    ComPortServer server;
    ComPortClient client;
};

TEST(ComPortServer, AnswersWhatItPutInPlaceAndRefusesWhatAPortCannotTake) {
    struct Case {
        std::uint8_t command;
        Bytes asked;
        unsigned held_baud;
        Bytes answered;
    };
    const auto baud = [](std::uint32_t b) {
        const auto v = cp::baud_value(b);
        return Bytes(v.begin(), v.end());
    };
    const Case cases[] = {
        {cp::kSetBaudRate, baud(4800), 0, baud(4800)},
        {cp::kSetBaudRate, baud(1234), 0, baud(9600)},     // no such speed
        {cp::kSetBaudRate, baud(4800), 9600, baud(9600)},  // --baud holds the port
        {cp::kSetBaudRate, baud(0), 2400, baud(2400)},     // asks what is set
        {cp::kSetDataSize, {7}, 0, {7}},
        {cp::kSetDataSize, {5}, 0, {8}},
        {cp::kSetParity, {4}, 0, {4}},
        {cp::kSetParity, {9}, 0, {1}},
        {cp::kSetStopSize, {2}, 0, {2}},
        {cp::kSetStopSize, {3}, 0, {1}},  // 1.5 stop bits
    };
    for (const Case& c : cases) {
        Rfc2217Line l(c.held_baud);
        ASSERT_EQ(l.client.agreement(), ComPortClient::Agreement::agreed);
        EXPECT_EQ(l.ask(c.command, c.asked), c.answered)
            << cp::command_name(c.command) << " " << cp::setting_text(c.command, c.asked);
        const bool refused = c.asked != c.answered && c.asked != baud(0);
        const bool traced = std::ranges::any_of(l.sim.trace.events, [&](const TraceEvent& e) {
            return e.kind == "rfc2217" &&
                   e.text.find(refused ? "refused" : "set") != std::string::npos &&
                   e.text.starts_with(cp::command_name(c.command));
        });
        EXPECT_TRUE(traced || c.asked == baud(0)) << cp::command_name(c.command);
    }
}

// The PBX's greeting at 1200 baud takes 8.3 ms a byte once the client has set that speed.
TEST(ComPortServer, PacesByTheSpeedTheClientSet) {
    Rfc2217Line l;
    l.ask(cp::kSetBaudRate, Bytes{0x00, 0x00, 0x04, 0xB0});
    l.client.send_data(Bytes{'\r'});
    l.exchange();
    l.run_for(std::chrono::milliseconds(100));
    EXPECT_GE(l.client.data().size(), 10u);
    EXPECT_LE(l.client.data().size(), 13u);
    l.run_for(std::chrono::milliseconds(900));
    const std::size_t greeting = l.client.data().size();
    EXPECT_GT(greeting, 40u);
    l.run_for(std::chrono::seconds(1));
    EXPECT_EQ(l.client.data().size(), greeting) << "all of it within the second";
}

TEST(ComPortServer, ReportsTheModemsCarrier) {
    Rfc2217Line direct;
    EXPECT_EQ(direct.client.modem_state(),
              cp::kCarrierDetect | cp::kDataSetReady | cp::kClearToSend);

    SessionSettings with_modem = default_settings();
    with_modem.modem.enabled = true;
    Rfc2217Line modem(0, with_modem);
    EXPECT_EQ(modem.client.modem_state(), cp::kDataSetReady | cp::kClearToSend);
    const std::string dial = "ATDT123\r";
    modem.client.send_data(
        std::span(reinterpret_cast<const std::uint8_t*>(dial.data()), dial.size()));
    modem.run_for(std::chrono::seconds(4));
    EXPECT_EQ(modem.client.modem_state().value_or(0) & cp::kCarrierDetect, cp::kCarrierDetect);
}

// The tool purges the server after CONNECT when it drops what followed: the PBX's greeting,
// due a second later, has not reached a terminal server yet and must survive it.
TEST(ComPortServer, APurgeForgetsWhatWasSentButNotWhatIsDueLater) {
    Transmitter wire(1200);
    const std::string sent = "CONNECT 1200\r\n", later = "Welcome";
    wire.queue(std::span(reinterpret_cast<const std::uint8_t*>(sent.data()), sent.size()),
               Nanos(0));
    wire.queue(std::span(reinterpret_cast<const std::uint8_t*>(later.data()), later.size()),
               Nanos(std::chrono::seconds(1)));
    wire.purge(std::chrono::milliseconds(20));
    const auto out = wire.take(std::chrono::seconds(2));
    EXPECT_EQ(std::string(out.begin(), out.end()), later);
}

}  // namespace
}  // namespace e7700::sim::testing
