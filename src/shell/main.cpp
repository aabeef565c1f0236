// SPDX-License-Identifier: MIT
#include "shell/startup.h"

// The process's exit code is whatever run_program returns.
int main(int argc, char** argv) {
    return e7700::run_program(argc, argv);
}
