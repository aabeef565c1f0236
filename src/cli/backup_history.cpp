// SPDX-License-Identifier: MIT
#include "cli/backup_history.h"

#include <unistd.h>

#include <fstream>
#include <memory>

#include "cli/fleet_summary.h"
#include "cli/output_file.h"
#include "cli/screen_fields.h"
#include "files/database_file.h"
#include "platform/child_process.h"
#include "screens/registry.h"

namespace e7700::ctl {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAttributesFile = ".gitattributes";
constexpr const char* kAttributes =
    "# git diff of the backups as their fields, once enabled:\n"
    "#   git config diff.e7700.textconv \"e7700ctl show --hide-password\"\n"
    "*.DBD diff=e7700\n";

// git's output for a message: its last line holds the reason.
std::string last_line(const std::string& output) {
    const auto end = output.find_last_not_of("\n ");
    if (end == std::string::npos) return "no output";
    const auto start = output.rfind('\n', end);
    return output.substr(start == std::string::npos ? 0 : start + 1,
                         end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// Runs git; false with `error` naming the step (`what`) and git's reason when it failed.
bool git(const fs::path& folder, std::string_view what, std::vector<std::string> arguments,
         std::string& error) {
    arguments.insert(arguments.begin(), "git");
    const ChildResult r = run_program(arguments, folder);
    if (r.status == 0) return true;
    error = r.status < 0 ? "cannot run git (is it installed?)"
                         : "git " + std::string(what) + ": " + last_line(r.output);
    return false;
}

bool write_text(const fs::path& target, const std::string& text, std::string& error) {
    auto file = OutputFile::create(target, error);
    if (!file) return false;
    std::ofstream out(file->path(), std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        error = target.string() + ": cannot be written";
        return false;
    }
    return file->commit(error);
}

// Whether the folder is the top of a git work tree of its own. A folder inside another work
// tree is not: that repository was made for something else, with its own readers and remotes,
// and the backups hold the system password.
bool own_work_tree(const fs::path& folder, const ChildResult& top) {
    if (top.status != 0) return false;
    std::string path = top.output;
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
    std::error_code ec;
    return fs::equivalent(path, folder, ec);
}

// A name and address for commits where git has none configured (a service's user).
std::vector<std::string> identity_if_unset(const fs::path& folder) {
    if (run_program({"git", "config", "user.email"}, folder).status == 0) return {};
    char host[256] = "localhost";
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    return {"-c", "user.name=e7700ctl backup-all", "-c",
            std::string("user.email=e7700ctl@") + (host[0] != '\0' ? host : "localhost")};
}

}  // namespace

std::optional<std::string> backup_text(const fs::path& backup) {
    auto image = std::make_unique<SystemDataImage>();
    if (!succeeded(load_database_file(*image, backup))) return std::nullopt;
    std::string text;
    for_each_field_line(*image, screen_modules(), true,
                        [&](const std::string& line) { text += line + "\n"; });
    return text;
}

std::optional<BackupHistory> BackupHistory::open(const fs::path& folder, std::string& error) {
    const ChildResult top = run_program({"git", "rev-parse", "--show-toplevel"}, folder);
    if (top.status < 0) {
        error = "cannot run git (is it installed?)";
        return std::nullopt;
    }
    // Git keeps what it is given readable by all unless told otherwise; the backups hold the
    // system password, so the history is its owner's only, as the backups are.
    if (!own_work_tree(folder, top) && !git(folder, "init", {"init", "-q", "--shared=0600"}, error))
        return std::nullopt;
    std::error_code ec;
    if (!fs::exists(folder / kAttributesFile, ec) &&
        !write_text(folder / kAttributesFile, kAttributes, error))
        return std::nullopt;
    return BackupHistory(folder);
}

bool BackupHistory::record(const std::vector<Site>& sites, const std::vector<SiteOutcome>& outcomes,
                           std::string& error) {
    std::vector<std::string> paths = {kAttributesFile};
    for (std::size_t i = 0; i < sites.size(); ++i) {
        if (outcomes[i].result == SiteResult::failed) continue;
        const fs::path backup = backup_file(folder_, sites[i]);
        const auto text = backup_text(backup);
        if (!text) {
            error = backup.string() + ": cannot be read back";
            return false;
        }
        const std::string rendering = sites[i].name + ".txt";
        if (!write_text(folder_ / rendering, *text, error)) return false;
        paths.push_back(backup.filename().string());
        paths.push_back(rendering);
    }
    std::vector<std::string> add = {"add", "--"};
    add.insert(add.end(), paths.begin(), paths.end());
    if (!git(folder_, "add", add, error)) return false;
    std::vector<std::string> staged = {"git", "diff", "--cached", "--quiet", "--"};
    staged.insert(staged.end(), paths.begin(), paths.end());
    if (run_program(staged, folder_).status == 0) return true;  // nothing new to keep
    // Only these paths: whatever else someone has staged in the work tree stays staged.
    std::vector<std::string> commit = identity_if_unset(folder_);
    commit.insert(commit.end(), {"commit", "-q", "-m", commit_message(sites, outcomes), "--"});
    commit.insert(commit.end(), paths.begin(), paths.end());
    return git(folder_, "commit", commit, error);
}

}  // namespace e7700::ctl
