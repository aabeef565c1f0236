// SPDX-License-Identifier: MIT
// libFuzzer target: a .DBD file with any contents, through the loader, the comment and
// configuration readers and a save over it. Only a whole file with a configuration word of
// 0, 1 or 2 loads, and then only into the configuration word, the blocks and
// system_data_present; a failed load leaves the image as it was; the comment is 30 characters
// and a terminator; a loaded file saved again holds the same data, and what lay beyond the
// layout stays.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>

#include "files/database_file.h"
#include "fuzz/support/tool_on_line.h"
#include "sysdata/block_table.h"
#include "sysdata/image.h"

namespace {

void require(bool holds) {
    if (!holds) __builtin_trap();
}

bool stored_by_a_load(std::size_t offset) {
    using namespace e7700;
    if (offset >= image_offset::system_configuration &&
        offset < image_offset::system_configuration + 2)
        return true;
    if (offset >= image_offset::system_data_present &&
        offset < image_offset::system_data_present + 2)
        return true;
    for (const DataBlock& b : kDataBlocks)
        if (offset >= b.offset && offset < std::size_t{b.offset} + b.bytes) return true;
    return false;
}

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace e7700;
    const auto path = fuzz::work_directory() / "SITE.DBD";
    const std::string file(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << file;

    auto image = std::make_unique<SystemDataImage>();
    for (std::size_t i = 0; i < SystemDataImage::kSize; ++i)
        image->all_bytes()[i] = static_cast<std::uint8_t>(i * 7 + 1);
    const auto before = std::make_unique<SystemDataImage>(*image);
    const LoadResult result = load_database_file(*image, path);
    const std::uint16_t configuration =
        size >= 32 ? static_cast<std::uint16_t>(data[30] | data[31] << 8) : 0xFFFF;
    const bool whole = size >= kDatabaseFileBytes && configuration <= 2;
    require((result == LoadResult::loaded) == whole);
    for (std::size_t i = 0; i < SystemDataImage::kSize; ++i)
        if (!whole || !stored_by_a_load(i))
            require(image->all_bytes()[i] == before->all_bytes()[i]);

    const auto read_configuration = read_database_configuration(path);
    require(read_configuration.has_value() == (size >= 32));
    if (read_configuration) require(*read_configuration == configuration);

    std::array<char, 33> guarded;
    guarded.fill('#');
    read_database_comment(path, std::span<char, 31>(guarded.data() + 1, 31));
    require(guarded.front() == '#' && guarded.back() == '#' && guarded[31] == '\0');

    if (!whole) return 0;
    require(image->system_data_present() == 1);
    require(save_database_file(*image, path, "FUZZ") == SaveResult::saved);
    const std::string saved = contents(path);
    require(saved.size() == size);
    require(saved.compare(kDatabaseCommentLength, std::string::npos, file, kDatabaseCommentLength,
                          std::string::npos) == 0);
    return 0;
}
