// SPDX-License-Identifier: MIT
// The Option All Dump of both units against the e7700-pbxsim program over loopback TCP, on the
// real clock:
//  - paced at 9600 baud: measured time / wire time of every byte exchanged (goal <= 1.01);
//  - unpaced: the time of the whole dump, print file included.
// The print file goes to a temporary directory, removed afterwards.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "maint/option_dump.h"
#include "measured_link.h"

namespace {

using namespace e7700;
using namespace e7700::bench;

struct Dump {
    double seconds = 0;
    // Bytes on the link in each direction, and the size of the print file afterwards.
    std::size_t sent = 0, received = 0, print_bytes = 0;
    std::size_t exchanges = 0;
    // Filled in only for a paced run; an unpaced one leaves it at its defaults.
    MeasuredConnection::Lateness late;
};

class DumpSession : public MeasuredConnection {
  public:
    explicit DumpSession(unsigned baud) : MeasuredConnection(baud) {
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/e7700-dump-bench-XXXXXX";
        if (::mkdtemp(pattern) != nullptr) dir_ = pattern;
        console.work_dir = dir_;
    }
    ~DumpSession() {
        std::error_code ignored;
        // The path is empty when mkdtemp failed, and then there is nothing to remove.
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }

    Dump run() {
        Dump d;
        std::error_code ignored;
        // A session can run the dump several times in one directory; without this, the size read
        // below could come from an earlier run's file.
        std::filesystem::remove(dir_ / "P7700.PRT", ignored);
        EngineeringContext cx{console, forms, *link, state};
        // Counting is on before the clock starts and goes off only after the time is taken, so the
        // bytes and the seconds cover the same dump.
        port_->start_counting();
        const auto start = Steady::now();
        option_all_dump(cx);
        d.seconds = std::chrono::duration<double>(Steady::now() - start).count();
        port_->counting = false;
        d.sent = port_->sent;
        d.received = port_->received;
        d.print_bytes = std::filesystem::file_size(dir_ / "P7700.PRT", ignored);
        d.exchanges = port_->exchanges.size();
        if (baud_ != 0) d.late = lateness();
        return d;
    }

  private:
    std::filesystem::path dir_;
    FormState forms;
    EngineeringState state;
};

void print(const char* what, const Dump& d, unsigned baud) {
    std::printf("%-30s %6zu bytes sent, %6zu received, %6zu printed  %8.3f s", what, d.sent,
                d.received, d.print_bytes, d.seconds);
    if (baud != 0) {
        // Each byte takes ten bit times on the line, so 960 bytes at 9600 baud make 1 s. Both
        // directions are added up, which counts them as taking turns and not overlapping.
        const double wire = static_cast<double>(d.sent + d.received) * 10.0 / baud;
        std::printf(", wire %8.3f s  ratio %.4f  (goal <= 1.01)\n", wire, d.seconds / wire);
        std::printf(
            "%-30s %zu exchanges; replies begin %.3f ms and end %.3f ms later than the "
            "wire allows (mean)",
            "", d.exchanges, d.late.first_ms, d.late.last_ms);
    }
    std::printf("\n");
}

}  // namespace

int main() {
    std::printf("Option All Dump of both units against e7700-pbxsim over loopback TCP\n");
    {
        DumpSession s(0);
        if (!s.connected) {
            std::printf("could not connect to the simulator\n");
            return 1;
        }
        Dump best;
        for (int i = 0; i < 5; ++i) {
            const Dump d = s.run();
            // The whole record of the fastest run is kept, so its byte counts belong to its time.
            // The first run is taken unconditionally, because the initial 0 seconds would beat
            // every real one.
            if (i == 0 || d.seconds < best.seconds) best = d;
        }
        print("unpaced (best of 5)", best, 0);
    }
    {
        DumpSession s(kBaud);
        if (!s.connected) {
            std::printf("could not connect to the paced simulator\n");
            return 1;
        }
        print("paced 9600 baud", s.run(), kBaud);
    }
    return 0;
}
