// SPDX-License-Identifier: MIT
// JSON on standard output: one document, indented, text that is not UTF-8 replaced rather than
// refused (file names may be anything).
#pragma once

#include <cstdio>
#include <nlohmann/json.hpp>

namespace e7700::ctl {

inline void print_json(const nlohmann::json& document) {
    const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

}  // namespace e7700::ctl
