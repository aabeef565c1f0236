// SPDX-License-Identifier: MIT
// A site's database file (.DBD) as the simulated PBX's data: --load reads one, --save writes
// the PBX's tables back, so a technician can rehearse on a site's own backup.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "sysdata/image.h"

namespace e7700::sim {

struct SiteData {
    SystemDataImage image;
    std::string comment;  // the file's 30-character comment, trailing blanks removed
};

// The file's blocks over the factory data (a short file keeps the factory data past its end),
// or nothing when the file cannot be read as a database file; `error` then says why.
std::optional<SiteData> load_site_data(const std::filesystem::path& path, std::string& error);

// Writes the blocks and the configuration word of `image`; a failure leaves an existing file
// as it was. False, with `error` set, on failure.
bool save_site_data(const SystemDataImage& image, const std::filesystem::path& path,
                    const std::string& comment, std::string& error);

}  // namespace e7700::sim
