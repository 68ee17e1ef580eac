/*
 * Gives the engine its current time through a replaceable, process-wide clock, with the system
 * clock as the fallback. The scoped helpers swap the clock or the TZ variable and put the former
 * value back when they end, so nested ones must end in reverse order. The clock pointer is not
 * owned: a clock must outlive its time as the current one.
 */
#include "engine/core/clock.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace engine {
namespace {

std::atomic<const Clock*> g_current{nullptr};

}  // namespace

const Clock& Clock::Current() {
    const Clock* clock = g_current.load(std::memory_order_acquire);
    return clock != nullptr ? *clock : SystemClock::Instance();
}

void Clock::SetCurrent(const Clock* clock) { g_current.store(clock, std::memory_order_release); }

DateTime SystemClock::UtcNow() const {
    using namespace std::chrono;
    // system_clock counts from the Unix epoch; one tick is 100 ns.
    int64_t ticks = duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(
                        system_clock::now().time_since_epoch())
                        .count();
    // One second after the Unix epoch adds 10,000,000 ticks to the epoch's own count.
    return DateTime(DateTime::kUnixEpochTicks + ticks, DateTimeKind::Utc);
}

const SystemClock& SystemClock::Instance() {
    static const SystemClock instance;
    return instance;
}

FakeClock::FakeClock() : now_(2025, 1, 1, 0, 0, 0, DateTimeKind::Utc) {}

// The former pointer may be null, and restoring null brings the system clock back.
ScopedClock::ScopedClock(const Clock& clock) : previous_(g_current.load()) {
    Clock::SetCurrent(&clock);
}

ScopedClock::~ScopedClock() { Clock::SetCurrent(previous_); }

ScopedTimeZone::ScopedTimeZone(const std::string& zone) {
    if (const char* current = std::getenv("TZ")) previous_ = current;
    setenv("TZ", zone.c_str(), 1);
    // Makes the C library read the changed TZ.
    tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
    if (previous_) {
        setenv("TZ", previous_->c_str(), 1);
    } else {
        // A TZ that was not set is removed again, since an empty value is not the same as none.
        unsetenv("TZ");
    }
    tzset();
}

bool ScopedTimeZone::IsInstalled(const std::string& zone) {
    std::error_code error;
    // With the error code overload, a missing path gives false instead of throwing.
    return std::filesystem::is_regular_file("/usr/share/zoneinfo/" + zone, error);
}

}  // namespace engine
