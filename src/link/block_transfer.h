// Moving the image's data blocks to and from the PBX in chunks of records: one block, a
// programming screen's list of blocks, and the whole system data with the progress bar.
// Failures are shown here (error 12 or 16); a dead link leaves through LinkLost.
#pragma once

#include <cstddef>
#include <span>

#include "link/link.h"
#include "sysdata/image.h"
#include "sysdata/screen_block_lists.h"

namespace e7700 {

// Results of one block's transfer besides its length in words (>= 0).
inline constexpr int kBlockCommunicationError = -1;
inline constexpr int kBlockRefused = -3;

// Reads the block of table row `index` into the image; clears system_data_present. A unit the
// PBX reports as not installed (reason 3) lowers system_configuration to the other unit.
int read_block(Link& link, SystemDataImage& image, std::size_t index, bool count_progress);
// Writes the part of the block that system_configuration selects.
int write_block(Link& link, SystemDataImage& image, std::size_t index, bool count_progress);

// A zero-terminated list of block ids (unknown ids are skipped), with the save/load messages on
// row 24; 1 when every block went through, else 0.
int read_screen_blocks(Link& link, SystemDataImage& image, std::span<const BlockId> ids);
int write_screen_blocks(Link& link, SystemDataImage& image, std::span<const BlockId> ids);
// The SAVE step of a programming screen: writes the list when `interactive`, then "Save
// completed" for a second; 0 when the write failed.
int save_screen_blocks(Link& link, SystemDataImage& image, std::span<const BlockId> ids,
                       bool interactive);

// Which units answer a probe: 2 both, 0 master only, 1 slave only, -1 neither.
int probe_units(Link& link);
// The whole system data with the progress bar; 1 done, 0 stopped (a failure, F8 between
// blocks of a read, or no unit answering the probe, shown as a communication error).
int read_all_blocks(Link& link, SystemDataImage& image);
int write_all_blocks(Link& link, SystemDataImage& image);

}  // namespace e7700
