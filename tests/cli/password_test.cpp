// SPDX-License-Identifier: MIT
// Where the password comes from and which passwords are sent.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "cli/password.h"
#include "support/temp_dir.h"

namespace e7700::ctl {
namespace {

namespace fs = std::filesystem;

// Blanks go before the digits are counted, so " 12 34 " passes as four digits. The lengths 4 and 7
// are accepted while their neighbours 3 and 8 are refused, which pins both limits.
TEST(UsablePassword, FourToSevenDigitsWithBlanksRemoved) {
    const struct {
        const char* typed;
        const char* sent;  // nullptr: refused
    } cases[] = {
        {"1234", "1234"},      {"1234567", "1234567"}, {" 12 34 ", "1234"}, {"123", nullptr},
        {"12345678", nullptr}, {"12a4", nullptr},      {"", nullptr},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto p = usable_password(c.typed, error);
        if (c.sent == nullptr) {
            EXPECT_FALSE(p) << c.typed;
            // A refusal must also say why; the string is new for each case, so no earlier text can
            // satisfy this.
            EXPECT_FALSE(error.empty());
        } else {
            ASSERT_TRUE(p) << c.typed;
            EXPECT_EQ(p->text(), c.sent);
        }
    }
}

// GoogleTest builds a new fixture for each test, so every test gets a directory of its own. Within
// one test, write() reuses the same path.
class PasswordFile : public ::testing::Test {
  protected:
    fs::path write(const std::string& text, fs::perms perms) {
        const auto path = dir.path() / "pw";
        // The stream is a temporary and closes at the end of this statement, so the text is in the
        // file before its permissions change.
        std::ofstream(path) << text;
        fs::permissions(path, perms);
        return path;
    }
    testing::TempDir dir;
};

TEST_F(PasswordFile, ItsFirstLineWhenOnlyItsOwnerMayReadIt) {
    // The line ends in CR LF, and the password must come back without the CR and without anything
    // of the second line.
    const auto path = write("2468\r\nignored\n", fs::perms::owner_read);
    std::string error;
    const auto p = read_password_file(path, error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->text(), "2468");
}

TEST_F(PasswordFile, RefusedWhenGroupOrOthersMayReadIt) {
    for (const fs::perms extra : {fs::perms::group_read, fs::perms::others_read}) {
        // The owner keeps the write permission because the second round writes the same file
        // again; with read alone an ordinary user could not reopen it. The content is a valid
        // password, so the extra permission is the only ground for refusal.
        const auto path = write("2468\n", fs::perms::owner_read | fs::perms::owner_write | extra);
        std::string error;
        EXPECT_FALSE(read_password_file(path, error));
        EXPECT_NE(error.find("may be read by other users"), std::string::npos) << error;
    }
}

TEST_F(PasswordFile, AFifoOrAMissingFileIsRefusedWithoutWaiting) {
    const auto fifo = dir.path() / "fifo";
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here,
    // so a plain open would hang the test. Mode 0600 satisfies the permission rule, leaving the
    // file's type as the reason.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(read_password_file(fifo, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(read_password_file(dir.path() / "missing", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

TEST_F(PasswordFile, TheFileComesBeforeTheEnvironment) {
    const auto path = write("1357\n", fs::perms::owner_read);
    // The environment and the file hold different passwords, so the digits returned tell which
    // source was used. The environment counts only once no path is given.
    const EnvironmentReader env = [](std::string_view name) -> std::optional<std::string> {
        if (name == kPasswordVariable) return "2468";
        return std::nullopt;
    };
    std::string error;
    const auto from_file = obtain_password(path, env, error);
    ASSERT_TRUE(from_file) << error;
    EXPECT_EQ(from_file->text(), "1357");
    const auto from_env = obtain_password(std::nullopt, env, error);
    ASSERT_TRUE(from_env) << error;
    EXPECT_EQ(from_env->text(), "2468");
}

}  // namespace
}  // namespace e7700::ctl
