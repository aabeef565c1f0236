// SPDX-License-Identifier: MIT
// A database file whose master unit's half of the one-touch dial-number pool is all in use: a
// new one-touch number on that unit is refused as the pool is full.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "files/database_file.h"
#include "sysdata/block_table.h"
#include "sysdata/dial_pool.h"

namespace e7700::testing {

// A copy of `from` with every record of the master unit's pool marked in use.
inline void write_full_pool(const std::filesystem::path& from, const std::filesystem::path& to) {
    SystemDataImage image;
    ASSERT_EQ(load_database_file(image, from), LoadResult::loaded);
    const auto pool =
        image.block_bytes(kDataBlocks[static_cast<std::size_t>(find_block(kDialPoolBlock))]);
    for (std::size_t r = 0; r < kPoolRecordsPerUnit; ++r) pool[r * kPoolRecordBytes] |= 0x80;
    ASSERT_EQ(save_database_file(image, to, "FULL POOL"), SaveResult::saved);
}

}  // namespace e7700::testing
