// SPDX-License-Identifier: MIT
// The shell's completion of e7700ctl: the table the program gives of its own command line, and
// the bash completion script sourced in bash, asked for the completions of a few command lines
// against the built program.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/completion_table.h"
#include "cli/ctl_process.h"
#include "support/temp_dir.h"

namespace e7700::ctl {
namespace {

TEST(CompletionTable, NamesTheCommandsTheirOptionsWithValueTextsAndTheirArguments) {
    CLI::App app;
    bool flag = false;
    std::string text;
    app.add_flag("-v,--verbose", flag);
    CLI::App* get = app.add_subcommand("get", "Gets");
    get->add_option("--line", text)->option_text("LINE");
    get->add_option("--parity", text)->option_text("none|odd");
    get->add_option("--count", text);  // no value text of its own: its type's
    get->add_flag("--json", flag);
    get->add_flag("--secret", flag)->group("");
    get->add_option("FILE", text);
    app.add_subcommand("put", "Puts");

    std::ostringstream table;
    write_completion_table(app, table);
    EXPECT_EQ(table.str(),
              "command get\n"
              "command put\n"
              "option - --help\n"
              "option - -h\n"
              "option - --verbose\n"
              "option - -v\n"
              "option get --help\n"
              "option get -h\n"
              "option get --line LINE\n"
              "option get --parity none|odd\n"
              "option get --count TEXT\n"
              "option get --json\n"
              "argument get FILE\n"
              "option put --help\n"
              "option put -h\n"
              "line COM1\n"
              "line COM2\n"
              "line tcp:\n"
              "line rfc2217:\n");
}

const std::string kScript = std::string(E7700_FIXTURES) + "/../../completions/e7700ctl.bash";

// The completions bash offers for `e7700ctl LINE` typed in `directory`, which is also the home
// folder (the cursor at the end), sorted.
std::vector<std::string> completions(const std::filesystem::path& directory,
                                     const std::string& line) {
    ::setenv("E7700_COMPLETION_LINE", ("e7700ctl " + line).c_str(), 1);
    const std::string command =
        "cd '" + directory.string() + "' && HOME=\"$PWD\" bash --norc --noprofile -c '. \"" +
        kScript +
        "\" && COMP_LINE=$E7700_COMPLETION_LINE && COMP_POINT=${#COMP_LINE} && "
        "_e7700ctl \"" +
        testing::kCtl + "\" && printf \"%s\\n\" \"${COMPREPLY[@]}\"'";
    FILE* out = ::popen(command.c_str(), "r");
    std::vector<std::string> words;
    if (out == nullptr) return words;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
        std::string word(buffer);
        if (!word.empty() && word.back() == '\n') word.pop_back();
        if (!word.empty()) words.push_back(word);
    }
    EXPECT_EQ(::pclose(out), 0) << line;
    std::sort(words.begin(), words.end());
    return words;
}

class BashCompletion : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"SITE1.DBD", "old.dbd", "notes.txt"}) std::ofstream(dir / name);
        std::filesystem::create_directory(dir / "sites");
        std::filesystem::create_directory(dir / "my sites");
        std::ofstream(dir / "my sites/Site One.dbd");
    }
    testing::TempDir dir;
};

TEST_F(BashCompletion, CompletesCommandsOptionsLinesChoicesAndDatabaseFiles) {
    using Words = std::vector<std::string>;
    const struct {
        const char* line;
        Words expected;
    } cases[] = {
        {"re", {"restore"}},
        {"--ver", {"--verbose", "--version"}},
        {"backup --li", {"--line", "--line-end"}},
        {"-v restore --y", {"--yes"}},
        {"restore --verb", {"--verbose"}},  // the program's options after a command too
        {"restore --vers", {}},             // but for --version
        {"backup --line ", {"COM1", "COM2", "rfc2217:", "tcp:"}},
        {"backup --line r", {"rfc2217:"}},
        {"backup --line=C", {"COM1", "COM2"}},  // bash's word begins after the '='
        {"backup --line tcp:", {}},             // a host follows: nothing to add
        {"backup --line /dev/nu", {"/dev/null"}},
        {"restore --parity m", {"mark"}},
        {"backup --dial-mode=p", {"pulse"}},
        {"diff ", {"SITE1.DBD", "my sites", "old.dbd", "sites"}},  // .DBD in any case, folders
        {"diff SITE1.DBD o", {"old.dbd"}},
        {"listing SITE1.DBD -o ", {"SITE1.DBD", "my sites", "notes.txt", "old.dbd", "sites"}},
        {"show --screen ", {}},                                                  // a free text
        {"apply ", {"SITE1.DBD", "my sites", "notes.txt", "old.dbd", "sites"}},  // any file
        {"apply notes.txt --file ", {"SITE1.DBD", "my sites", "old.dbd", "sites"}},
        {"apply notes.txt --out=o", {"old.dbd"}},
        {"apply notes.txt --dr", {"--dry-run"}},  // its own options beside the line's
        {"apply notes.txt --hi", {"--hide-password"}},
        // A path as the shell takes it: quoted or escaped blanks, and the home folder's ~/.
        {"show my\\ sites/", {"my sites/Site One.dbd"}},
        {"show \"my sites/S", {"my sites/Site One.dbd"}},
        {"show 'my sites/", {"my sites/Site One.dbd"}},
        {"check \"my sites\"/S", {"my sites/Site One.dbd"}},
        {"diff ~/si", {"~/sites"}},
        {"apply notes.txt --file ~/S", {"~/SITE1.DBD"}},
    };
    for (const auto& c : cases) EXPECT_EQ(completions(dir.path(), c.line), c.expected) << c.line;
}

// The commands offered are those the program's help lists: the script knows none of its own.
TEST_F(BashCompletion, OffersEveryCommandTheProgramHas) {
    FILE* out = ::popen((testing::kCtl + " --help").c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::vector<std::string> listed;
    bool in_commands = false;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
        const std::string line(buffer);
        if (line.starts_with("Subcommands:")) in_commands = true;
        if (in_commands && line.starts_with("  "))
            listed.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    ::pclose(out);
    std::sort(listed.begin(), listed.end());
    ASSERT_GE(listed.size(), 6u);
    EXPECT_EQ(completions(dir.path(), ""), listed);
}

}  // namespace
}  // namespace e7700::ctl
