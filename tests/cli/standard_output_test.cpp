// SPDX-License-Identifier: MIT
// Why a command's output did not arrive: a reader gone is told apart from a real failure even
// when the write that met it came long before the last flush.
#include "cli/standard_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

namespace e7700::ctl {
namespace {

class OutputFailure : public ::testing::Test {
  protected:
    void SetUp() override { previous_ = std::signal(SIGPIPE, SIG_IGN); }
    void TearDown() override {
        if (out_ != nullptr) std::fclose(out_);
        if (reader_ >= 0) ::close(reader_);
        std::signal(SIGPIPE, previous_);
    }
    // A stream into a pipe, fully buffered as standard output is into one.
    void open_pipe() {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        reader_ = fds[0];
        out_ = ::fdopen(fds[1], "w");
        ASSERT_NE(out_, nullptr);
        std::setvbuf(out_, nullptr, _IOFBF, 4096);
    }
    void close_reader() {
        ::close(reader_);
        reader_ = -1;
    }

    std::FILE* out_ = nullptr;
    int reader_ = -1;
    void (*previous_)(int) = SIG_DFL;
};

TEST_F(OutputFailure, AReaderStillThereIsNoFailure) {
    open_pipe();
    std::fputs("hq: unchanged\n", out_);
    EXPECT_EQ(output_failure(out_), 0);
}

TEST_F(OutputFailure, AReaderGoneIsEpipeWhereverTheWriteMetIt) {
    // More than the buffer goes straight to the pipe: the failed write leaves nothing buffered,
    // and the last flush has no errno of its own to tell.
    const std::string big(64 * 1024, 'x');
    open_pipe();
    close_reader();
    std::fwrite(big.data(), 1, big.size(), out_);
    EXPECT_EQ(output_failure(out_), EPIPE);

    // The same with the failure met by the last flush itself.
    std::fclose(out_);
    out_ = nullptr;
    open_pipe();
    std::fputs("a line\n", out_);
    close_reader();
    EXPECT_EQ(output_failure(out_), EPIPE);
}

TEST_F(OutputFailure, AFullDeviceIsItsOwnReason) {
    out_ = std::fopen("/dev/full", "w");
    ASSERT_NE(out_, nullptr);
    std::fputs("a line\n", out_);
    EXPECT_EQ(output_failure(out_), ENOSPC);
}

}  // namespace
}  // namespace e7700::ctl
