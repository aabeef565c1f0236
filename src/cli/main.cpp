// SPDX-License-Identifier: MIT
#include "cli/app.h"

// Hands the arguments to run_ctl, whose result becomes the exit status.
int main(int argc, char** argv) {
    return e7700::ctl::run_ctl(argc, argv);
}
