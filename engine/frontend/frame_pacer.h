#pragma once

namespace engine::frontend {

// Wall-clock time, injectable so the pacing policy can be checked without sleeping.
class RealClock {
public:
    virtual ~RealClock() = default;
    virtual double Now() = 0;  // seconds, monotonic
    virtual void SleepUntil(double t) = 0;
};

class SteadyClock : public RealClock {
public:
    double Now() override;
    void SleepUntil(double t) override;
};

// When the next frame may be stepped. Every frame is 1/60 s of engine time; what changes is
// how long the loop waits before it:
// - real speed (interactive play, --realtime, or while any request or room operation is in
//   flight): frames follow each other at 60 Hz of wall time, so a peer's reply arrives at the
//   engine time it would in play;
// - fast (scripts, while nothing is in flight): no wait at all, so timers and animations a
//   script waits for pass as fast as the engine steps.
class FramePacer {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    FramePacer(RealClock& clock, bool alwaysRealSpeed) : clock_(clock), alwaysReal_(alwaysRealSpeed) {}

    // Waits as the policy says and returns the frame's dt.
    float NextFrame();
    bool RealSpeed() const;

private:
    RealClock& clock_;
    bool alwaysReal_;
    bool pacing_ = false;
    double next_ = 0;
};

}  // namespace engine::frontend
