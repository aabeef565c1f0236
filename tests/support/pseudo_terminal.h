// SPDX-License-Identifier: MIT
// Whether this machine gives pseudo-terminals: a package build's chroot may have no /dev/pts.
// The tests that need one skip with kNoPseudoTerminal where it cannot be opened.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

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

}  // namespace e7700::testing
