// SPDX-License-Identifier: MIT
#include "link/block_transfer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <utility>

#include "console/clock_services.h"
#include "console/keyboard.h"
#include "console/messages.h"
#include "link/data_ops.h"

namespace e7700 {
namespace {

constexpr int kReasonUnitNotInstalled = packet::kReasonUnitNotInstalled;
constexpr int kSaveCompletedSeconds = 1;
// A screen's transfer shows how far it is only once it has taken longer than this.
constexpr Nanos kQuietTransfer = std::chrono::seconds(1);

// Every chunk goes in one write request (and one read reply).
constexpr bool chunks_fit_one_packet() {
    for (const DataBlock& b : kDataBlocks)
        if (std::min<std::size_t>(b.chunk, b.record_count()) * b.words_per_record >
            packet::kMaxWriteWords)
            return false;
    return true;
}
// write_block copies each chunk into an array of kMaxWriteWords with no check of its own, so a
// table row whose chunk is too large must stop the build here.
static_assert(chunks_fit_one_packet());

SystemConfiguration configuration(const SystemDataImage& image) {
    return static_cast<SystemConfiguration>(image.system_configuration());
}

void set_configuration(SystemDataImage& image, SystemConfiguration c) {
    image.set_system_configuration(static_cast<std::uint16_t>(c));
}

bool counts_progress(BlockRun run) {
    return run != BlockRun::single;
}

// The done count lives in the image, so it runs on from block to block until the next whole-system
// transfer clears it.
void count_progress_words(Link& link, SystemDataImage& image, std::size_t words) {
    image.set_progress_done(image.progress_done() + static_cast<std::uint32_t>(words));
    update_progress_bar(link.console, static_cast<std::int32_t>(image.progress_total()),
                        static_cast<std::int32_t>(image.progress_done()));
}

// The words a block list moves under a configuration.
std::uint32_t list_words(std::span<const BlockId> ids, std::uint16_t configuration) {
    std::uint32_t words = 0;
    for (BlockId id : ids) {
        const int index = find_block(id);
        if (index >= 0)
            words += transfer_words(kDataBlocks[static_cast<std::size_t>(index)], configuration);
    }
    return words;
}

// How far a programming screen's list has come, after its message on row 24 (" 43 %"), once
// the transfer has taken longer than a second: a quick one shows its message alone. The link
// tells it of its reply waits while it lasts, so that a line gone quiet shows its share too.
class ListProgress {
  public:
    ListProgress(Link& link, const OperationMessage& message, std::uint32_t total)
        : link_(link),
          column_(message.column + static_cast<int>(message.text.size())),
          row_(message.row),
          total_(total),
          started_(link.console.clock.now()),
          waiter_before_(std::exchange(link.while_waiting, [this] { moved(0); })) {}
    ~ListProgress() { link_.while_waiting = std::move(waiter_before_); }
    ListProgress(const ListProgress&) = delete;
    ListProgress& operator=(const ListProgress&) = delete;

    Nanos started() const { return started_; }

    void moved(std::size_t words) {
        done_ += words;
        if (total_ == 0 || link_.console.clock.now() - started_ < kQuietTransfer) return;
        const auto percent = static_cast<int>(std::min<std::uint64_t>(100, done_ * 100 / total_));
        if (percent == shown_) return;
        shown_ = percent;
        char text[kWidth + 1];
        std::snprintf(text, sizeof text, " %d %%", percent);
        Screen& screen = link_.console.screen;
        screen.fill_span(attr::normal, column_, row_, column_ + kWidth - 1);
        screen.put_text(text, attr::normal, column_, row_);
    }

