// SPDX-License-Identifier: MIT
// The termios speed constant of a line speed in bit/s: one table for every serial device the
// tool and the simulator open.
#pragma once

#include <termios.h>

#include <cstdint>

namespace e7700 {

// B0 for a speed termios does not know.
speed_t termios_speed(std::uint32_t baud);

}  // namespace e7700
