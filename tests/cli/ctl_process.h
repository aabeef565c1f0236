// SPDX-License-Identifier: MIT
// The built e7700ctl as a child process: its arguments, its environment (nothing inherited, so
// that no E7700_PASSWORD of the test runner leaks in), its working directory; standard output
// and standard error into files of that directory, standard input from /dev/null (or a file),
// or standard input and standard error on a terminal the test holds.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace e7700::testing {

inline const std::string kCtl = std::string(E7700_BINARY_DIR) + "/src/cli/e7700ctl";
inline const std::string kSimulator = std::string(E7700_BINARY_DIR) + "/sim/e7700-pbxsim";

struct CtlRun {
    int status = -1;  // the exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

inline std::string file_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A running e7700ctl; wait() collects its exit.
class CtlChild {
  public:
    // `standard_output`: where standard output goes instead of a file of the test (/dev/full);
    // it is then neither read nor removed. `terminal`: the slave side of a pseudo-terminal for
    // standard input and standard error (wait() then reads no standard error).
    // `standard_input`: a file to read standard input from.
    CtlChild(const std::filesystem::path& dir, std::vector<std::string> arguments,
             std::vector<std::string> environment,
             const std::optional<std::filesystem::path>& standard_output = std::nullopt,
             std::optional<int> terminal = std::nullopt,
             const std::optional<std::filesystem::path>& standard_input = std::nullopt)
        : out_(standard_output.value_or(dir / ".ctl-stdout")),
          err_(dir / ".ctl-stderr"),
          own_out_(!standard_output) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (terminal)
            posix_spawn_file_actions_adddup2(&actions, *terminal, 0);
        else
            posix_spawn_file_actions_addopen(
                &actions, 0, standard_input.value_or("/dev/null").c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(),
                                         own_out_ ? O_WRONLY | O_CREAT | O_TRUNC : O_WRONLY, 0600);
        if (terminal)
            posix_spawn_file_actions_adddup2(&actions, *terminal, 2);
        else
            posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
        arguments.insert(arguments.begin(), kCtl);
        std::vector<char*> argv;
        for (auto& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (auto& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, kCtl.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~CtlChild() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    CtlChild(const CtlChild&) = delete;
    CtlChild& operator=(const CtlChild&) = delete;

    void signal(int signal_number) {
        if (pid_ > 0) ::kill(pid_, signal_number);
    }
    // True once the program has ended (its status kept for wait()).
    bool finished() {
        if (pid_ <= 0) return true;
        if (::waitpid(pid_, &raw_status_, WNOHANG) != pid_) return false;
        pid_ = -1;
        return true;
    }
    CtlRun wait() {
        CtlRun run;
        if (pid_ > 0) {
            ::waitpid(pid_, &raw_status_, 0);
            pid_ = -1;
        }
        if (WIFEXITED(raw_status_)) run.status = WEXITSTATUS(raw_status_);
        if (own_out_) {
            run.out = file_text(out_);
            std::filesystem::remove(out_);
        }
        if (std::filesystem::exists(err_)) {
            run.err = file_text(err_);
            std::filesystem::remove(err_);
        }
        return run;
    }

  private:
    std::filesystem::path out_, err_;
    bool own_out_;
    pid_t pid_ = -1;
    int raw_status_ = -1;  // as waitpid gives it; -1 until then (no exit status)
};

inline CtlRun run_ctl(const std::filesystem::path& dir, std::vector<std::string> arguments,
                      std::vector<std::string> environment = {}) {
    return CtlChild(dir, std::move(arguments), std::move(environment)).wait();
}

}  // namespace e7700::testing
