// SPDX-License-Identifier: MIT
// libFuzzer target: what an RFC 2217 client sends to the simulator's --rfc2217 port, in any
// pieces at any times: telnet negotiations, COM-PORT-OPTION settings and controls, data for
// the PBX behind it. The server's settings stay ones a port can have, and everything it queues
// leaves within its bound.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/fuzz_input.h"
#include "sim/com_port_server.h"
#include "sim/connection.h"
#include "sim/factory_data.h"

using namespace e7700;
using namespace e7700::sim;

namespace {

void require(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::uint8_t flags = in.byte();
    SessionSettings settings;
    settings.password = "1234";
    settings.modem.enabled = flags & 1;
    static const SystemDataImage factory = factory_image();
    Pbx pbx(Units::Both, factory, {93, 10, 4, 1, 4, 22, 0, 1}, Nanos(0));
    NullTrace trace;
    Nanos now{0};
    Connection line(pbx, settings, trace, 1, now);
    const auto speed = static_cast<ComPortServer::Speed>((flags >> 1) % 3);
    ComPortServer server(trace, speed, 9600);
    std::size_t sent = 0;
    while (!in.empty() && !line.closed()) {
        now += std::chrono::milliseconds(10 * in.byte());
        server.receive(in.counted(), line, now);
        sent += server.output(line, now).size();
        require(server.data_bits() == 7 || server.data_bits() == 8);
        require(server.stop_bits() == 1 || server.stop_bits() == 2);
        require(server.baud() > 0);
    }
    now += std::chrono::seconds(600);
    sent += server.output(line, now).size();
    require(sent <= 2 * (Transmitter::kCapacity + 256 * size + 4096));
    line.hang_up(now);
    return 0;
}
