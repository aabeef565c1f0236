// SPDX-License-Identifier: MIT
// Why a serial device could not be opened, as a technician reads it.
#include "platform/detail/device_failure.h"

#include <gtest/gtest.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstring>

namespace e7700::detail {
namespace {

// One function turns a failed open into a sentence, the other finds the process holding a lock in
// text laid out like the kernel's lock table. The sentence follows the error number, with the
// holder's PID added for EBUSY and the group for EACCES. The lookup compares lock type, device and
// inode, and gives no value when no line fits.
TEST(DeviceFailure, TheReasonNamesTheHolderOrTheGroupToJoin) {
    const struct {
        int error;
        const char* group;
        std::optional<long> holder;
        std::string text;
    } cases[] = {
        {EBUSY, "dialout", 4321, "in use by PID 4321"},
        {EWOULDBLOCK, "dialout", std::nullopt, "in use by another program"},
        {EACCES, "dialout", std::nullopt,
         std::string(std::strerror(EACCES)) +
             " (add yourself to the dialout group and log in again)"},
        {EACCES, "root", std::nullopt, std::strerror(EACCES)},  // no group would help
        {EACCES, "", std::nullopt, std::strerror(EACCES)},
        {ENOENT, "dialout", std::nullopt, std::strerror(ENOENT)},
        {EIO, "dialout", std::nullopt, std::strerror(EIO)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(device_failure_text(c.error, c.group, c.holder), c.text) << c.error;
}

TEST(DeviceFailure, TheHolderIsTheFlockOfTheDevicesInodeNotAWaiterOrAnotherFile) {
    const std::string locks =
        "1: POSIX  ADVISORY  WRITE 111 00:1e:3 0 EOF\n"
        "2: FLOCK  ADVISORY  WRITE 222 00:1e:4 0 EOF\n"
        "3: -> FLOCK  ADVISORY  WRITE 444 00:1e:3 0 EOF\n"
        "3: FLOCK  ADVISORY  WRITE 333 00:1e:3 0 EOF\n"
        "4: FLOCK  ADVISORY  WRITE 555 08:01:3 0 EOF\n";
    // Three lines name inode 3 on device 00:1e, whose numbers are hexadecimal. 111 holds a POSIX
    // lock and the arrow marks 444 as still waiting, so the answer is 333, the last of the three.
    EXPECT_EQ(lock_holder(locks, ::makedev(0, 0x1e), 3), 333);
    EXPECT_EQ(lock_holder(locks, ::makedev(0, 0x1e), 4), 222);
    // The inode number is again 3, but inode numbers are unique only within a device, so 08:01
    // must lead to another process.
    EXPECT_EQ(lock_holder(locks, ::makedev(8, 1), 3), 555);
    EXPECT_EQ(lock_holder(locks, ::makedev(0, 0x1e), 9), std::nullopt);
    EXPECT_EQ(lock_holder("", ::makedev(0, 0x1e), 3), std::nullopt);
}

}  // namespace
}  // namespace e7700::detail
