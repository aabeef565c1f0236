// SPDX-License-Identifier: MIT
#include "cli/standard_output.h"

#include <poll.h>

#include <cerrno>

namespace e7700::ctl {

namespace {

// A pipe whose reader has closed reports POLLERR on its writing end.
bool reader_gone(int fd) {
    pollfd p{fd, POLLOUT, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLERR) != 0;
}

}  // namespace

int output_failure(std::FILE* out) {
    errno = 0;
    const bool flushed = std::fflush(out) == 0;
    const int err = errno;
    if (flushed && std::ferror(out) == 0) return 0;
    if (err != 0) return err;
    return reader_gone(fileno(out)) ? EPIPE : EIO;
}

}  // namespace e7700::ctl
