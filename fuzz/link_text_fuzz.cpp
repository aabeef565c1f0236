// SPDX-License-Identifier: MIT
// libFuzzer target: the text side of the link as the PBX and the modem answer it. The input
// plays the far end of a login (banner, password prompt, mode replies), of a Hayes modem's
// result lines before it, of test-mode command replies and of the logout; over a modem call
// its bytes may say "NO CARRIER" anywhere. A connection that reports success holds an
// identification of at most nine characters, a reply line never outgrows the link's buffer,
// and a lost link is always off-line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/tool_on_line.h"
#include "link/commands.h"
#include "link/connection.h"
#include "link/link_lost.h"

namespace e7700::fuzz {
namespace {

void require(bool holds) {
    if (!holds) __builtin_trap();
}

// Commands of the test mode, and two that no PBX knows.
constexpr std::string_view kCommands[] = {"DAG", "A0 5", "M1", "SA", "PRG", "BYE", "", "\x7f"};

void after_login(FuzzInput& in, Link& link, NlMode nl, bool modem) {
    for (int i = 0; i < 6 && !in.empty(); ++i) {
        const std::string_view command = kCommands[in.pick(std::size(kCommands))];
        CommandReply reply;
        switch (in.pick(3)) {
            case 0:
                reply = command_exchange(link, command);
                break;
            case 1:
                reply = command_expect(link, command, "OK");
                break;
            default:
                reply = command_ok_er(link, command, "OK", "ER");
                break;
        }
        require(reply.text.size() < kLinkBufferSize);
    }
    if (modem)
        release_modem(link, 0, nl);
    else
        release_direct(link, 0, nl);
    require(link.state() == LinkState::off_line || !modem);
}

}  // namespace
}  // namespace e7700::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace e7700;
    using namespace e7700::fuzz;
    FuzzInput in(data, size);
    const std::uint8_t flags = in.byte();
    const bool modem = flags & 1;
    const NlMode nl = flags & 2 ? NlMode::cr : NlMode::cr_lf;
    const std::uint8_t f8_after = flags >> 2;  // looks at the keyboard before F8 (0: never)
    int looks = 0;
    ToolOnLine tool(in, [&]() -> std::optional<KeyCode> {
        if (f8_after != 0 && ++looks == f8_after) return KEY_F8;
        return std::nullopt;
    });
    const LineSettings settings{.baud = modem ? 1200u : 9600u};
    try {
        ConnectResult result;
        if (modem) {
            const std::string init = in.text(in.byte() % 8);
            const ModemCall call{.init_text = init, .dial_text = "5551234"};
            result = connect_modem(tool.link, 0, settings, call, nl, "1234");
        } else {
            result = connect_direct(tool.link, 0, settings, nl, "1234");
        }
        if (result == ConnectResult::connected) {
            require(tool.link.active.pbx_id.size() <= kPbxIdLength);
            // As the programs record a connection once it is made.
            tool.link.record_connection(modem ? LinkState::modem : LinkState::rs232c, 0, nl,
                                        settings.baud, modem);
            after_login(in, tool.link, nl, modem);
        }
    } catch (const LinkLost&) {
        require(tool.link.state() == LinkState::off_line);
    }
    return 0;
}
