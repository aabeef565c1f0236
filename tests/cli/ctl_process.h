// The built e7700ctl as a child process: its arguments, its environment (nothing inherited, so
// that no E7700_PASSWORD of the test runner leaks in), its working directory; standard output
// and standard error into files of that directory, standard input from /dev/null.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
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

inline CtlRun run_ctl(const std::filesystem::path& dir, std::vector<std::string> arguments,
                      std::vector<std::string> environment = {}) {
    const auto out = dir / ".ctl-stdout", err = dir / ".ctl-stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    arguments.insert(arguments.begin(), kCtl);
    std::vector<char*> argv;
    for (auto& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    CtlRun run;
    pid_t pid = -1;
    if (posix_spawn(&pid, kCtl.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = file_text(out);
    run.err = file_text(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}

}  // namespace e7700::testing
