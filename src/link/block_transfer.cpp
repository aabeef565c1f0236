#include "link/block_transfer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "console/clock_services.h"
#include "console/keyboard.h"
#include "console/messages.h"
#include "link/data_ops.h"

namespace e7700 {
namespace {

constexpr int kReasonUnitNotInstalled = packet::kReasonUnitNotInstalled;
constexpr int kProbeBoth = 2;
constexpr int kProbeNone = -1;
constexpr int kSaveCompletedSeconds = 1;

std::uint16_t configuration(const SystemDataImage& image) {
    return image.system_configuration();
}

void count_progress_words(Link& link, SystemDataImage& image, std::size_t words) {
    image.set_progress_done(image.progress_done() + static_cast<std::uint32_t>(words));
    update_progress_bar(link.console, static_cast<std::int32_t>(image.progress_total()),
                        static_cast<std::int32_t>(image.progress_done()));
}

// The records of one chunk starting at `record`, never past the block's end.
std::size_t chunk_records(const DataBlock& b, std::size_t record) {
    return std::min<std::size_t>(b.chunk, b.record_count() - record);
}

}  // namespace

int read_block(Link& link, SystemDataImage& image, std::size_t index, bool count_progress) {
    const DataBlock& b = kDataBlocks[index];
    const int length = static_cast<int>(b.word_length());
    image.set_system_data_present(0);
    std::size_t record = 0;
    while (record < b.record_count()) {
        const std::size_t records = chunk_records(b, record);
        const std::size_t words = records * b.words_per_record;
        const TransactResult r = read_records(link, b.id, static_cast<std::uint16_t>(record), 0,
                                              static_cast<std::uint8_t>(words));
        if (r == TransactResult::accepted) {
            const auto data = reply_words(link);
            WordSpan target = image.words(b.record_offset(record), words);
            for (std::size_t i = 0; i < words && i < data.size(); ++i) target.set(i, data[i]);
            if (count_progress) count_progress_words(link, image, words);
        } else if (r == TransactResult::no_reply) {
            show_error(link.console, ErrorCode::communication_error);
            return kBlockCommunicationError;
        } else if (r == TransactResult::refused) {
            if (refusal_reason(link) != kReasonUnitNotInstalled) {
                show_error(link.console, ErrorCode::parameter_error);
                return kBlockRefused;
            }
            if (!b.divided_by_unit()) return kBlockRefused;
            if (record >= b.first_unit) {  // the slave half is missing
                image.set_system_configuration(
                    static_cast<std::uint16_t>(SystemConfiguration::master_only));
                return length;
            }
            // The master half is missing: go on with the slave half.
            image.set_system_configuration(
                static_cast<std::uint16_t>(SystemConfiguration::slave_only));
            record = b.first_unit;
            continue;
        }
        // No usable answer: the chunk keeps its old words.
        record += records;
    }
    return length;
}

int write_block(Link& link, SystemDataImage& image, std::size_t index, bool count_progress) {
    const DataBlock& b = kDataBlocks[index];
    std::size_t record = 0;
    std::size_t end = b.record_count();
    const auto config = static_cast<SystemConfiguration>(configuration(image));
    if (b.divided_by_unit() && config == SystemConfiguration::master_only)
        end = b.record_count() / 2;
    if (b.divided_by_unit() && config == SystemConfiguration::slave_only) record = b.first_unit;
    while (record < end) {
        const std::size_t records = std::min(chunk_records(b, record), end - record);
        const std::size_t words = records * b.words_per_record;
        const ConstWordSpan source = std::as_const(image).words(b.record_offset(record), words);
        std::vector<std::uint16_t> data(words);
        for (std::size_t i = 0; i < words; ++i) data[i] = source[i];
        const TransactResult r =
            write_records(link, b.id, static_cast<std::uint16_t>(record), 0, data);
        if (r == TransactResult::no_reply) {
            show_error(link.console, ErrorCode::communication_error);
            return kBlockCommunicationError;
        }
        if (r == TransactResult::refused && refusal_reason(link) != kReasonUnitNotInstalled) {
            show_error(link.console, ErrorCode::parameter_error);
            return kBlockRefused;
        }
        if (count_progress) count_progress_words(link, image, words);
        record += records;
    }
    return static_cast<int>(b.word_length());
}

int read_screen_blocks(Link& link, SystemDataImage& image, std::span<const BlockId> ids) {
    show_op_message(link.console, op_message::saving);
    image.set_system_configuration(static_cast<std::uint16_t>(SystemConfiguration::both));
    for (BlockId id : ids) {
        if (id == 0) break;
        const int index = find_block(id);
        if (index < 0) continue;
        if (read_block(link, image, static_cast<std::size_t>(index), false) < 0) {
            show_op_message(link.console, op_message::saving_aborted);
            return 0;
        }
    }
    show_op_message(link.console, op_message::saving_done);
    return 1;
}

int write_screen_blocks(Link& link, SystemDataImage& image, std::span<const BlockId> ids) {
    show_op_message(link.console, op_message::loading);
    for (BlockId id : ids) {
        if (id == 0) break;
        const int index = find_block(id);
        if (index < 0) continue;
        if (write_block(link, image, static_cast<std::size_t>(index), false) < 0) {
            show_op_message(link.console, op_message::loading_aborted);
            return 0;
        }
    }
    show_op_message(link.console, op_message::loading_done);
    return 1;
}

int save_screen_blocks(Link& link, SystemDataImage& image, std::span<const BlockId> ids,
                       bool interactive) {
    if (interactive && write_screen_blocks(link, image, ids) == 0) return 0;
    show_op_message_wait(link.console, op_message::save_completed, kSaveCompletedSeconds);
    return 1;
}

int probe_units(Link& link) {
    const bool master = probe_unit(link, 0) == TransactResult::accepted;
    const bool slave = probe_unit(link, 1) == TransactResult::accepted;
    if (master && slave) return kProbeBoth;
    if (master) return static_cast<int>(SystemConfiguration::master_only);
    if (slave) return static_cast<int>(SystemConfiguration::slave_only);
    return kProbeNone;
}

int read_all_blocks(Link& link, SystemDataImage& image) {
    draw_progress_scale(link.console);
    const int units = probe_units(link);
    if (units == kProbeNone) {
        // No unit answers: nothing can be read, and the image keeps a configuration it can use.
        show_error(link.console, ErrorCode::communication_error);
        return 0;
    }
    image.set_system_configuration(static_cast<std::uint16_t>(units));
    image.set_progress_total(transfer_word_total(configuration(image)));
    image.set_progress_done(0);
    for (std::size_t i = 0; i < kDataBlocks.size(); ++i) {
        if (read_block(link, image, i, true) < 0) return 0;
        if (poll_key(link.console) == KEY_F8) return 0;
    }
    return 1;
}

int write_all_blocks(Link& link, SystemDataImage& image) {
    draw_progress_scale(link.console);
    image.set_progress_total(transfer_word_total(configuration(image)));
    image.set_progress_done(0);
    for (std::size_t i = 0; i < kDataBlocks.size(); ++i)
        if (write_block(link, image, i, true) < 0) return 0;
    return 1;
}

}  // namespace e7700
