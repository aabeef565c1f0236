// SPDX-License-Identifier: MIT
// The committed sample site (tests/fixtures/SAMPLE.DBD, written by make_sample_dbd.py from the
// file layout) loads and reads back through the codecs.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "files/database_file.h"
#include "sysdata/codecs.h"

namespace e7700 {
namespace {

// Loads the sample site, decodes chosen values through the codecs, and saves it again to compare
// the bytes. Each test loads into an image of its own and stops at once if that fails, since the
// later checks would mean nothing. The expected numbers belong to this one fixture and must change
// with it.
const std::filesystem::path kSample = std::filesystem::path(E7700_FIXTURES) / "SAMPLE.DBD";

// Each port has a two-byte word, so port 1 is read at 0x90F0. The result has four characters,
// padded with blanks and without a terminator, hence the explicit length.
std::string ext_text(const SystemDataImage& image, std::size_t port) {
    std::array<char, 4> out;
    ext_number_to_text(image, image.word(0x90EE + 2 * port), out);
    return std::string(out.data(), out.size());
}

TEST(SampleSite, LoadsAndDecodes) {
    auto image = std::make_unique<SystemDataImage>();
    ASSERT_EQ(load_database_file(*image, kSample), LoadResult::loaded);
    EXPECT_EQ(image->system_configuration(), 2);
    EXPECT_EQ(image->system_data_present(), 1);

    // Thirty characters padded with blanks, and one place for the terminator that the string below
    // relies on.
    std::array<char, 31> comment;
    read_database_comment(kSample, comment);
    EXPECT_EQ(std::string(comment.data()), "SAMPLE SITE - TWO UNITS       ");

    EXPECT_EQ(ext_text(*image, 0), "100 ");
    EXPECT_EQ(ext_text(*image, 1), "    ");    // XDP of jack 1
    // Jack n has port 2 * (n - 1), with its XDP at the next one, and the slave's ports start 64
    // higher: jack 32 is 62 on the master and 126 on the slave.
    EXPECT_EQ(ext_text(*image, 62), "131 ");   // master jack 32
    EXPECT_EQ(ext_text(*image, 126), "163 ");  // slave jack 32
    EXPECT_EQ(find_port_by_ext_number(*image, "140 "), 80u);
    // For the slave's jack 32 the jack less one, 31, stands from bit 3 up; the whole is 0x09F8.
    // The number is also found without its trailing blank.
    EXPECT_EQ(port_code_of_ext_number(*image, "163"), 0x0100 | 1 << 11 | 31 << 3);
    EXPECT_TRUE(ext_number_is_valid(*image, "164 "));
    EXPECT_FALSE(ext_number_is_valid(*image, "3   "));

    std::array<char, 7> destination{};
    destination_to_text(*image, 0x2240, destination);
    EXPECT_EQ(std::string(destination.data()), "1/99  ");
    EXPECT_EQ(text_to_destination(*image, "1/91  "), 0x2080);
    EXPECT_EQ(text_to_destination(*image, "1/101 "), 0x0108);

    std::array<char, 17> number{};
    pool_number_to_text(*image, 0x2C00, 0, number);
    EXPECT_EQ(std::string(number.data()), "0123456789      ");
    pool_number_to_text(*image, 0x2C05, 1, number);
    EXPECT_EQ(std::string(number.data()), "*#P             ");
    EXPECT_EQ(free_pool_records(*image, 0), 799u);
    EXPECT_EQ(free_pool_records(*image, 1), 799u);
}

TEST(SampleSite, SavesBackIdentically) {
    auto image = std::make_unique<SystemDataImage>();
    ASSERT_EQ(load_database_file(*image, kSample), LoadResult::loaded);
    // The comment is not taken from the image when saving, so it is read separately and handed
    // over; otherwise the two files could not be equal.
    std::array<char, 31> comment;
    read_database_comment(kSample, comment);
    const auto out = std::filesystem::path(E7700_BINARY_DIR) / "SAMPLE_COPY.DBD";
    // The view takes the 30 characters without the terminator.
    ASSERT_EQ(save_database_file(*image, out, std::string_view(comment.data(), 30)),
              SaveResult::saved);
    auto bytes = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(bytes(out), bytes(kSample));
    // The comparison above does not end the test when it fails, so the copy is removed either way.
    std::filesystem::remove(out);
}

}  // namespace
}  // namespace e7700
