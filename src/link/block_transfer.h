// SPDX-License-Identifier: MIT
// Moving the image's data blocks to and from the PBX in chunks of records: one block, a
// programming screen's list of blocks, and the whole system data with the progress bar.
// Failures are shown here (error 12 or 16); a dead link leaves through LinkLost. A transfer
// that reports success holds exactly what the PBX answered: a chunk without a usable answer
// after its three attempts is a communication error, never skipped.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "link/link.h"
#include "sysdata/block_table.h"
#include "sysdata/image.h"

namespace e7700 {

enum class BlockResult {
    transferred,  // also when a unit the PBX reports as absent was passed over as it should be
    communication_error,  // error 12 shown
    refused,              // error 16 shown (none for a block without units refused with reason 3)
    aborted,              // F8 during a whole read or a screen's read; nothing shown
};

// How a block is moved: alone or for a screen (no progress bar; a screen's list has its own
// progress and abort key, below), or as part of a whole-system read (progress, F8 between
// attempts stops it) or write (progress only).
enum class BlockRun { single, whole_read, whole_write };

// Reads the block of table row `index` into the image; clears system_data_present. A unit the
// PBX reports as not installed (reason 3) lowers system_configuration to the other unit.
BlockResult read_block(Link& link, SystemDataImage& image, std::size_t index,
                       BlockRun run = BlockRun::single);
// Writes the part of the block that system_configuration selects; chunks of an absent unit
// (reason 3 in a block divided by unit) are passed over, while reason 3 for a block that is
// not divided by unit refuses the write (no message), as it refuses the read.
BlockResult write_block(Link& link, SystemDataImage& image, std::size_t index,
                        BlockRun run = BlockRun::single);

enum class TransferResult { done, stopped };

// A list of block ids (unknown ids are skipped), with the save/load messages on row 24 and, once
// the transfer has taken longer than a second, how far it is after them (" 43 %"); stopped at
// the first block that failed. F8 typed during a read stops it ("Abort system data saving").
TransferResult read_screen_blocks(Link& link, SystemDataImage& image, std::span<const BlockId> ids);
TransferResult write_screen_blocks(Link& link, SystemDataImage& image,
                                   std::span<const BlockId> ids);
// The SAVE step of a programming screen: writes the list when `interactive`, then "Save
// completed" for a second; stopped when the write failed.
TransferResult save_screen_blocks(Link& link, SystemDataImage& image, std::span<const BlockId> ids,
                                  bool interactive);

// Which units answer a probe; nothing when neither does.
std::optional<SystemConfiguration> probe_units(Link& link);
// The whole system data with the progress bar; stopped by a failure, by F8 during a read, or
// when no unit answers the probe (shown as a communication error).
TransferResult read_all_blocks(Link& link, SystemDataImage& image);
TransferResult write_all_blocks(Link& link, SystemDataImage& image);

}  // namespace e7700
