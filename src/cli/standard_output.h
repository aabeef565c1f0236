// SPDX-License-Identifier: MIT
// Whether what a command printed reached its reader, and if not, why.
#pragma once

#include <cstdio>

namespace e7700::ctl {

// Flushes `out` and returns 0 when everything written to it arrived, else the reason as an
// errno value. A reader that went away (a pipe into head) is EPIPE even when the write that
// met it is long past and its errno lost: stdio keeps only the error flag.
int output_failure(std::FILE* out);

}  // namespace e7700::ctl
