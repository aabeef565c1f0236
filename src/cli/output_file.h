// A text output that appears whole or not at all: it is written to a temporary file, which
// then replaces the named file (renamed over it) or is copied to standard output. A failure, or
// leaving without commit(), removes the temporary and leaves the named file as it was.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace e7700::ctl {

class OutputFile {
  public:
    // Into `target`, or standard output without one. Nothing, and `error` says why, when no
    // temporary file can be made (for a target: beside it, so that the rename stays on its
    // file system; for standard output: in a private directory under TMPDIR or /tmp).
    static std::optional<OutputFile> create(const std::optional<std::filesystem::path>& target,
                                            std::string& error);
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&&) = delete;
    ~OutputFile();

    // Where the contents are to be written; an empty file when made.
    const std::filesystem::path& path() const { return temporary_; }
    // Puts the contents in place; false, and `error` says why, when that failed. A reader that
    // closed standard output early (a pipe into head) gives false with an empty error.
    bool commit(std::string& error);

  private:
    OutputFile(std::optional<std::filesystem::path> target, std::filesystem::path temporary,
               std::filesystem::path private_dir);
    void remove();

    std::optional<std::filesystem::path> target_;
    std::filesystem::path temporary_;
    std::filesystem::path private_dir_;  // for standard output
};

}  // namespace e7700::ctl
