// SPDX-License-Identifier: MIT
#include "files/detail/dos_paths.h"

#include <gtest/gtest.h>

#include <map>

#include "files/detail/file_list.h"
#include "support/temp_dir.h"

namespace e7700::detail {
namespace {

namespace fs = std::filesystem;

// Checks the text rules of DOS paths and file lists, and the mapping of DOS paths to real
// directories. Most tests are tables of input and expected result, with the input printed on a
// mismatch. Resolving a path also needs directories that exist, so that test builds them in
// temporary places and passes its own environment lookup.
TEST(DosPaths, WorkingDirectoryString) {
    const std::pair<const char*, const char*> cases[] = {
        {"a:\\ te mp", "a:\\temp\\"}, {"A:\\   ", "A:\\"}, {"", "\\"}, {"      ", "\\"},
        {"B:SITE", "B:SITE\\"},       {"x/y", "x/y\\"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(working_directory(text), expected) << text;
}

TEST(DosPaths, DatabasePattern) {
    // The extension after the last dot must be DB in either case plus at most one more character:
    // "X.DB" and "X.dB1" match, "X.DBDX" does not.
    const std::pair<const char*, bool> cases[] = {
        {"SITE.DBD", true}, {"site.dbd", true}, {"SITE.DBA", true}, {"X.dbz", true},
        {"X.DB", true},     {"X.DBDX", false},  {"SITE", false},    {"SITE.TXT", false},
        {"a.b.DBD", true},  {"DBD", false},     {"X.D", false},     {"X.dB1", true},
    };
    for (const auto& [name, matches] : cases)
        EXPECT_EQ(matches_database_pattern(name), matches) << name;
}

TEST(DosPaths, ResolvingDrivesAndComponents) {
    // cwd serves as drive A and as the current drive, other as drive D through its variable. B has
    // no variable and so resolves to nothing.
    testing::TempDir cwd, other;
    fs::create_directories(cwd / "Site1" / "Old");
    fs::create_directories(other / "data");
    std::map<std::string, std::string> env = {{"E7700_DRIVE_D", other.path().string()}};
    const EnvironmentReader lookup = [&](std::string_view name) -> std::optional<std::string> {
        const auto it = env.find(std::string(name));
        return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    const std::pair<const char*, std::optional<fs::path>> cases[] = {
        {"A:\\", cwd.path()},
        {"a:\\SITE1\\old\\", cwd / "Site1" / "Old"},
        {"\\site1/OLD", cwd / "Site1" / "Old"},  // no drive: the current one; / separates too
        {"site1\\NEW\\X.DBD", cwd / "Site1" / "NEW" / "X.DBD"},  // no match: as typed
        {"d:\\DATA\\", other / "data"},
        {"D:", other.path()},
        {"B:\\", std::nullopt},
        {"A:\\", cwd.path()},
    };
    for (const auto& [dos, expected] : cases) {
        const std::optional<fs::path> got = resolve_dos_path(dos, cwd.path(), lookup);
        EXPECT_EQ(got, expected) << dos;
    }
    // An exact name wins over one that differs in case only.
    fs::create_directory(cwd / "site1");
    // The second directory is made only after the table: with it present, "\\site1/OLD" would
    // enter the exact match site1, which has no Old.
    EXPECT_EQ(resolve_dos_path("A:\\site1", cwd.path(), lookup), cwd / "site1");
    EXPECT_EQ(drive_of("c:\\x"), 'C');
    EXPECT_EQ(drive_of("\\x"), 'A');
    EXPECT_EQ(drive_of("1:\\x"), 'A');
}

TEST(FileList, DatesAndNames) {
    EXPECT_EQ(date_text({1993, 3, 14}), "03.14.93");
    EXPECT_EQ(date_text({1999, 12, 31}), "12.31.99");
    EXPECT_EQ(date_text({2000, 1, 1}), "01.01.00");
    EXPECT_EQ(date_text({2026, 12, 23}), "12.23.26");  // two digits, not 126
    EXPECT_EQ(list_name("SITE1.DBD"), "SITE1.DBD");
    EXPECT_EQ(list_name("ABCDEFGH.DBD"), "ABCDEFGH.DBD");
    // A name gets twelve places: this one has 13 characters, so 11 are kept and a tilde marks the
    // cut.
    EXPECT_EQ(list_name("ABCDEFGHI.DBD"), "ABCDEFGHI.D~");
    EXPECT_EQ(list_name("a\tb\x80.dbd"), "a?b?.dbd");
}

}  // namespace
}  // namespace e7700::detail
