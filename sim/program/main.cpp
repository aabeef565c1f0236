// SPDX-License-Identifier: MIT
// e7700-pbxsim: serves a simulated PBX over TCP, a pseudo-terminal or a serial device.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <ctime>

#include "platform/clock.h"
#include "platform/host_port.h"
#include "sim/card_file.h"
#include "sim/factory_data.h"
#include "sim/pbx.h"
#include "sim/program/line_devices.h"
#include "sim/program/options.h"
#include "sim/program/server.h"
#include "sim/site_data.h"
#include "sim/trace.h"

namespace e7700::sim {
namespace {

// Builds the simulated PBX from the parsed options, puts it behind one line and runs until a
// signal stops it. Table data, units, cards and trace are settled first, because the server holds
// on to the PBX and the trace while it runs. Then a listener, pseudo-terminal or serial device is
// opened and given to the server. Set-up failures print a message and return 1; a stop by signal
// saves the tables, restores the serial device and returns 0.
packet::ClockBytes local_clock(std::time_t now) {
    std::tm t{};
    localtime_r(&now, &t);
    // struct tm counts years from 1900 and months from 0: March 2024 is held as 124 and 2 and
    // passed on as 2024 and 3.
    return clock_bytes_of(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_wday, t.tm_hour, t.tm_min,
                          t.tm_sec);
}

// SIGINT and SIGTERM arrive on a descriptor the loop polls; SIGPIPE is ignored.
int signal_descriptor() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    // Without blocking, the default action would end the process before the descriptor could
    // report the signal.
    sigprocmask(SIG_BLOCK, &set, nullptr);
    // A write to a client that has gone then fails with EPIPE and does not kill the process.
    std::signal(SIGPIPE, SIG_IGN);
    return signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
}

int run(const ProgramOptions& options) {
    // A paced reply leaves byte by byte on the poll's time-outs: the kernel's default slack of
    // 50 us on each would add up to milliseconds over a screen's read.
    ::prctl(PR_SET_TIMERSLACK, 1UL);
    RealClock clock;
    SystemDataImage data = factory_image();
    std::string comment = "e7700-pbxsim factory data";
    std::optional<Units> file_units;
    std::string error;
    if (options.load) {
        auto site = load_site_data(*options.load, error);
        if (!site) {
            std::fprintf(stderr, "e7700-pbxsim: %s\n", error.c_str());
            return 1;
        }
        data = site->image;
        comment = site->comment;
        file_units = units_of_configuration(data.system_configuration());
    }
    // The units come from --units first, then from the loaded file, then default to both: --units
    // slave wins over a file that describes both.
    Pbx pbx(options.units.value_or(file_units.value_or(Units::Both)), data,
            local_clock(clock.wall_now()), clock.now());
    if (options.cards) {
        auto cards = load_card_file(*options.cards, error);
        if (!cards) {
            std::fprintf(stderr, "e7700-pbxsim: %s\n", error.c_str());
            return 1;
        }
        pbx.install_cards(std::move(*cards));
    }

    std::FILE* log_file = nullptr;
    if (options.log) {
        log_file = std::fopen(options.log->c_str(), "w");
        if (!log_file) {
            std::perror(options.log->c_str());
            return 1;
        }
    }
    JsonLinesTrace json_trace(log_file, clock.now(), options.log_max);
    NullTrace no_trace;
    // Without --log the null trace is used, so the JSON trace, which then holds a null file, is
    // not written to.
    TraceSink& trace = log_file ? static_cast<TraceSink&>(json_trace) : no_trace;

    // Used by the server and once more after the loop. It does nothing without --save, and a
    // failed save is reported but leaves the exit status as it is.
    auto save = [&] {
        if (!options.save) return;
        std::string save_error;
        if (!save_site_data(pbx.data(), *options.save, comment, save_error))
            std::fprintf(stderr, "e7700-pbxsim: %s\n", save_error.c_str());
    };
    if (options.default_password) {
        std::fprintf(stderr, "e7700-pbxsim: using the demo password; set %s or --password\n",
                     kPasswordVariable);
    }

    // From here a SIGTERM during set-up stays pending until the loop reads it, so the final save
    // still runs.
    const int signals = signal_descriptor();
    Server server(pbx, options.session, trace, clock, save, options.idle_timeout);
    termios original{};
    int device_fd = -1;
    // parse_options lets exactly one of the three ways through, which is why the last branch can
    // use the device without testing it.
    if (options.listen_host) {
        unsigned port = 0;
        const int fd = open_tcp_listener(*options.listen_host, *options.listen_port, port, error);
        if (fd < 0) {
            std::fprintf(stderr, "e7700-pbxsim: %s\n", error.c_str());
            return 1;
        }
        server.add_listener(fd);
        if (options.rfc2217) server.speak_rfc2217(!options.baud_given);
        std::printf("e7700-pbxsim: listening on %s\n",
                    join_host_port(*options.listen_host, std::to_string(port)).c_str());
    } else if (options.pty) {
        std::string path;
        const int fd = open_pty(path, error);
        if (fd < 0) {
            std::fprintf(stderr, "e7700-pbxsim: %s\n", error.c_str());
            return 1;
        }
        server.add_line(fd, LineKind::Pty);
        std::printf("e7700-pbxsim: pty %s\n", path.c_str());
    } else {
        device_fd = open_serial_device(options.device->string(), options.serial, original, error);
        if (device_fd < 0) {
            std::fprintf(stderr, "e7700-pbxsim: %s\n", error.c_str());
            return 1;
        }
        server.add_line(device_fd, LineKind::Serial);
        std::printf("e7700-pbxsim: serving %s\n", options.device->c_str());
    }
    // stdout is fully buffered when it is a pipe, and a script waiting for the port or path would
    // otherwise see nothing while the server runs.
    std::fflush(stdout);

    const int signal = server.run(signals);
    save();
    if (device_fd >= 0) close_serial_device(device_fd, original);
    if (log_file) std::fclose(log_file);
    std::fprintf(stderr, "e7700-pbxsim: stopped by signal %d\n", signal);
    return 0;
}

}  // namespace
}  // namespace e7700::sim

int main(int argc, char** argv) {
    int exit_code = 0;
    const auto options = e7700::sim::parse_options(argc, argv, exit_code);
    // An empty result is not always an error: --help and --version also end here, with the status
    // the parser chose.
    if (!options) return exit_code;
    return e7700::sim::run(*options);
}
