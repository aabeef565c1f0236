// SPDX-License-Identifier: MIT
// Random, short and huge files fed to the loader and the comment reader: only a whole file
// loads, and then only into the configuration word, the blocks and system_data_present; the
// comment stays within its 31 characters.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "files/database_file.h"
#include "support/temp_dir.h"

namespace e7700 {
namespace {

// Loads random files of many lengths into a random image and compares every byte with a copy taken
// before the load. A byte may differ only if the file counts as a backup and this function places
// its offset in the stored area. The same file then goes through the comment reader, whose buffer
// lies between two guard bytes. The fixed seed lets a failure be repeated.
bool in_stored_area(std::size_t offset) {
    if (offset >= 2 && offset < 4) return true;  // system_configuration
    if (offset >= image_offset::system_data_present &&
        offset < image_offset::system_data_present + 2) {
        return true;
    }
    for (const DataBlock& b : kDataBlocks) {
        if (offset >= b.offset && offset < std::size_t{b.offset} + b.bytes) return true;
    }
    return false;
}

TEST(DatabaseFileFuzz, AnyFileLoadsWithinTheImage) {
    std::mt19937 rng(51'502);
    std::uniform_int_distribution<unsigned> byte(0, 255);
    // The lengths crowd around the edges of the format: 30 bytes of comment, 32 with the
    // configuration word, and 51,502 for a whole file.
    const std::size_t lengths[] = {0,   1,      29,     30,     31,     32,     33,
                                   999, 51'470, 51'501, 51'502, 51'503, 400'000};
    testing::TempDir dir;
    for (int round = 0; round < 4; ++round) {
        for (std::size_t length : lengths) {
            SCOPED_TRACE(length);
            std::vector<unsigned char> bytes(length);
            for (auto& b : bytes) b = static_cast<unsigned char>(byte(rng));
            testing::write_all(dir / "F.DBD", bytes);

            auto image = std::make_unique<SystemDataImage>();
            // Random contents make a stray write visible unless it happens to store the value
            // already there.
            for (auto& b : image->all_bytes()) b = static_cast<std::uint8_t>(byte(rng));
            const auto before = std::make_unique<SystemDataImage>(*image);
            if (length >= 51'502) {  // a random configuration word, or one that fits
                bytes[30] = static_cast<unsigned char>(round);
                bytes[31] = 0;
                testing::write_all(dir / "F.DBD", bytes);
            }
            const LoadResult r = load_database_file(*image, dir / "F.DBD");
            // Rounds 0 to 2 store a configuration that loads and round 3 one that does not, so
            // files of full length are seen both accepted and refused.
            const bool backup = length >= 51'502 && round <= 2;
            EXPECT_EQ(r, backup ? LoadResult::loaded : LoadResult::not_a_backup);
            for (std::size_t o = 0; o < SystemDataImage::kSize; ++o) {
                if (!backup || !in_stored_area(o)) {
                    ASSERT_EQ(image->byte(o), before->byte(o)) << o;
                }
            }

            // One guard byte stands on each side of the 31 that the reader is given, so its last
            // byte, the terminator, is guarded[31].
            std::array<char, 33> guarded;
            guarded.fill('#');
            read_database_comment(dir / "F.DBD", std::span<char, 31>(guarded.data() + 1, 31));
            EXPECT_EQ(guarded.front(), '#');
            EXPECT_EQ(guarded.back(), '#');
            EXPECT_EQ(guarded[31], '\0');
            // A file shorter than 30 bytes is compared only as far as it goes. The cast is needed
            // because char may be signed, and a byte of 0x80 or more would then never compare
            // equal.
            EXPECT_TRUE(std::equal(
                guarded.begin() + 1,
                guarded.begin() + 1 +
                    static_cast<std::ptrdiff_t>(std::min<std::size_t>(length, 30)),
                bytes.begin(),
                [](char c, unsigned char b) { return static_cast<unsigned char>(c) == b; }));
        }
    }
}

}  // namespace
}  // namespace e7700
