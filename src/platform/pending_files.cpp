// SPDX-License-Identifier: MIT
#include "platform/pending_files.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <utility>

namespace e7700 {
namespace {

// A signal handler can reach nothing but static storage: the names live in a fixed table,
// and a slot counts only once its name is complete. A save has one temporary file at a time,
// and backup-all saves up to 64 sites at once.
constexpr std::size_t kSlots = 64;
constexpr std::size_t kNameSize = 4096;

struct Slot {
    std::atomic<bool> used{false};
    std::atomic<bool> ready{false};
    std::array<char, kNameSize> name{};
};
std::array<Slot, kSlots> slots;

int register_name(const std::filesystem::path& path) {
    const std::string& text = path.native();
    if (text.empty() || text.size() >= kNameSize) return -1;
    for (std::size_t i = 0; i < kSlots; ++i) {
        bool expected = false;
        if (!slots[i].used.compare_exchange_strong(expected, true)) continue;
        std::memcpy(slots[i].name.data(), text.c_str(), text.size() + 1);
        slots[i].ready.store(true);
        return static_cast<int>(i);
    }
    return -1;  // more at once than ever happens: removed on the normal ways out only
}

}  // namespace

PendingFile::PendingFile(std::filesystem::path path)
    : path_(std::move(path)), slot_(register_name(path_)) {}

PendingFile::PendingFile(PendingFile&& other) noexcept
    : path_(std::move(other.path_)), slot_(std::exchange(other.slot_, -1)) {
    other.path_.clear();
}

PendingFile& PendingFile::operator=(PendingFile&& other) noexcept {
    if (this != &other) {
        discard();
        path_ = std::move(other.path_);
        other.path_.clear();
        slot_ = std::exchange(other.slot_, -1);
    }
    return *this;
}

PendingFile::~PendingFile() {
    discard();
}

void PendingFile::discard() noexcept {
    if (!path_.empty()) ::unlink(path_.c_str());
    path_.clear();
    release_slot();
}

void PendingFile::keep() {
    release_slot();
    path_.clear();
}

void PendingFile::release_slot() noexcept {
    if (slot_ < 0) return;
    Slot& s = slots[static_cast<std::size_t>(slot_)];
    s.ready.store(false);
    s.used.store(false);
    slot_ = -1;
}

void remove_pending_files() noexcept {
    for (Slot& s : slots)
        if (s.ready.load()) ::unlink(s.name.data());
}

}  // namespace e7700
