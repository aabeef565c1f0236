// SPDX-License-Identifier: MIT
// Whether this machine gives pseudo-terminals: a package build's chroot may have no /dev/pts.
// The tests that need one skip with kNoPseudoTerminal where it cannot be opened.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

namespace e7700::testing {

inline constexpr const char* kNoPseudoTerminal =
    "no pseudo-terminal can be opened here (/dev/ptmx, /dev/pts)";

inline bool pseudo_terminals_available() {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) return false;
    bool usable = false;
    if (::grantpt(master) == 0 && ::unlockpt(master) == 0) {
        if (const char* name = ::ptsname(master)) {
            const int slave = ::open(name, O_RDWR | O_NOCTTY);
            usable = slave >= 0;
            if (slave >= 0) ::close(slave);
        }
    }
    ::close(master);
    return usable;
}

// What the far end wrote to the pseudo-terminal whose non-blocking master is `master`: waits
// up to about 200 ms for the first bytes, then takes what follows them at once.
inline std::string read_pty_master(int master) {
    std::string out;
    char buf[256];
    for (int i = 0; i < 100; ++i) {
        const ssize_t n = ::read(master, buf, sizeof buf);
        if (n > 0)
            out.append(buf, static_cast<std::size_t>(n));
        else if (!out.empty())
            break;
        else
            ::usleep(2000);
    }
    return out;
}

}  // namespace e7700::testing
