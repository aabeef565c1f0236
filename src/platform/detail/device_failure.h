// SPDX-License-Identifier: MIT
// Why a serial device could not be opened, in the words a technician can act on: the system's
// reason, the process holding the device when its lock tells, and the group to join when the
// device may not be opened.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace e7700::detail {

// The text for an open that failed with `error` (an errno value). `group` names the device's
// group (empty when unknown); `holder` is the process that holds it, when known.
std::string device_failure_text(int error, std::string_view group, std::optional<long> holder);

// The process holding a whole-file lock (flock) on the file of device `dev` and inode `ino`,
// as `proc_locks` (the text of /proc/locks) lists it; nothing when none is listed.
std::optional<long> lock_holder(std::string_view proc_locks, dev_t dev, ino_t ino);

// The reason for the device at `path`, looked up from the system (its group, /proc/locks).
std::string device_failure(int error, const std::string& path);

}  // namespace e7700::detail
