// SPDX-License-Identifier: MIT
// The built e7700ctl backup-all against several e7700-pbxsim at once, each with its own data:
// a first run, a run after one site's data changed (that site and its field, one commit, the
// .txt diff), sites that fail beside sites that are done, a stop, a sites file that is refused
// before anything is contacted, and --only.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cli/checked_data.h"
#include "cli/ctl_process.h"
#include "cli/e2e_support.h"
#include "files/database_file.h"
#include "platform/child_process.h"
#include "sim/simulator_process.h"
#include "support/temp_dir.h"

namespace e7700 {
namespace {

namespace fs = std::filesystem;
using sim::SimulatorProcess;
using testing::CtlRun;
using testing::data_of;
using testing::file_text;
using testing::tcp_line;

// Each simulator expects this password unless add_site is given another, and the program gets it
// through E7700_PASSWORD. A site started with a different one therefore fails at login.
constexpr std::string_view kPassword = "2468";
const fs::path kFixtures = E7700_FIXTURES;

// The name serves twice: as the table [site.NAME] of the sites file and as the stem of the backup,
// NAME.DBD. The pointer owns the running simulator, so the site can move into the vector while its
// process goes on.
struct SimulatedSite {
    std::string name;
    std::unique_ptr<SimulatorProcess> pbx;
    int port = 0;
};

// A test calls add_site for each PBX, then write_sites, then backup_all. The order matters,
// because a port is known only once its simulator runs, and write_sites puts the ports into the
// file the program reads.
class BackupAll : public ::testing::Test {
  protected:
    // A simulated PBX with the data of a fixture (and the password of the test unless given).
    void add_site(const std::string& name, const std::string& fixture,
                  std::vector<std::string> options = {}, std::string_view password = kPassword) {
        // Port 0 lets the system choose a free port, so several simulators can listen at once. The
        // options of the caller come after these.
        options.insert(options.begin(), {"--listen", "127.0.0.1:0"});
        if (!fixture.empty()) options.insert(options.end(), {"--load", (kFixtures / fixture)});
        SimulatedSite site{name, std::make_unique<SimulatorProcess>(testing::kSimulator, options,
                                                                    std::string(password))};
        site.port = site.pbx->port();
        // A fatal assertion leaves only this helper, not the test that called it. A site without a
        // port is then never added to `sites`.
        ASSERT_GT(site.port, 0) << name;
        sites.push_back(std::move(site));
    }
    // The sites file of the sites, each on its simulator's line, and `extra` after them.
    void write_sites(const std::string& extra = "") {
        std::ofstream out(dir / "sites.toml");
        out << "[defaults]\ncomment = \"NIGHTLY\"\n";
        for (const SimulatedSite& s : sites)
            out << "\n[site." << s.name << "]\nline = \"" << tcp_line(s.port) << "\"\n";
        out << extra;
    }
    // The paths are relative because the program runs in the temporary folder. PATH lets it find
    // git, and HOME is the temporary folder since git looks there for a user's own settings.
    CtlRun backup_all(std::vector<std::string> options = {}) {
        std::vector<std::string> arguments = {"backup-all", "--sites", "sites.toml", "--dir",
                                              "backups"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return testing::run_ctl(dir.path(), arguments,
                                {"E7700_PASSWORD=" + std::string(kPassword), "PATH=/usr/bin:/bin",
                                 "HOME=" + dir.path().string()});
    }
    // Runs in the backup folder, so it asks about the history kept there. The check is an EXPECT
    // because a fatal assertion can't be used in a function that returns a value; the output is
    // returned after a failure too.
    std::string git(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "git");
        const ChildResult r = run_program(arguments, dir / "backups");
        EXPECT_EQ(r.status, 0) << r.output;
        return r.output;
    }
    fs::path backup(const std::string& name) const { return dir / "backups" / (name + ".DBD"); }

