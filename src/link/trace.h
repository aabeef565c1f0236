// SPDX-License-Identifier: MIT
// The link trace for field diagnosis: with E7700_TRACE=FILE every text line and packet the tool
// sends and receives is appended to FILE with a time stamp. Passwords are never written: not
// the login's, nor the system password the data of block 0x14 holds (a record write to the
// table shows its header only, and so does the reply to a record read of it).
// A trace without a file does nothing, so callers never check.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

#include "platform/clock.h"
#include "platform/serial_com_ports.h"

namespace e7700 {

class Trace {
  public:
    Trace() = default;  // traces nothing
    // Appends to `path` (created with owner-only permissions); a trace that writes nothing
    // when the file cannot be opened.
    static Trace to_file(const std::filesystem::path& path, const Clock& clock);
    // E7700_TRACE names the file; without it nothing is traced.
    static Trace from_environment(const EnvironmentReader& getenv, const Clock& clock);

    bool enabled() const { return file_ != nullptr; }

    void line_sent(int port, std::string_view text);
    void secret_sent(int port);  // the password: its place is shown, never its characters
    void line_received(int port, std::string_view text);
    void packet_sent(int port, std::span<const std::uint8_t> packet);
    void packet_received(int port, std::span<const std::uint8_t> packet);
    // Anything else worth a line: time-outs, opens and closes, the link's loss.
    void note(int port, std::string_view text);

  private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    void write(int port, char direction, std::string_view body);

    std::unique_ptr<std::FILE, Closer> file_;
    bool password_reply_due_ = false;  // the last request sent reads the password's table
    const Clock* clock_ = nullptr;
};

}  // namespace e7700
