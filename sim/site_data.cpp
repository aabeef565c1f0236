// SPDX-License-Identifier: MIT
#include "sim/site_data.h"

#include <array>

#include "files/database_file.h"
#include "sim/factory_data.h"

namespace e7700::sim {

// Moves a site's data between a database file and an image, turning each result of the file
// routines into a message that names the path. Loading starts from the factory image and lets the
// file overwrite it. `error` is written only on failure, so callers must go by the return value.
std::optional<SiteData> load_site_data(const std::filesystem::path& path, std::string& error) {
    SiteData site{factory_image(), {}};
    switch (load_database_file(site.image, path)) {
        case LoadResult::loaded:
            break;
        case LoadResult::not_database_name:
            error = "not a database file name (it must contain .DBD): " + path.string();
            return std::nullopt;
        case LoadResult::open_failed:
            error = "cannot open " + path.string();
            return std::nullopt;
        case LoadResult::read_failed:
            error = "cannot read " + path.string();
            return std::nullopt;
        case LoadResult::not_a_backup:
            error = "not a whole database file (51,502 bytes or more, configuration 0, 1 or 2): " +
                    path.string();
            return std::nullopt;
    }
    // Zeroed and one longer than the comment, so the assignment below, which stops at the first
    // zero byte, finds an end even after a comment of full length.
    std::array<char, kDatabaseCommentLength + 1> comment{};
    read_database_comment(path, comment);
    site.comment = comment.data();
    while (!site.comment.empty() && site.comment.back() == ' ') site.comment.pop_back();
    return site;
}

bool save_site_data(const SystemDataImage& image, const std::filesystem::path& path,
                    const std::string& comment, std::string& error) {
    switch (save_database_file(image, path, comment)) {
        case SaveResult::saved:
            return true;
        case SaveResult::not_database_name:
            error = "not a database file name (it must contain .DBD): " + path.string();
            return false;
        case SaveResult::create_failed:
            error = "cannot create " + path.string();
            return false;
        case SaveResult::write_failed:
            error = "cannot write " + path.string();
            return false;
    }
    // Each case above returns, so only a value outside them gets here.
    return false;
}

}  // namespace e7700::sim