  private:
    static constexpr int kWidth = 6;  // " 100 %"
    Link& link_;
    int column_, row_;
    std::uint32_t total_;
    std::uint64_t done_ = 0;
    int shown_ = -1;
    Nanos started_;
    std::function<void()> waiter_before_;
};

// Counts the words a block moved into a whole transfer's bar or a screen list's share.
void count_words(Link& link, SystemDataImage& image, BlockRun run, ListProgress* list,
                 std::size_t words) {
    if (counts_progress(run)) count_progress_words(link, image, words);
    if (list != nullptr) list->moved(words);
}

// The records of one chunk starting at `record`, never past the block's end.
std::size_t chunk_records(const DataBlock& b, std::size_t record) {
    // With a chunk of 10 and 25 records, the calls at records 0, 10 and 20 give 10, 10 and 5. The
    // caller must keep record below the count, or the unsigned subtraction wraps.
    return std::min<std::size_t>(b.chunk, b.record_count() - record);
}

// What a transact that neither was accepted nor refused means for the block.
BlockResult failed(Link& link, TransactResult r) {
    if (r == TransactResult::aborted) return BlockResult::aborted;
    show_error(link.console, ErrorCode::communication_error);
    return BlockResult::communication_error;
}

BlockResult parameter_error(Link& link) {
    show_error(link.console, ErrorCode::parameter_error);
    return BlockResult::refused;
}

void copy_reply_into(const Link& link, WordSpan target) {
    const ReplyWords data = reply_words(link);  // as many words as asked: the reply fits
    for (std::size_t i = 0; i < target.size() && i < data.size(); ++i) target.set(i, data[i]);
}

// A block read; `list`, when given, is the screen's list the block belongs to: its share grows,
// and F8 stops the read between two chunks as between two attempts.
BlockResult read_block_counted(Link& link, SystemDataImage& image, std::size_t index, BlockRun run,
                               ListProgress* list) {
    const DataBlock& b = kDataBlocks[index];
    const bool stoppable = run == BlockRun::whole_read || list != nullptr;
    const OnF8 on_f8 = stoppable ? OnF8::abort : OnF8::ignore;
    image.set_system_data_present(0);
    std::size_t record = 0;
    while (record < b.record_count()) {
        if (list != nullptr && f8_typed_since(link.console, list->started()))
            return BlockResult::aborted;
        const std::size_t records = chunk_records(b, record);
        const std::size_t words = records * b.words_per_record;
        const TransactResult r = read_records(link, b.id, static_cast<std::uint16_t>(record), 0,
                                              static_cast<std::uint8_t>(words), on_f8);
        if (r == TransactResult::accepted) {
            copy_reply_into(link, image.words(b.record_offset(record), words));
            count_words(link, image, run, list, words);
            record += records;
            continue;
        }
        if (r != TransactResult::refused) return failed(link, r);
        if (refusal_reason(link) != kReasonUnitNotInstalled) return parameter_error(link);
        if (!b.divided_by_unit()) return BlockResult::refused;
        if (record >= b.first_unit) {  // the slave half is missing
            set_configuration(image, SystemConfiguration::master_only);
            return BlockResult::transferred;
        }
        // The master half is missing: go on with the slave half.
        set_configuration(image, SystemConfiguration::slave_only);
        record = b.first_unit;
    }
    return BlockResult::transferred;
}

BlockResult write_block_counted(Link& link, SystemDataImage& image, std::size_t index, BlockRun run,
                                ListProgress* list) {
    const DataBlock& b = kDataBlocks[index];
    std::size_t record = 0;
    std::size_t end = b.record_count();
    const SystemConfiguration config = configuration(image);
    if (b.divided_by_unit() && config == SystemConfiguration::master_only)
        end = b.record_count() / 2;
    if (b.divided_by_unit() && config == SystemConfiguration::slave_only) record = b.first_unit;
    std::array<std::uint16_t, packet::kMaxWriteWords> data{};
    while (record < end) {
        const std::size_t records = std::min(chunk_records(b, record), end - record);
        const std::size_t words = records * b.words_per_record;
        const ConstWordSpan source = std::as_const(image).words(b.record_offset(record), words);
        for (std::size_t i = 0; i < words; ++i) data[i] = source[i];
        const TransactResult r = write_records(link, b.id, static_cast<std::uint16_t>(record), 0,
                                               std::span(data).first(words));
        if (r == TransactResult::refused) {
            if (refusal_reason(link) != kReasonUnitNotInstalled) return parameter_error(link);
            // Only a unit's half can belong to an absent unit: a block of the whole system
            // refused so was not written, as its read would not have been read.
            if (!b.divided_by_unit()) return BlockResult::refused;
        } else if (r != TransactResult::accepted) {
            return failed(link, r);
        }
        count_words(link, image, run, list, words);
        record += records;
    }
    return BlockResult::transferred;
}

}  // namespace

BlockResult read_block(Link& link, SystemDataImage& image, std::size_t index, BlockRun run) {
    return read_block_counted(link, image, index, run, nullptr);
}

BlockResult write_block(Link& link, SystemDataImage& image, std::size_t index, BlockRun run) {
    return write_block_counted(link, image, index, run, nullptr);
}

TransferResult read_screen_blocks(Link& link, SystemDataImage& image,
                                  std::span<const BlockId> ids) {
    show_op_message(link.console, op_message::saving);
    set_configuration(image, SystemConfiguration::both);
    ListProgress progress(link, op_message::saving, list_words(ids, image.system_configuration()));
    for (BlockId id : ids) {
        const int index = find_block(id);
        if (index < 0) continue;
        if (read_block_counted(link, image, static_cast<std::size_t>(index), BlockRun::single,
                               &progress) != BlockResult::transferred) {
            show_op_message(link.console, op_message::saving_aborted);
            return TransferResult::stopped;
        }
    }
    show_op_message(link.console, op_message::saving_done);
    return TransferResult::done;
}

TransferResult write_screen_blocks(Link& link, SystemDataImage& image,
                                   std::span<const BlockId> ids) {
    show_op_message(link.console, op_message::loading);
    ListProgress progress(link, op_message::loading, list_words(ids, image.system_configuration()));
    for (BlockId id : ids) {
        const int index = find_block(id);
        if (index < 0) continue;
        if (write_block_counted(link, image, static_cast<std::size_t>(index), BlockRun::single,
                                &progress) != BlockResult::transferred) {
            show_op_message(link.console, op_message::loading_aborted);
            return TransferResult::stopped;
        }
    }
    show_op_message(link.console, op_message::loading_done);
    return TransferResult::done;
}

TransferResult save_screen_blocks(Link& link, SystemDataImage& image, std::span<const BlockId> ids,
                                  bool interactive) {
    if (interactive && write_screen_blocks(link, image, ids) != TransferResult::done)
        return TransferResult::stopped;
    show_op_message_wait(link.console, op_message::save_completed, kSaveCompletedSeconds);
    return TransferResult::done;
}

std::optional<SystemConfiguration> probe_units(Link& link) {
    // Both probes run whatever the first one gives, and a result other than accepted counts as an
    // absent unit.
    const bool master = probe_unit(link, 0) == TransactResult::accepted;
    const bool slave = probe_unit(link, 1) == TransactResult::accepted;
    if (master && slave) return SystemConfiguration::both;
    if (master) return SystemConfiguration::master_only;
    if (slave) return SystemConfiguration::slave_only;
    return std::nullopt;
}

TransferResult read_all_blocks(Link& link, SystemDataImage& image) {
    draw_progress_scale(link.console);
    const auto units = probe_units(link);
    if (!units) {
        // No unit answers: nothing can be read, and the image keeps a configuration it can use.
        show_error(link.console, ErrorCode::communication_error);
        return TransferResult::stopped;
    }
    // The configuration must be stored before the total is taken, because transfer_word_total
    // works from it. The total is not taken again if read_block narrows the configuration later.
    set_configuration(image, *units);
    image.set_progress_total(transfer_word_total(image.system_configuration()));
    image.set_progress_done(0);
    for (std::size_t i = 0; i < kDataBlocks.size(); ++i) {
        if (read_block(link, image, i, BlockRun::whole_read) != BlockResult::transferred)
            return TransferResult::stopped;
        if (poll_key(link.console) == KEY_F8) return TransferResult::stopped;
    }
    return TransferResult::done;
}

TransferResult write_all_blocks(Link& link, SystemDataImage& image) {
    draw_progress_scale(link.console);
    // No probe is made here: the total and the halves that write_block sends both follow the
    // configuration already in the image, so it must be set before the call.
    image.set_progress_total(transfer_word_total(image.system_configuration()));
    image.set_progress_done(0);
    for (std::size_t i = 0; i < kDataBlocks.size(); ++i)
        if (write_block(link, image, i, BlockRun::whole_write) != BlockResult::transferred)
            return TransferResult::stopped;
    return TransferResult::done;
}

}  // namespace e7700
