// SPDX-License-Identifier: MIT
// The PBX's system password, which never appears on the command line (every user can read
// that in the process list): from a file only its owner may read, from E7700_PASSWORD, or
// typed on the terminal without echo. It is kept in one buffer, wiped when it goes.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/environment.h"

namespace e7700::ctl {

inline constexpr std::string_view kPasswordVariable = "E7700_PASSWORD";

class Secret {
  public:
    Secret() = default;
    explicit Secret(std::string_view text);
    ~Secret() { wipe(); }
    Secret(const Secret& other) : Secret(other.text()) {}
    Secret& operator=(const Secret& other);

    std::string_view text() const { return {chars_.data(), length_}; }
    void wipe();

  private:
    std::array<char, 64> chars_{};  // a longer text is cut (and then fails the check)
    std::size_t length_ = 0;
};

// A password the PBX can take, as the connect forms send it: blanks removed, 4 to 7 digits.
// Nothing, and `error` says why, for anything else.
std::optional<Secret> usable_password(std::string_view text, std::string& error);

// The first line of the file. Refused when the file is not a regular file or its group or
// other users may read it.
std::optional<Secret> read_password_file(const std::filesystem::path& path, std::string& error);

// Whether a password may be asked for on the terminal: not while several sessions run at once.
enum class PasswordPrompt { on_terminal, never };

// From the file when one is given, else the environment variable, else asked on the
// controlling terminal without echo (unless `prompt` is never); then checked with
// usable_password.
std::optional<Secret> obtain_password(const std::optional<std::filesystem::path>& file,
                                      const EnvironmentReader& getenv, std::string& error,
                                      PasswordPrompt prompt = PasswordPrompt::on_terminal);

}  // namespace e7700::ctl
