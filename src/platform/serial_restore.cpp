// SPDX-License-Identifier: MIT
#include "platform/serial_restore.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace e7700 {
namespace {

// A signal handler can reach nothing but static storage: the lines live in a fixed table, and
// a slot counts only once its settings are complete. The tool has two COM ports.
constexpr std::size_t kSlots = 8;

struct Slot {
    std::atomic<bool> used{false};
    std::atomic<bool> ready{false};
    int fd = -1;
    termios original{};
};
std::array<Slot, kSlots> slots;

void restore_at_exit() {
    restore_serial_lines();
}

int register_line(int fd, const termios& original) {
    static std::once_flag at_exit;
    std::call_once(at_exit, [] { std::atexit(restore_at_exit); });
    for (std::size_t i = 0; i < kSlots; ++i) {
        bool expected = false;
        if (!slots[i].used.compare_exchange_strong(expected, true)) continue;
        slots[i].fd = fd;
        slots[i].original = original;
        slots[i].ready.store(true);
        return static_cast<int>(i);
    }
    return -1;  // more lines at once than ever happens: put back on close only
}

}  // namespace

SerialLineRestore::SerialLineRestore(int fd, const termios& original)
    : slot_(register_line(fd, original)) {}

SerialLineRestore::SerialLineRestore(SerialLineRestore&& other) noexcept
    : slot_(std::exchange(other.slot_, -1)) {}

SerialLineRestore& SerialLineRestore::operator=(SerialLineRestore&& other) noexcept {
    if (this != &other) {
        reset();
        slot_ = std::exchange(other.slot_, -1);
    }
    return *this;
}

SerialLineRestore::~SerialLineRestore() {
    reset();
}

void SerialLineRestore::reset() noexcept {
    if (slot_ < 0) return;
    Slot& s = slots[static_cast<std::size_t>(slot_)];
    s.ready.store(false);
    s.used.store(false);
    slot_ = -1;
}

void restore_serial_lines() noexcept {
    for (Slot& s : slots)
        if (s.ready.load()) ::tcsetattr(s.fd, TCSANOW, &s.original);
}

}  // namespace e7700
