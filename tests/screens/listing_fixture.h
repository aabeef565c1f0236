// SPDX-License-Identifier: MIT
// Listing pages of a few screens from a fixture database file, for comparison with a golden
// text written from the layouts: the listing is written by write_ascii_listing with only the
// print steps given, and read back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "files/database_file.h"
#include "files/listing.h"
#include "forms/screen_numbers.h"
#include "support/temp_dir.h"
#include "support/text_file.h"

namespace e7700::testing {

inline std::string fixture_text(const char* name) {
    return read_file(std::filesystem::path(E7700_FIXTURES) / name);
}

// The file's image, loaded as Disk File Management loads it.
inline SystemDataImage fixture_image(const char* name) {
    SystemDataImage image;
    EXPECT_TRUE(succeeded(load_database_file(image, std::filesystem::path(E7700_FIXTURES) / name)));
    return image;
}

// What the listing holds, as written (lines ending in CR LF).
inline std::string listing_of(SystemDataImage& image, ListingRegistry steps, int page_length = 25) {
    TempDir dir;
    const ListingTarget target{dir.path() / "SITE.DBA", page_length};
    EXPECT_TRUE(write_ascii_listing(target, image, steps));
    return read_file(target.path);
}

inline std::size_t count_of(const std::string& text, char c) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

}  // namespace e7700::testing
