// SPDX-License-Identifier: MIT
// libFuzzer target: the sites file of backup-all, whatever its text. It gives its sites, each
// with a name that can be a file's and a line to reach it by, or one error naming the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/sites_file.h"
#include "fuzz/support/tool_on_line.h"

namespace {

void require(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace e7700;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const EnvironmentReader no_environment = [](std::string_view) {
        return std::optional<std::string>();
    };
    std::string error;
    const auto sites =
        ctl::parse_sites(text, "sites.toml", fuzz::work_directory(), no_environment, error);
    if (!sites) {
        require(error.starts_with("sites.toml"));
        return 0;
    }
    require(!sites->empty());
    for (const ctl::Site& site : *sites) {
        require(ctl::valid_site_name(site.name));
        require(!site.plan.address.empty());
    }
    return 0;
}
