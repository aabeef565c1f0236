// SPDX-License-Identifier: MIT
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "version.h"

namespace e7700 {
namespace {

// Checks the start of the program at two levels. The option and information functions are called
// directly with argument lists, and the built binary is started through the shell to see what a
// user gets. Both run() and the expected banner text serve the process tests, which compare
// standard output and the exit status and take standard input from /dev/null.
const std::string e7700_binary = std::string(E7700_BINARY_DIR) + "/src/shell/e7700";

struct OptionCase {
    std::vector<std::string_view> arguments;
    std::optional<bool> use_mda;
};

TEST(Startup, OptionCheck) {
    // Only the first argument decides: "/MDA" in any letter case gives true, no argument gives
    // false, and another first word gives nullopt even when "/MDA" follows it.
    const OptionCase cases[] = {
        {{}, false},
        {{"/MDA"}, true},
        {{"/mda"}, true},
        {{"/mDa"}, true},
        {{"/MDA", "extra"}, true},
        {{"/MDAX"}, std::nullopt},
        {{"MDA"}, std::nullopt},
        {{"-MDA"}, std::nullopt},
        {{""}, std::nullopt},
        {{"extra", "/MDA"}, std::nullopt},
    };
    for (const OptionCase& c : cases) {
        EXPECT_EQ(parse_options(c.arguments), c.use_mda)
            << (c.arguments.empty() ? "(none)" : c.arguments[0]);
    }
}

// --help and --version are the Linux user's two questions beside /MDA, first on the line only.
TEST(Startup, HelpAndVersionAreAnsweredInsteadOfStarting) {
    EXPECT_EQ(information_text(std::vector<std::string_view>{"--version", "/MDA"}),
              "e7700 " + std::string(kReleaseVersion) + "\n");
    const auto help = information_text(std::vector<std::string_view>{"--help"});
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->starts_with("Usage: e7700 [/MDA]\n")) << *help;
    EXPECT_NE(help->find("man e7700"), std::string::npos) << *help;
    for (const std::vector<std::string_view>& other :
         {std::vector<std::string_view>{}, {"/MDA", "--help"}, {"--VERSION"}, {"-h"}}) {
        EXPECT_EQ(information_text(other), std::nullopt) << (other.empty() ? "(none)" : other[0]);
    }
}

struct ProcessResult {
    std::string output;
    int status;
};

// Captures standard output only. The status stays -1 when the command did not exit by itself, for
// example when a signal ended it.
ProcessResult run(const std::string& command) {
    ProcessResult r{"", -1};
    FILE* p = popen(command.c_str(), "r");
    char buffer[256];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) r.output.append(buffer, n);
    // Reading to end of file comes first, so the child cannot block on a full pipe while pclose
    // waits for it.
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

const std::string banner =
    "Marovelle Orvalon Operating & Maintenance Tool  Ver1.00\n"
    "Text console edition for Linux terminals\n";

TEST(Startup, ABadOptionIsRefusedAfterTheBanner) {
    const ProcessResult r = run(e7700_binary + " /MONO < /dev/null");
    EXPECT_EQ(r.output, banner + "Parameter Error !!\n");
    EXPECT_EQ(r.status, 1);
}

TEST(Startup, HelpNeedsNoTerminalAndEndsWithSuccess) {
    const ProcessResult r = run(e7700_binary + " --help < /dev/null");
    EXPECT_TRUE(r.output.starts_with("Usage: e7700")) << r.output;
    EXPECT_EQ(r.status, 0);
    // Writes to /dev/full fail with "no space left".
    EXPECT_EQ(run(e7700_binary + " --version > /dev/full").status, 1);  // not printed: no success
}

TEST(Startup, WithoutATerminalTheProgramCannotExecute) {
    // "/mda" passes the option check, so the refusal comes from the missing terminal.
    const ProcessResult not_a_tty = run(e7700_binary + " /mda < /dev/null 2>/dev/null");
    EXPECT_EQ(not_a_tty.output, banner + "Cannot execute !!\n");
    EXPECT_EQ(not_a_tty.status, 1);
}

}  // namespace
}  // namespace e7700
