#include "platform/clock.h"

#include <time.h>
#include <cerrno>

namespace e7700 {

Nanos RealClock::now() const {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return Nanos(static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec);
}

std::time_t RealClock::wall_now() const {
    return std::time(nullptr);
}

Nanos RealClock::until_next_second() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return Nanos(1'000'000'000 - ts.tv_nsec);
}

void RealClock::sleep_until(Nanos t) {
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(t.count() / 1'000'000'000);
    ts.tv_nsec = static_cast<long>(t.count() % 1'000'000'000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

}  // namespace e7700
