#pragma once
#include "engine/core/date_time.h"

#include <optional>
#include <string>

namespace engine {

// The wall clock. Game code asks `Clock::Current()` (or DateTime::Now / UtcNow) so that tests
// can put a FakeClock in its place; the engine's frame time is a different clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime UtcNow() const = 0;
    DateTime LocalNow() const { return UtcNow().ToLocalTime(); }

    // The clock in use: the system clock unless one was set.
    static const Clock& Current();
    // nullptr puts the system clock back. The caller keeps `clock` alive while it is current.
    static void SetCurrent(const Clock* clock);
};

class SystemClock final : public Clock {
public:
    DateTime UtcNow() const override;
    static const SystemClock& Instance();
};

// A clock that moves only when told to.
class FakeClock final : public Clock {
public:
    // 2025-01-01 00:00:00 UTC unless given another start.
    FakeClock();
    explicit FakeClock(DateTime now) { Set(now); }

    DateTime UtcNow() const override { return now_; }
    // Any kind: a local or unspecified time is taken as ToUniversalTime gives it.
    void Set(DateTime now) { now_ = now.ToUniversalTime(); }
    void Advance(TimeSpan span) { now_ += span; }
    void AdvanceSeconds(double seconds) { now_ = now_.AddSeconds(seconds); }

private:
    DateTime now_;
};

// Makes `clock` current for a scope and puts the previous one back.
class ScopedClock {
public:
    explicit ScopedClock(const Clock& clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    const Clock* previous_;
};

// Sets the process time zone (TZ, then tzset) for a scope and restores the previous setting.
// Local times depend on it; tests that need a zone other than the one CTest sets use this.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& zone);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

    // Whether the system's zone database holds `zone` (e.g. "Europe/Warsaw").
    static bool IsInstalled(const std::string& zone);

private:
    std::optional<std::string> previous_;
};

}  // namespace engine
