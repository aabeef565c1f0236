// SPDX-License-Identifier: MIT
#include "platform/open_with_mode.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/file_modes.h"
#include "support/temp_dir.h"

namespace e7700 {
namespace {

// Checks the mode-string parser first by itself and then through open_with_mode on real files in a
// temporary directory. The later tests follow what a parsed mode does to the disk: which modes may
// create a file, where writes land, which permissions a new file gets and which kinds of path are
// refused. Handles are opened in inner scopes so that each is closed before the file is read back
// or opened again. Expected bytes and permission bits are compared exactly.
TEST(OpenWithMode, ParsesModes) {
    struct Case {
        std::string mode;
        bool valid;
        OpenAccess access;
        Translation translation;
    };
    // The first letter picks the access and an optional second one the translation, in either
    // case; without a second letter the mode is binary, as "W" shows. A translation letter alone
    // ("B") or a third letter ("RBB") makes the whole string invalid.
    const Case cases[] = {
        {"RB", true, OpenAccess::read, Translation::binary},
        {"rb", true, OpenAccess::read, Translation::binary},
        {"Cb", true, OpenAccess::create, Translation::binary},
        {"AT", true, OpenAccess::append_existing, Translation::text},
        {"ct", true, OpenAccess::create, Translation::text},
        {"W", true, OpenAccess::write_existing, Translation::binary},
        {"X", false, {}, {}},
        {"RX", false, {}, {}},
        {"", false, {}, {}},
        {"RBB", false, {}, {}},
        {"B", false, {}, {}},
    };
    for (const Case& c : cases) {
        const auto m = parse_open_mode(c.mode);
        ASSERT_EQ(m.has_value(), c.valid) << c.mode;
        // For the invalid rows the access and translation are mere fillers, so they are compared
        // only when parsing gave a mode.
        if (m) {
            EXPECT_EQ(m->access, c.access) << c.mode;
            EXPECT_EQ(m->translation, c.translation) << c.mode;
        }
    }
}

TEST(OpenWithMode, InvalidModeTouchesNothing) {
    testing::TempDir dir;
    // "CX" and "CBT" begin with the creating letter: an open that acted on it before checking the
    // rest would leave NEW.DBD behind.
    for (const char* mode : {"X", "CX", "CBT", ""}) {
        EXPECT_FALSE(open_with_mode(dir / "NEW.DBD", mode).is_open()) << mode;
    }
    EXPECT_TRUE(dir.names().empty());
}

TEST(OpenWithMode, AccessModes) {
    testing::TempDir dir;
    const auto file = dir / "A.DBD";
    EXPECT_FALSE(open_with_mode(file, "RB").is_open());
    EXPECT_FALSE(open_with_mode(file, "WB").is_open());  // must exist
    EXPECT_FALSE(open_with_mode(file, "AB").is_open());  // must exist
    {
        FileHandle f = open_with_mode(file, "cb");
        ASSERT_TRUE(f.is_open());
        EXPECT_TRUE(f.write(std::string_view("hello world")));
    }
    {
        // An existing file is opened with its contents kept.
        FileHandle f = open_with_mode(file, "CB");
        ASSERT_TRUE(f.is_open());
        // Writing starts at offset 0 and nothing is truncated, so two bytes replace "he" and the
        // other nine of "hello world" stay.
        EXPECT_TRUE(f.write(std::string_view("HE")));
    }
    EXPECT_EQ(testing::read_all(file),
              std::vector<unsigned char>({'H', 'E', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}));
    {
        FileHandle f = open_with_mode(file, "A");
        ASSERT_TRUE(f.is_open());
        // Appending puts the mark after the 11 bytes already there, which makes 12, with '!' at
        // index 11.
        EXPECT_TRUE(f.write(std::string_view("!")));
    }
    {
        FileHandle f = open_with_mode(file, "RB");
        std::array<std::uint8_t, 64> buf{};
        // The 64-byte buffer is larger than the file, so the read comes back short with the file's
        // 12 bytes.
        EXPECT_EQ(f.read(buf), 12);
        EXPECT_EQ(buf[11], '!');
        EXPECT_FALSE(f.write(std::string_view("x")));  // read only
    }
    EXPECT_FALSE(open_with_mode(dir.path(), "RB").is_open());  // a directory is no file
}

// Files that can hold system data are created for their owner alone whatever the umask; an
// existing file keeps its mode and its contents.
TEST(OpenWithMode, ANewFileIsForEveryoneOrItsOwnerAloneAndAnOldOneKeepsItsMode) {
    testing::TempDir dir;
    testing::write_all(dir / "OLD.DBA", std::vector<unsigned char>{'x'});
    // The mode is set explicitly because the one a new file gets depends on the umask the test was
    // started with.
    ASSERT_EQ(::chmod((dir / "OLD.DBA").c_str(), 0640), 0);
    const struct {
        const char* name;
        NewFile created;
        mode_t umask;
        // The umask alone explains SHARED: 0666 without 022 is 0644. It cannot explain STRICT,
        // where 0600 without 0277 would leave 0400, so the owner's bits must hold against the
        // umask too. OLD keeps 0640 even though owner_only is asked for.
        int mode;
    } cases[] = {
        {"SHARED.DBA", NewFile::for_everyone, 022, 0644},
        {"PRIVATE.DBA", NewFile::owner_only, 022, 0600},
        {"STRICT.DBA", NewFile::owner_only, 0277, 0600},
        {"LAX.DBA", NewFile::owner_only, 0, 0600},
        {"OLD.DBA", NewFile::owner_only, 022, 0640},
    };
    for (const auto& c : cases) {
        testing::ScopedUmask mask(c.umask);
        EXPECT_TRUE(open_with_mode(dir / c.name, "CT", c.created).is_open()) << c.name;
        EXPECT_EQ(testing::permissions_of(dir / c.name), c.mode) << c.name;
    }
    EXPECT_EQ(testing::read_all(dir / "OLD.DBA"), std::vector<unsigned char>{'x'});
}

TEST(OpenWithMode, OnlyRegularFilesOpenAndNothingWaitsForAnotherProgram) {
    testing::TempDir dir;
    const auto fifo = dir / "PIPE.DBD";
    // Nobody holds the other end of this FIFO, so an ordinary blocking open for reading or writing
    // alone would wait here and hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const char* mode : {"RB", "WB", "AB", "CB", "CT"}) {
        EXPECT_FALSE(open_with_mode(fifo, mode).is_open()) << mode;  // returns, refused
        // The null device exists and a plain open of it succeeds, so the refusal has to come from
        // looking at the kind of file.
        EXPECT_FALSE(open_with_mode("/dev/null", mode).is_open()) << mode;
    }
    // A regular file's descriptor is blocking again: reads and writes behave as before.
    FileHandle f = open_with_mode(dir / "R.DBD", "CB");
    ASSERT_TRUE(f.is_open());
    // A failed fcntl returns -1, which has the O_NONBLOCK bit set, so that fails the check as
    // well.
    EXPECT_EQ(::fcntl(f.fd(), F_GETFL) & O_NONBLOCK, 0);
}

TEST(OpenWithMode, TextModeWritesCrLf) {
    testing::TempDir dir;
    const auto file = dir / "LIST.DBA";
    {
        FileHandle f = open_with_mode(file, "CT");
        ASSERT_TRUE(f.is_open());
        EXPECT_TRUE(f.write(std::string_view("a\nb\n\n")));
        std::string big(3000, '\n');
        EXPECT_TRUE(f.write(big));  // crosses the translation buffer
    }
    const auto bytes = testing::read_all(file);
    // Each of the three line feeds in the first text gains a CR, 5 + 3 = 8 bytes, and the 3000 in
    // the second become 6000. The size is asserted first because the loop below reads bytes in
    // pairs up to the end.
    ASSERT_EQ(bytes.size(), 8u + 6000u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "a\r\nb\r\n\r\n");
    for (std::size_t i = 8; i < bytes.size(); i += 2) {
        ASSERT_EQ(bytes[i], '\r');
        ASSERT_EQ(bytes[i + 1], '\n');
    }
}

}  // namespace
}  // namespace e7700
