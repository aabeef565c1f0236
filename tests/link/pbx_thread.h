// SPDX-License-Identifier: MIT
// The simulated PBX serving one file descriptor (an accepted socket, a pty master) in a thread
// of its own on the real clock, as e7700-pbxsim would; the tool under test runs on its own.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "sim/connection.h"
#include "sim/factory_data.h"

namespace e7700::testing {

class PbxThread {
  public:
    // `open_fd` runs in the thread and gives the descriptor to serve (or -1); `stop` ends it.
    PbxThread(std::function<int(const std::atomic<bool>& stop)> open_fd, std::string password)
        : open_fd_(std::move(open_fd)) {
        settings_.password = std::move(password);
        thread_ = std::thread([this] { serve(); });
    }
    ~PbxThread() {
        stop_ = true;
        thread_.join();
    }

  private:
    void serve() {
        RealClock clock;
        sim::NullTrace trace;
        sim::Pbx pbx(sim::Units::Both, sim::factory_image(), {93, 10, 4, 1, 4, 22, 0, 1},
                     clock.now());
        const int fd = open_fd_(stop_);
        if (fd < 0) return;
        sim::Connection line(pbx, settings_, trace, 1, clock.now());
        std::uint8_t buf[512];
        while (!stop_) {
            pollfd q{fd, POLLIN, 0};
            int wait_ms = 20;
            if (auto next = line.next_event_time())
                wait_ms = std::clamp<int>(
                    static_cast<int>((*next - clock.now()).count() / 1'000'000), 0, 20);
            if (::poll(&q, 1, wait_ms) > 0) {
                const ssize_t n = ::read(fd, buf, sizeof buf);
                if (n <= 0) {
                    if (n < 0 && errno == EAGAIN) continue;
                    // A pty master reads EIO while the tool has the slave closed: wait on.
                    if (n < 0 && errno == EIO) {
                        ::usleep(2000);
                        continue;
                    }
                    break;
                }
                line.receive(std::span(buf, static_cast<std::size_t>(n)), clock.now());
            }
            const auto out = line.output(clock.now());
            if (!out.empty() && ::write(fd, out.data(), out.size()) < 0) break;
        }
        ::close(fd);
    }

    std::function<int(const std::atomic<bool>&)> open_fd_;
    sim::SessionSettings settings_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
};

}  // namespace e7700::testing
