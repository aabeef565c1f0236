// SPDX-License-Identifier: MIT
// libFuzzer target: what a terminal server sends to the tool's rfc2217: line, in any pieces,
// while the tool asks for its settings and sends data. Whatever the server says, the data the
// tool sends reach the far end exactly: its outgoing bytes, read by a telnet peer, give back
// the data in order (IAC doubled and undone), between whatever negotiations and requests.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/support/fuzz_input.h"
#include "platform/com_port_client.h"
#include "platform/com_port_option.h"
#include "platform/telnet_stream.h"

namespace {

void require(bool holds) {
    if (!holds) __builtin_trap();
}

constexpr e7700::TelnetOption kServerOptions[] = {
    {e7700::kTelnetBinary, true, true},
    {e7700::kTelnetComPortOption, false, true},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace e7700;
    fuzz::FuzzInput in(data, size);
    ComPortClient client;
    client.start();
    TelnetStream server(kServerOptions);  // reads what the client sends
    std::vector<std::uint8_t> sent;
    const auto pass_on = [&] {
        auto& out = client.outgoing();
        server.receive(out);
        out.clear();
        server.outgoing().clear();  // the server's answers are the input's business
    };
    pass_on();
    while (!in.empty()) {
        switch (in.pick(4)) {
            case 0:
                client.receive(in.counted());
                break;
            case 1: {
                const auto bytes = in.counted();
                client.send_data(bytes);
                sent.insert(sent.end(), bytes.begin(), bytes.end());
                break;
            }
            case 2: {
                const std::uint8_t command = in.byte() % (com_port::kLastCommand + 1);
                client.request(command, in.bytes(in.byte() % 5));
                break;
            }
            default:
                client.data().clear();
                client.take_notes();
                break;
        }
        pass_on();
        client.answer(com_port::kSetBaudRate);
        client.modem_state();
    }
    require(server.data() == sent);
    return 0;
}
