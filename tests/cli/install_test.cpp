// SPDX-License-Identifier: MIT
// make install's rules: the three programs, their manual pages, the bash completion, the
// examples and the backup service and timer (which systemd-analyze accepts) under the prefix,
// staged in DESTDIR; the pages are roff that groff reads without a warning; every program and
// text names the one release.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "cli/ctl_process.h"
#include "support/temp_dir.h"
#include "version.h"

namespace e7700 {
namespace {

namespace fs = std::filesystem;

// Both tests shell out and judge the result from outside. The first stages an install of the build
// tree and checks the files that land there, so the programs must be built beforehand: cmake
// --install only copies. The second reads the pages from the source tree, two levels above the
// fixtures, and needs no install.
const std::string kSourceDir = std::string(E7700_FIXTURES) + "/../..";

TEST(Install, PutsTheProgramsPagesCompletionAndExamplesUnderThePrefixInDestdir) {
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
    for (const char* page : {"e7700.1", "e7700ctl.1", "e7700-pbxsim.1"}) {
        const fs::path p = prefix / "share/man/man1" / page;
        const std::string text = testing::file_text(p);
        EXPECT_TRUE(text.starts_with(".TH ")) << p;
        // The footer names the release, as --version does.
        EXPECT_NE(text.substr(0, text.find('\n'))
                      .find(" \"e7700 " + std::string(kReleaseVersion) + "\" "),
                  std::string::npos)
            << p;
    }
    EXPECT_EQ(testing::file_text(prefix / "share/bash-completion/completions/e7700ctl"),
              testing::file_text(kSourceDir + "/completions/e7700ctl.bash"));
    for (const char* doc : {"README.md", "NEWS.md", "examples/cards.json"})
        EXPECT_TRUE(fs::is_regular_file(prefix / "share/doc/e7700" / doc)) << doc;
}

// The installed README is the manual of whoever has the package: each document it links to
// (the engineering keys, the simulator's) must be there, where the link says.
TEST(Install, EveryDocumentTheReadmeLinksToIsInstalledBesideIt) {
    testing::TempDir stage;
    const std::string command = "DESTDIR=" + stage.path().string() + " cmake --install " +
                                E7700_BINARY_DIR + " --prefix /usr >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const fs::path docs = stage.path() / "usr/share/doc/e7700";
    const std::string readme = testing::file_text(docs / "README.md");
    int links = 0;
    for (auto at = readme.find("]("); at != std::string::npos; at = readme.find("](", at + 2)) {
        const std::string target = readme.substr(at + 2, readme.find(')', at) - at - 2);
        if (target.starts_with("#") || target.find("://") != std::string::npos) continue;
        ++links;
        EXPECT_TRUE(fs::is_regular_file(docs / target.substr(0, target.find('#')))) << target;
    }
    EXPECT_GE(links, 3);
}

TEST(ManualPages, AreReadByGroffWithoutAWarning) {
    for (const char* page : {"e7700.1", "e7700ctl.1", "e7700-pbxsim.1"}) {
        const std::string path = std::string(E7700_BINARY_DIR) + "/man/" + page;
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

struct ProcessOutput {
    std::string text;
    int status = -1;
};

ProcessOutput run(const std::string& command) {
    ProcessOutput out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out.text += buffer;
    const int status = ::pclose(pipe);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST(Release, EveryProgramPrintsItsNameAndTheOneVersion) {
    const std::string build = E7700_BINARY_DIR;
    const struct {
        std::string path;
        const char* name;
    } programs[] = {{build + "/src/shell/e7700", "e7700"},
                    {build + "/src/cli/e7700ctl", "e7700ctl"},
                    {build + "/sim/e7700-pbxsim", "e7700-pbxsim"}};
    for (const auto& p : programs) {
        const ProcessOutput out = run(p.path + " --version </dev/null 2>&1");
        EXPECT_EQ(out.text, std::string(p.name) + " " + std::string(kReleaseVersion) + "\n");
        EXPECT_EQ(out.status, 0) << p.name;
    }
}

// The release notes and the package's changelog are written by hand: they must name the
// release that CMake builds.
TEST(Release, TheNewsAndThePackageChangelogBeginWithTheRelease) {
    const std::string version(kReleaseVersion);
    const std::string news = testing::file_text(kSourceDir + "/NEWS.md");
    const auto first = news.find("\n## ");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(news.substr(first + 4, news.find('\n', first + 1) - first - 4), version);
    const std::string changelog = testing::file_text(kSourceDir + "/debian/changelog");
    EXPECT_TRUE(changelog.starts_with("e7700 (" + version + ") ")) << changelog.substr(0, 40);
}

// The page as man shows it.
std::string rendered(const char* page) {
    const std::string command =
        "groff -man -Tutf8 -P-cbou " + kSourceDir + "/docs/man/" + page + " 2>/dev/null";
    FILE* out = ::popen(command.c_str(), "r");
    std::string text;
    char buffer[512];
    while (out != nullptr && std::fgets(buffer, sizeof buffer, out) != nullptr) text += buffer;
    if (out != nullptr) ::pclose(out);
    return text;
}

// crontab(5) continues no line and takes % as a line end unless it is written \%.
TEST(ManualPages, TheCronExampleIsOneLineThatCanBePastedIntoACrontab) {
    const std::string page = rendered("e7700ctl.1");
    const auto at = page.find("30 2 * * * ");
    ASSERT_NE(at, std::string::npos) << page;
    const std::string line = page.substr(at, page.find('\n', at) - at);
    EXPECT_TRUE(line.ends_with(".DBD")) << line;
    EXPECT_NE(line.find("e7700ctl backup --line /dev/ttyUSB0 --password-file"), std::string::npos)
        << line;
    for (auto p = line.find('%'); p != std::string::npos; p = line.find('%', p + 1))
        EXPECT_EQ(line[p - 1], '\\') << line;
}

TEST(Install, PutsTheBackupServiceAndTimerUnderThePrefixForSystemd) {
    // Installed under the prefix itself, so that the service's program is really there.
    testing::TempDir prefix;
    const std::string install = "cmake --install " + std::string(E7700_BINARY_DIR) + " --prefix " +
                                prefix.path().string() + " >/dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0) << install;
    const fs::path units = prefix.path() / "lib/systemd/system";
    const std::string service = testing::file_text(units / "e7700-backup.service");
    const std::string timer = testing::file_text(units / "e7700-backup.timer");
    EXPECT_NE(service.find("\nExecStart=" + (prefix.path() / "bin/e7700ctl").string() +
                           " backup-all --sites /etc/e7700/sites.toml --dir "
                           "/var/lib/e7700/backups --git\n"),
              std::string::npos)
        << service;
    for (const char* setting : {"StateDirectory=e7700/backups", "SupplementaryGroups=dialout",
                                "ProtectSystem=strict", "PrivateTmp=yes", "NoNewPrivileges=yes"})
        EXPECT_NE(service.find(std::string("\n") + setting + "\n"), std::string::npos) << setting;
    for (const char* setting : {"Persistent=true", "RandomizedDelaySec=", "OnCalendar="})
        EXPECT_NE(timer.find(std::string("\n") + setting), std::string::npos) << setting;
    EXPECT_FALSE(fs::exists(units / "timers.target.wants")) << "installed, not enabled";

    if (run("command -v systemd-analyze >/dev/null").status != 0)
        GTEST_SKIP() << "systemd-analyze is not installed: the units are not verified";
    // Documentation= names the manual page, installed under the prefix too.
    const ProcessOutput verified =
        run("MANPATH=" + (prefix.path() / "share/man").string() + " systemd-analyze verify " +
            (units / "e7700-backup.service").string() + " " +
            (units / "e7700-backup.timer").string() + " 2>&1");
    EXPECT_EQ(verified.status, 0) << verified.text;
    EXPECT_EQ(verified.text, "");
}

// An install into a prefix or a staging directory builds and copies; installing packages is
// make deps' job (as root it would run apt-get).
TEST(Install, MakeInstallNeverInstallsPackages) {
    const ProcessOutput plan = run("make -n -C " + kSourceDir + " install DESTDIR=/stage 2>&1");
    ASSERT_EQ(plan.status, 0) << plan.text;
    EXPECT_NE(plan.text.find("cmake --install"), std::string::npos) << plan.text;
    for (const char* step : {"install-deps", "apt-get", "make deps"})
        EXPECT_EQ(plan.text.find(step), std::string::npos) << step << " in:\n" << plan.text;
}

// The package names of a whitespace- and comma-separated list, without versions, build
// profiles and comments.
std::set<std::string> package_names(const std::string& text) {
    std::string plain;
    char closing = 0;  // inside "(>= 3.25)" or "<!nocheck>": what ends it
    bool comment = false;
    for (char c : text) {
        if (c == '\n') comment = false;
        if (c == '#') comment = true;
        if (comment) continue;
        if (closing != 0) {
            if (c == closing) closing = 0;
            continue;
        }
        if (c == '(' || c == '<') {
            closing = c == '(' ? ')' : '>';
            continue;
        }
        plain += c == ',' ? ' ' : c;
    }
    std::set<std::string> names;
    std::istringstream words(plain);
    for (std::string word; words >> word;) names.insert(word);
    return names;
}

// A fresh machine gets its packages from install-deps.sh: a package build must find there
// every package it needs, and a library the project builds with must be in the package's
// Build-Depends, or the package would build here and fail in a clean chroot.
TEST(Release, ThePackagesBuildDependsAreWhatInstallDepsInstalls) {
    const std::string script = testing::file_text(kSourceDir + "/scripts/install-deps.sh");
    const auto start = script.find("packages=(");
    ASSERT_NE(start, std::string::npos);
    const auto end = script.find(')', start);
    const std::set<std::string> installed =
        package_names(script.substr(start + 10, end - start - 10));

    const std::string control = testing::file_text(kSourceDir + "/debian/control");
    const auto field = control.find("\nBuild-Depends:");
    ASSERT_NE(field, std::string::npos);
    std::string build_depends;
    for (auto at = field + 15; at < control.size();) {
        const auto line_end = std::min(control.find('\n', at + 1), control.size());
        build_depends += control.substr(at, line_end - at) + "\n";
        at = line_end;
        if (at + 1 >= control.size() || control[at + 1] != ' ') break;  // no continuation
    }
    std::set<std::string> needed = package_names(build_depends);
    ASSERT_EQ(needed.erase("debhelper-compat"), 1u);
    needed.insert("debhelper");

    for (const std::string& p : needed)
        EXPECT_TRUE(installed.count(p)) << p << " is a Build-Depends that install-deps.sh lacks";
    // The fuzzing runtime serves `make fuzz` with clang only, never the package's build.
    const std::set<std::string> not_for_the_package = {"libclang-rt-14-dev"};
    for (const std::string& p : installed) {
        if (!p.ends_with("-dev") || not_for_the_package.count(p)) continue;
        EXPECT_TRUE(needed.count(p)) << p << " is installed for the build but no Build-Depends";
    }
}

}  // namespace
}  // namespace e7700
