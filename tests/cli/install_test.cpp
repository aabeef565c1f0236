// SPDX-License-Identifier: MIT
// make install's rules: the three programs and their manual pages under the prefix, staged in
// DESTDIR; the pages are roff that groff reads without a warning.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "cli/ctl_process.h"
#include "support/temp_dir.h"

namespace e7700 {
namespace {

namespace fs = std::filesystem;

const std::string kSourceDir = std::string(E7700_FIXTURES) + "/../..";

TEST(Install, PutsTheProgramsAndManualPagesUnderThePrefixInDestdir) {
    testing::TempDir stage;
    const std::string command = "DESTDIR=" + stage.path().string() + " cmake --install " +
                                E7700_BINARY_DIR + " --prefix /opt/e7700 >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const fs::path prefix = stage.path() / "opt/e7700";
    for (const char* program : {"e7700", "e7700ctl", "e7700-pbxsim"}) {
        const fs::path p = prefix / "bin" / program;
        EXPECT_TRUE(fs::is_regular_file(p)) << p;
        EXPECT_NE(fs::status(p).permissions() & fs::perms::owner_exec, fs::perms::none) << p;
    }
    for (const char* page : {"e7700.1", "e7700ctl.1", "e7700-pbxsim.1"})
        EXPECT_TRUE(fs::is_regular_file(prefix / "share/man/man1" / page)) << page;
}

TEST(ManualPages, AreReadByGroffWithoutAWarning) {
    for (const char* page : {"e7700.1", "e7700ctl.1", "e7700-pbxsim.1"}) {
        const std::string path = kSourceDir + "/docs/man/" + page;
        const std::string command = "groff -man -Tutf8 -ww -z " + path + " 2>&1";
        FILE* out = ::popen(command.c_str(), "r");
        ASSERT_NE(out, nullptr);
        std::string warnings;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, out) != nullptr) warnings += buffer;
        EXPECT_EQ(::pclose(out), 0) << page;
        EXPECT_EQ(warnings, "") << page;
    }
}

}  // namespace
}  // namespace e7700