    // Declared before `sites` and so destroyed after it: the simulators, some of which log into
    // this folder, go first.
    testing::TempDir dir;
    std::vector<SimulatedSite> sites;
};

TEST_F(BackupAll, AFirstRunIsAllNewAndASecondTellsExactlyTheChangeInOneCommit) {
    add_site("hq", "SITE.DBD");
    add_site("branch-7", "SAMPLE.DBD");
    add_site("depot", "STATIONS.DBD");
    write_sites();

    const CtlRun first = backup_all({"--git"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "hq: new\nbranch-7: new\ndepot: new\n");
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole database files; the
    // site's name is told instead.
    EXPECT_EQ(first.err, "");
    // (STATIONS.DBD covers the master unit only: the simulator holds more than it.)
    for (const auto& [name, fixture] : {std::pair{"hq", "SITE.DBD"}, {"branch-7", "SAMPLE.DBD"}})
        EXPECT_TRUE(data_of(file_text(backup(name))) == data_of(file_text(kFixtures / fixture)))
            << name;
    // The three sites share a single commit, made once for the run and not once for each site.
    EXPECT_EQ(git({"rev-list", "--count", "HEAD"}), "1\n");
    EXPECT_EQ(git({"ls-files"}),
              ".gitattributes\nbranch-7.DBD\nbranch-7.txt\ndepot.DBD\ndepot.txt\nhq.DBD\nhq.txt\n");
    const std::string hq_text = file_text(dir / "backups/hq.txt");
    EXPECT_NE(hq_text.find("Timer, Hold Recall Time: "), std::string::npos);
    EXPECT_NE(hq_text.find("Miscellaneous, Password: ****\n"), std::string::npos);
    // The masked line above shows that the field is there. This search covers the rest of the
    // text, so the password can't turn up under another field either.
    EXPECT_EQ(hq_text.find("4711"), std::string::npos) << "SITE.DBD's password";
    EXPECT_NE(file_text(dir / "backups/.gitattributes").find("*.DBD diff=e7700"),
              std::string::npos);

    // branch-7's Transfer Recall Time is changed at the PBX.
    auto changed = std::make_unique<SystemDataImage>();
    // The change reaches the PBX as a technician's would: the fixture is loaded, one field is
    // typed in, the result is saved as a file and then restored over the line. The simulators keep
    // running between the runs, so the second run reads what the restore wrote.
    ASSERT_TRUE(succeeded(load_database_file(*changed, kFixtures / "SAMPLE.DBD")));
    testing::type_into(*changed, "Timer, Transfer Recall Time", "08");
    ASSERT_EQ(save_database_file(*changed, dir / "CHANGED.DBD", ""), SaveResult::saved);
    const CtlRun restore = testing::run_ctl(
        dir.path(), {"restore", "--yes", "--line", tcp_line(sites[1].port), "CHANGED.DBD"},
        {"E7700_PASSWORD=" + std::string(kPassword)});
    ASSERT_EQ(restore.status, 0) << restore.err;

    const CtlRun second = backup_all({"--git"});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out,
              "hq: unchanged\n"
              "branch-7: changed: 1 field (Timer, Transfer Recall Time: [00] -> [08])\n"
              "depot: unchanged\n");
    EXPECT_EQ(git({"rev-list", "--count", "HEAD"}), "2\n");
    // Only the two files of branch-7 are in the commit. Had the unchanged sites' files been
    // written with any difference, hq or depot would be listed here.
    EXPECT_EQ(git({"show", "--format=", "--name-only", "HEAD"}), "branch-7.DBD\nbranch-7.txt\n");
    const std::string message = git({"log", "-1", "--format=%B"});
    // The message ends in two line ends: its own last one and the one git log adds after the %B
    // text.
    EXPECT_EQ(message,
              "backup-all: changed branch-7\n\n"
              "branch-7: 1 field\n"
              "  Timer, Transfer Recall Time: [00] -> [08]\n\n");
    const std::string patch = git({"show", "--format=", "HEAD", "--", "branch-7.txt"});
    EXPECT_NE(patch.find("\n-Timer, Transfer Recall Time: [00]\n+Timer, Transfer Recall Time: "
                         "[08]\n"),
              std::string::npos)
        << patch;
    // With the diff driver of .gitattributes enabled, the backup's own diff reads as fields.
    git({"config", "diff.e7700.textconv", testing::kCtl + " show --hide-password"});
    const std::string fields = git({"show", "--format=", "HEAD", "--", "branch-7.DBD"});
    EXPECT_NE(fields.find("\n+Timer, Transfer Recall Time: [08]\n"), std::string::npos) << fields;

    // Nothing changed: no commit.
    const CtlRun third = backup_all({"--git"});
    EXPECT_EQ(third.status, 0) << third.err;
    EXPECT_EQ(git({"rev-list", "--count", "HEAD"}), "2\n");
}

// A folder inside another git work tree gets a history of its own: the backups hold the
// system password, and that repository was made for something else.
TEST_F(BackupAll, AFolderInsideAnotherWorkTreeKeepsItsOwnHistory) {
    add_site("hq", "SITE.DBD");
    write_sites();
    // Runs git one level above the backup folder, in the repository around it. The -c options give
    // the commit an author without depending on any git configuration.
    const auto outer = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"git", "-c", "user.name=t", "-c", "user.email=t@t"});
        const ChildResult r = run_program(arguments, dir.path());
        EXPECT_EQ(r.status, 0) << r.output;
        return r.output;
    };
    outer({"init", "-q"});
    outer({"add", "sites.toml"});
    outer({"commit", "-q", "-m", "sites"});

    const CtlRun r = backup_all({"--git"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Still the one commit made above, and still only sites.toml in it: the backups were neither
    // committed nor staged in the outer repository.
    EXPECT_EQ(outer({"rev-list", "--count", "HEAD"}), "1\n");
    EXPECT_EQ(outer({"ls-files"}), "sites.toml\n");
    // Git prints the top folder with symbolic links resolved, so the expected path has to be made
    // canonical as well. Without that the check would fail wherever the temporary folder is
    // reached through a link.
    EXPECT_EQ(git({"rev-parse", "--show-toplevel"}),
              fs::canonical(dir / "backups").string() + "\n");
    EXPECT_EQ(git({"ls-files"}), ".gitattributes\nhq.DBD\nhq.txt\n");
}

// Each failed site's line says why, as backup would have told it: cron's mail holds nothing
// else.
TEST_F(BackupAll, FailedSitesKeepTheirOldBackupWhileTheOthersAreDone) {
    add_site("hq", "SITE.DBD");
    // This simulator wants 1357 while the run sends 2468, so the line opens and the login is what
    // fails.
    add_site("wrong-password", "SAMPLE.DBD", {}, "1357");
    // Nothing listens on this port, so the connection itself is refused. The site has no
    // simulator, which is why it goes into the file as extra text and not through add_site.
    const std::string down = tcp_line(testing::closed_port());
    write_sites("\n[site.down]\nline = \"" + down + "\"\n");
    fs::create_directory(dir / "backups");
    for (const char* name : {"wrong-password", "down"})
        fs::copy_file(kFixtures / "CO_LINES.DBD", backup(name));
    // The old backups come from a fixture that no simulator here holds, so a replaced file would
    // be noticed.
    const std::string old = file_text(kFixtures / "CO_LINES.DBD");

    const CtlRun r = backup_all({"--jobs", "3", "--git"});
    // One finished site doesn't make the run a success. The run has its own status, 12, while each
    // failed site's line carries the status of its own failure: 5 for the password, 3 for the
    // line.
    EXPECT_EQ(r.status, 12) << r.err;
    const std::string wrong_password =
        "wrong password on " + tcp_line(sites[1].port) + " (Illegal PASSWORD) (exit 5)";
    const std::string refused =
        "cannot open the line on " + down +
        " (Communication port initialize error): " + std::strerror(ECONNREFUSED) + " (exit 3)";
    EXPECT_EQ(r.out, "hq: new\nwrong-password: failed: " + wrong_password +
                         "\ndown: failed: " + refused + "\n");
    // The history names them with the same reasons.
    const std::string message = git({"log", "-1", "--format=%B"});
    EXPECT_NE(message.find("Not backed up (the last backup stays):\n  wrong-password: " +
                           wrong_password + "\n  down: " + refused + "\n"),
              std::string::npos)
        << message;
    EXPECT_TRUE(file_text(backup("wrong-password")) == old);
    EXPECT_TRUE(file_text(backup("down")) == old);
    EXPECT_TRUE(data_of(file_text(backup("hq"))) == data_of(file_text(kFixtures / "SITE.DBD")));
    // The failed sites have no .txt beside their .DBD: in this run only hq, which was backed up,
    // got one.
    EXPECT_EQ(testing::TempDir::names_of(dir / "backups"),
              (std::vector<std::string>{".git", ".gitattributes", "down.DBD", "hq.DBD", "hq.txt",
                                        "wrong-password.DBD"}))
        << "no temporary file is left";

    // With --verbose each site's messages come on standard error.
    const CtlRun verbose = testing::run_ctl(
        dir.path(),
        {"-v", "backup-all", "--sites", "sites.toml", "--dir", "backups", "--only", "down"},
        {"E7700_PASSWORD=" + std::string(kPassword)});
    // With --only the failing site is the whole run, and the status is 12 again, the same as when
    // another site was done.
    EXPECT_EQ(verbose.status, 12);
    EXPECT_NE(verbose.err.find("e7700ctl: down: cannot open the line on tcp:"), std::string::npos)
        << verbose.err;
}

TEST_F(BackupAll, AStopEndsTheRunningSitesStartsNoOtherAndKeepsTheOldBackups) {
    // Slow replies keep the reads going while the signal comes; two run, the third waits.
    for (const char* name : {"a", "b"})
        add_site(name, "SITE.DBD",
                 {"--reply-delay", "50", "--log", (dir / (std::string(name) + ".log")).string()});
    // The third site needs no delay or log: with --jobs 2 it is still waiting when the signal
    // comes.
    add_site("c", "SAMPLE.DBD");
    write_sites();
    fs::create_directory(dir / "backups");
    for (const char* name : {"a", "b"}) fs::copy_file(kFixtures / "CO_LINES.DBD", backup(name));
    const std::string old = file_text(kFixtures / "CO_LINES.DBD");

    testing::CtlChild run(
        dir.path(), {"backup-all", "--sites", "sites.toml", "--dir", "backups", "--jobs", "2"},
        {"E7700_PASSWORD=" + std::string(kPassword)});
    // Waiting until both logs show a record read makes sure that the signal meets two reads under
    // way. Sent earlier, it could arrive before a site was even called.
    ASSERT_TRUE(testing::logged(dir / "a.log", "record read"));
    ASSERT_TRUE(testing::logged(dir / "b.log", "record read"));
    run.signal(SIGINT);
    const CtlRun r = run.wait();
    // 130 is 128 plus 2, the number of SIGINT, as shells report a program ended by that signal.
    // The line of c says the same although c was never started.
    EXPECT_EQ(r.status, 130) << r.err;
    EXPECT_EQ(r.out,
              "a: failed: interrupted (exit 130)\n"
              "b: failed: interrupted (exit 130)\n"
              "c: failed: interrupted (exit 130)\n");
    for (const char* name : {"a", "b"}) {
        EXPECT_TRUE(file_text(backup(name)) == old) << name;
        EXPECT_TRUE(testing::logged(dir / (std::string(name) + ".log"), "\"text\":\"BYE\""))
            << name << " logged out";
    }
    // No c.DBD and no half-written file: the folder holds just the two old backups.
    EXPECT_EQ(testing::TempDir::names_of(dir / "backups"),
              (std::vector<std::string>{"a.DBD", "b.DBD"}));
}

TEST_F(BackupAll, AMalformedSitesFileIsRefusedBeforeAnySiteIsContacted) {
    add_site("hq", "SITE.DBD", {"--log", (dir / "hq.log").string()});
    write_sites("\n[site.depot]\nline = \"COM1\"\nbaud = 2401\n");
    const CtlRun r = backup_all({"--git"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("sites.toml:9: site.depot.baud: 2401 not in"), std::string::npos) << r.err;
    // The file is checked before the backup folder is made, so a refusal leaves nothing behind.
    // The next check shows that hq, whose own entry is valid, wasn't called.
    EXPECT_FALSE(fs::exists(dir / "backups"));
    EXPECT_EQ(file_text(dir / "hq.log").find("received"), std::string::npos)
        << file_text(dir / "hq.log");
}

// A run while another still holds the folder is refused at once: both would call the same PBXs
// and race for the history.
TEST_F(BackupAll, ARunIntoAFolderAnotherRunHoldsIsRefusedBeforeAnySiteIsContacted) {
    add_site("hq", "SITE.DBD", {"--log", (dir / "hq.log").string()});
    write_sites();
    fs::create_directory(dir / "backups");
    // The lock is taken on the folder itself, through a descriptor of this test. O_CLOEXEC keeps
    // that descriptor out of the programs started below, which would otherwise share the lock.
    const int held = ::open((dir / "backups").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const CtlRun refused = backup_all({"--git"});
    ::close(held);
    EXPECT_EQ(refused.status, 12);
    EXPECT_EQ(refused.out, "");
    // The PID in the message is this test's own, as the holder of the lock.
    EXPECT_NE(refused.err.find("backups: in use by another backup-all (PID " +
                               std::to_string(::getpid()) + "): no site was backed up"),
              std::string::npos)
        << refused.err;
    // The refused run leaves no lock file, no repository and no backup in the folder.
    EXPECT_EQ(testing::TempDir::names_of(dir / "backups"), std::vector<std::string>{});
    EXPECT_EQ(file_text(dir / "hq.log").find("received"), std::string::npos);

    // Closing the descriptor released the lock. The same command now succeeds in the same folder,
    // so it was the lock that stopped it and not the folder being there already.
    const CtlRun free = backup_all({"--git"});
    EXPECT_EQ(free.status, 0) << free.err;
    EXPECT_EQ(free.out, "hq: new\n");
}

TEST_F(BackupAll, OnlyBacksUpTheSitesItNames) {
    add_site("hq", "SITE.DBD");
    add_site("branch-7", "SAMPLE.DBD");
    add_site("depot", "STATIONS.DBD");
    write_sites();
    const CtlRun r = backup_all({"--only", "depot", "hq"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "hq: new\ndepot: new\n");  // in the file's order
    // Without --git the run writes only the .DBD files: no .txt, no .gitattributes and no
    // repository.
    EXPECT_EQ(testing::TempDir::names_of(dir / "backups"),
              (std::vector<std::string>{"depot.DBD", "hq.DBD"}));

    const CtlRun unknown = backup_all({"--only", "nowhere"});
    // An unknown name ends with status 2, like a malformed sites file, and not with the 12 of
    // sites that failed.
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("no site \"nowhere\""), std::string::npos) << unknown.err;
}

}  // namespace
}  // namespace e7700
