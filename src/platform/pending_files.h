// SPDX-License-Identifier: MIT
// Files that exist only while the tool writes them (the temporary file of a save): each is
// removed on every way out unless it was put in place, also when a signal ends the process.
#pragma once

#include <filesystem>

namespace e7700 {

class PendingFile {
  public:
    PendingFile() = default;
    // Takes charge of the file at `path`, which has just been created.
    explicit PendingFile(std::filesystem::path path);
    PendingFile(PendingFile&& other) noexcept;
    PendingFile& operator=(PendingFile&& other) noexcept;
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    // Removes the file unless kept.
    ~PendingFile();

    const std::filesystem::path& path() const { return path_; }
    // The file was renamed into place (or is otherwise wanted): it is no longer removed.
    void keep();

  private:
    void discard() noexcept;
    void release_slot() noexcept;

    std::filesystem::path path_;
    int slot_ = -1;  // in the table the signal handler reads; -1 when not registered
};

// Removes every pending file. Async-signal-safe: the handler of a fatal signal calls it.
void remove_pending_files() noexcept;

}  // namespace e7700
