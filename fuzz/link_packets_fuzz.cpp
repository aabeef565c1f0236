// SPDX-License-Identifier: MIT
// libFuzzer target: the PBX's answers to the tool's requests. The tool runs a sequence of data
// operations (records, blocks, a whole read, probes, clock, memory) chosen by the input on a
// direct line whose far end answers with the input's bytes, late, in pieces, several at once or
// not at all. An accepted reply always fits its request, whole and with its checksum, and a
// block read or write never changes another block of the image.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz/support/tool_on_line.h"
#include "link/block_transfer.h"
#include "link/data_ops.h"
#include "link/link_lost.h"
#include "sysdata/block_table.h"
#include "sysdata/image.h"

namespace e7700::fuzz {
namespace {

void require(bool holds) {
    if (!holds) __builtin_trap();
}

// An accepted reply holds `data_bytes` bytes of data and a right checksum.
void accepted_holds(const Link& link, TransactResult result, std::size_t data_bytes) {
    if (result != TransactResult::accepted) return;
    require(packet::checksum_ok(link.reply()));
    require(reply_bytes(link).size() == data_bytes);
}

// Every block but `index` is as it was.
void only_block_changed(const SystemDataImage& before, const SystemDataImage& after,
                        std::size_t index) {
    for (std::size_t i = 0; i < kDataBlocks.size(); ++i) {
        if (i == index) continue;
        const auto a = before.block_bytes(kDataBlocks[i]);
        const auto b = after.block_bytes(kDataBlocks[i]);
        require(std::equal(a.begin(), a.end(), b.begin(), b.end()));
    }
}

std::vector<std::uint16_t> some_words(FuzzInput& in, std::size_t most) {
    std::vector<std::uint16_t> words(in.byte() % (most + 2));  // one too many at times
    for (auto& w : words) w = in.word();
    return words;
}

void run_operation(FuzzInput& in, Link& link, SystemDataImage& image) {
    switch (in.pick(9)) {
        case 0: {
            const std::uint8_t table = in.byte();
            const std::uint16_t record = in.word();
            const std::uint8_t offset = in.byte();
            const std::uint8_t count = in.byte() % (packet::kMaxReadWords + 1);
            accepted_holds(link, read_records(link, table, record, offset, count), 2u * count);
            break;
        }
        case 1: {
            const std::uint8_t table = in.byte();
            const std::uint16_t record = in.word();
            const std::uint8_t offset = in.byte();
            const auto words = some_words(in, packet::kMaxWriteWords);
            accepted_holds(link, write_records(link, table, record, offset, words), 0);
            break;
        }
        case 2: {
            const std::uint8_t unit = in.byte() % 3;
            accepted_holds(link, probe_unit(link, unit), packet::kVersionTextLength);
            break;
        }
        case 3:
            accepted_holds(link, read_clock(link), packet::kClockBytes);
            break;
        case 4: {
            const std::uint32_t high = in.word();
            const std::uint32_t address = high << 8 | in.byte();
            const std::uint8_t count = in.byte() % (packet::kMaxReadWords + 1);
            const int unit = in.byte() % 2;
            accepted_holds(link, read_memory(link, address, count, unit), 2u * count);
            break;
        }
        case 5:
            accepted_holds(link, query_master_unit(link), 1);
            break;
        case 6: {
            const std::size_t index = in.pick(kDataBlocks.size());
            const auto before = std::make_unique<SystemDataImage>(image);
            read_block(link, image, index);
            only_block_changed(*before, image, index);
            break;
        }
        case 7: {
            const std::size_t index = in.pick(kDataBlocks.size());
            const auto before = std::make_unique<SystemDataImage>(image);
            write_block(link, image, index);
            only_block_changed(*before, image, index);
            break;
        }
        case 8:
            read_all_blocks(link, image);
            break;
    }
}

}  // namespace
}  // namespace e7700::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace e7700;
    using namespace e7700::fuzz;
    FuzzInput in(data, size);
    // The first byte: after how many looks at the keyboard F8 is pressed (0: never).
    const std::uint8_t f8_after = in.byte();
    int looks = 0;
    ToolOnLine tool(in, [&]() -> std::optional<KeyCode> {
        if (f8_after != 0 && ++looks == f8_after) return KEY_F8;
        return std::nullopt;
    });
    tool.go_on_line(LinkState::rs232c, NlMode::cr_lf, in.byte() & 1 ? 9600 : 1200);
    auto image = std::make_unique<SystemDataImage>();
    try {
        for (int operations = 0; operations < 16 && !in.empty(); ++operations)
            run_operation(in, tool.link, *image);
    } catch (const LinkLost&) {
        require(tool.link.state() == LinkState::off_line);
    }
    return 0;
}
