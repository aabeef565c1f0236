// SPDX-License-Identifier: MIT
// One run at a time in a folder: an exclusive flock on the folder itself, taken without
// waiting and held while the object lives. Nothing appears in the folder, and the hold ends
// with the process however it ends.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace e7700 {

class FolderLock {
  public:
    enum class Outcome {
        held,
        busy,    // another process holds it
        failed,  // the folder could not be opened or locked
    };

    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Outcome outcome() const { return outcome_; }
    // busy: the process that holds the folder, when the system tells.
    std::optional<long> holder() const { return holder_; }
    // failed: the system's reason.
    const std::string& reason() const { return reason_; }

  private:
    int fd_ = -1;
    Outcome outcome_ = Outcome::failed;
    std::optional<long> holder_;
    std::string reason_;
};

}  // namespace e7700
