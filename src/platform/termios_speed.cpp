// SPDX-License-Identifier: MIT
#include "platform/termios_speed.h"

namespace e7700 {

// Turns a line speed into its termios constant by exact match, so 9600 gives B9600. A speed
// without a case, such as 14400, gives B0, which termios takes as a request to hang up, so callers
// need to rule such speeds out first.
speed_t termios_speed(std::uint32_t baud) {
    switch (baud) {
        case 50:
            return B50;
        case 75:
            return B75;
        case 110:
            return B110;
        case 150:
            return B150;
        case 300:
            return B300;
        case 600:
            return B600;
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        case 230400:
            return B230400;
        default:
            return B0;
    }
}

}  // namespace e7700
