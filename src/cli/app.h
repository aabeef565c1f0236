// SPDX-License-Identifier: MIT
// e7700ctl: the tool's backups, restores and listings from the shell.
#pragma once

namespace e7700::ctl {

// Parses the command line, runs the command and returns the exit status.
int run_ctl(int argc, char** argv);

}  // namespace e7700::ctl
