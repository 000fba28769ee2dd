#include "base/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace glimdrop {

int64_t SystemClock::monotonic_msec() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

double SystemClock::unix_time() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::utc_offset_minutes() const {
    // localtime_r may keep the zone it read first; tzset reads it afresh, so a player who
    // travels or changes the zone mid-session gets the right day.
    tzset();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) / 60;
}

void ManualClock::advance(double seconds) {
    unix_seconds += seconds;
    carried_msec_ += seconds * 1000.0;
    const double whole = std::floor(carried_msec_ + 1e-6);
    msec += static_cast<int64_t>(whole);
    carried_msec_ -= whole;
}

}  // namespace glimdrop
