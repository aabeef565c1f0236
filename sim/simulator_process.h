// SPDX-License-Identifier: MIT
// e7700-pbxsim as a child process, for tests and benchmarks that need the real program: its
// standard output on a pipe (to read the port it listens on), its standard error discarded, the
// password in its environment. Only this pid is ever signalled.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <string>
#include <vector>

namespace e7700::sim {

class SimulatorProcess {
  public:
    SimulatorProcess(const std::string& program, std::vector<std::string> arguments,
                     const std::string& password) {
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        arguments.insert(arguments.begin(), program);
        std::vector<char*> argv;
        for (auto& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::string env = "E7700_SIM_PASSWORD=" + password;
        char* envp[] = {env.data(), nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        stdout_ = out[0];
    }
    ~SimulatorProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (stdout_ >= 0) ::close(stdout_);
    }
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    // The port from "e7700-pbxsim: listening on 127.0.0.1:PORT", or 0 when it did not start.
    int port() {
        std::smatch m;
        const std::string line = first_line();
        if (!std::regex_search(line, m, std::regex("listening on 127\\.0\\.0\\.1:([0-9]+)$")))
            return 0;
        return std::stoi(m[1]);
    }
    // The device from "e7700-pbxsim: pty /dev/pts/N", or "" when it did not start.
    std::string pty() {
        std::smatch m;
        const std::string line = first_line();
        if (!std::regex_search(line, m, std::regex("pty (/dev/pts/[0-9]+)$"))) return {};
        return m[1];
    }
    // The next line the program printed (10 s at most).
    std::string first_line() {
        std::string line;
        char c;
        pollfd p{stdout_, POLLIN, 0};
        while (::poll(&p, 1, 10'000) == 1 && ::read(stdout_, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }

  private:
    pid_t pid_ = -1;
    int stdout_ = -1;
};

}  // namespace e7700::sim
