// SPDX-License-Identifier: MIT
// Two figures of the programming screens and their listing, on the real clock:
//  - the whole ASCII listing of a two-unit site (238 pages, every listed screen) from memory to
//    a file in a temporary directory (under TMPDIR), as Disk File Management writes it
//    (goal < 20 ms);
//  - one page change on Station Setting 3 (768 fields): F6 typed on a pseudo-terminal to the
//    real screen driver and ncurses backend, the bytes sent to the terminal for it and the time
//    until the last of them arrived (goals < 4 KB and < 2 ms).
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "files/database_file.h"
#include "files/listing.h"
#include "link/link.h"
#include "platform/ncurses_terminal.h"
#include "platform/serial_com_ports.h"
#include "screens/line_station/station_setting_3.h"
#include "screens/registry.h"

namespace {

using namespace e7700;
using Steady = std::chrono::steady_clock;

double milliseconds(Steady::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

template <typename T>
T median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool load_site(SystemDataImage& image) {
    if (succeeded(load_database_file(image, E7700_FIXTURES "/SITE.DBD"))) return true;
    std::printf("cannot load %s\n", E7700_FIXTURES "/SITE.DBD");
    return false;
}

void listing_figures() {
    SystemDataImage image;
    if (!load_site(image)) return;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/e7700-listing-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return;
    const std::filesystem::path dir = pattern, file = dir / "SITE.DBA";
    constexpr int kRuns = 30;
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        std::filesystem::remove(file);
        const auto start = Steady::now();
        const bool written = write_ascii_listing({file, 25}, image, screen_listing());
        times.push_back(milliseconds(Steady::now() - start));
        if (!written) {
            std::printf("the listing could not be written to %s\n", file.c_str());
            break;
        }
    }
    const auto bytes = std::filesystem::file_size(file);
    std::printf(
        "whole listing, two-unit site, %d pages (%ju bytes) into %s: median %.2f ms, "
        "best %.2f ms, worst %.2f ms over %d runs (goal < 20 ms)\n",
        listed_page_count(image, screen_listing()), static_cast<std::uintmax_t>(bytes), dir.c_str(),
        median(times), *std::min_element(times.begin(), times.end()),
        *std::max_element(times.begin(), times.end()), kRuns);
    std::filesystem::remove_all(dir);
}

// What the terminal received after a key, until it has been quiet for `quiet`.
struct Output {
    std::size_t bytes = 0;
    Steady::time_point last{};
};
Output read_until_quiet(int fd, std::chrono::milliseconds quiet) {
    Output out;
    char buffer[8192];
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, static_cast<int>(quiet.count())) > 0) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        out.bytes += static_cast<std::size_t>(n);
        out.last = Steady::now();
    }
    return out;
}

void page_change_figures() {
    int master = -1, slave = -1;
    winsize size{25, 80, 0, 0};
    if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0) return;
    ::setenv("TERM", "xterm-256color", 0);
    RealClock clock;
    std::string error;
    auto terminal = NcursesTerminal::open(clock, slave, slave, error);
    if (!terminal) {
        std::printf("no terminal: %s\n", error.c_str());
        return;
    }
    Console console(*terminal, clock);
    FormState forms;
    SystemDataImage image;
    if (!load_site(image)) return;
    ComPorts no_ports;
    Link batch_link{console, no_ports};
    ScreenContext context{console, forms, image, batch_link, LinkState::off_line};

    constexpr int kChanges = 24;  // three times round the eight pages
    std::vector<std::size_t> bytes;
    std::vector<double> times;
    std::thread typist([&] {
        read_until_quiet(master, std::chrono::milliseconds(200));  // the first page
        const std::string f6 = "\x1b[17~", f8 = "\x1b[19~";
        for (int k = 0; k < kChanges; ++k) {
            const auto typed = Steady::now();
            if (::write(master, f6.data(), f6.size()) < 0) break;
            const Output out = read_until_quiet(master, std::chrono::milliseconds(30));
            bytes.push_back(out.bytes);
            times.push_back(milliseconds(out.last - typed));
        }
        [[maybe_unused]] const auto n = ::write(master, f8.data(), f8.size());
        read_until_quiet(master, std::chrono::milliseconds(50));
    });
    run_screen(context, station_setting_3_module);
    typist.join();
    terminal->shutdown();
    read_until_quiet(master, std::chrono::milliseconds(50));
    if (!bytes.empty())
        std::printf(
            "Station Setting 3 page change (F6), %zu changes: median %zu bytes "
            "(most %zu) and %.2f ms to the last byte (worst %.2f ms) "
            "(goals < 4096 bytes, < 2 ms)\n",
            bytes.size(), median(bytes), *std::max_element(bytes.begin(), bytes.end()),
            median(times), *std::max_element(times.begin(), times.end()));
    ::close(master);
    ::close(slave);
}

}  // namespace

int main() {
    listing_figures();
    page_change_figures();
    return 0;
}
