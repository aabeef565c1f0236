// SPDX-License-Identifier: MIT
#include "fake_modem_lines.h"

#include <dlfcn.h>
#include <sys/ioctl.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>

namespace e7700::testing {
namespace {

// Modem-line ioctls that the kernel refuses with ENOTTY are answered from one atomic word of TIOCM
// bits. The ioctl defined here calls the real one first and falls back to emulate. The bits in
// kToolLines change through emulate, the others through set_far_end_lines, and each leaves the
// other's share alone.
constexpr int kToolLines = TIOCM_DTR | TIOCM_RTS;
std::atomic<int> lines{0};

using IoctlFunction = int (*)(int, unsigned long, ...);

// RTLD_NEXT looks for the definition after this program's own; calling ioctl by name here would
// come back to the replacement and recurse without end.
IoctlFunction real_ioctl() {
    static const auto real = reinterpret_cast<IoctlFunction>(::dlsym(RTLD_NEXT, "ioctl"));
    return real;
}

bool is_modem_line_request(unsigned long request) {
    return request == TIOCMGET || request == TIOCMSET || request == TIOCMBIS || request == TIOCMBIC;
}

int emulate(unsigned long request, int* bits) {
    switch (request) {
        case TIOCMGET:
            *bits = lines.load();
            break;
        case TIOCMSET:
            // With DTR and CTS up, setting RTS alone leaves RTS and CTS: DTR is dropped, CTS is
            // not the caller's to change.
            lines = (lines.load() & ~kToolLines) | (*bits & kToolLines);
            break;
        case TIOCMBIS:
            lines = lines.load() | (*bits & kToolLines);
            break;
        // Only TIOCMBIC is left here, because ioctl lets no other request through to emulate.
        default:
            lines = lines.load() & ~(*bits & kToolLines);
            break;
    }
    return 0;
}

}  // namespace

int fake_modem_lines() {
    return lines.load();
}

void set_far_end_lines(int bits) {
    lines = (lines.load() & kToolLines) | (bits & ~kToolLines);
}

}  // namespace e7700::testing

// The program's own ioctl stands before the C library's for every caller, libserialport too.
extern "C" int ioctl(int fd, unsigned long request, ...) noexcept {
    va_list args;
    va_start(args, request);
    void* argument = va_arg(args, void*);
    va_end(args);
    const int result = e7700::testing::real_ioctl()(fd, request, argument);
    if (result == 0 || !e7700::testing::is_modem_line_request(request) || errno != ENOTTY)
        return result;
    return e7700::testing::emulate(request, static_cast<int*>(argument));
}
