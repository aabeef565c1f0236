// SPDX-License-Identifier: MIT
// What the end-to-end tests of e7700ctl against e7700-pbxsim share: the simulator's line, a
// port nobody listens on, the data part of a database file, and a wait for the simulator's
// trace.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "cli/ctl_process.h"
#include "files/database_file.h"

namespace e7700::testing {

inline std::string tcp_line(int port) {
    return "tcp:127.0.0.1:" + std::to_string(port);
}

// The database file's data: everything after the comment.
inline std::string data_of(const std::string& file) {
    return file.size() > kDatabaseCommentLength ? file.substr(kDatabaseCommentLength) : file;
}

// A port nobody listens on: bound, then given up.
inline int closed_port() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    ::close(fd);
    return ntohs(a.sin_port);
}

// Waits (within ten seconds) until the simulator's trace holds `text`.
inline bool logged(const std::filesystem::path& log, const std::string& text) {
    for (int i = 0; i < 1000; ++i) {
        if (file_text(log).find(text) != std::string::npos) return true;
        ::usleep(10'000);
    }
    return false;
}

}  // namespace e7700::testing
