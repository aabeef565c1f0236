// SPDX-License-Identifier: MIT
// Reading a written text file whole, and its lines with CR LF made LF, for comparing listings
// and print files with golden texts.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace e7700::testing {

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string without_cr(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out.push_back(text[i]);
    return out;
}

}  // namespace e7700::testing
