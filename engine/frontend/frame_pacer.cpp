#include "engine/frontend/frame_pacer.h"

#include <chrono>
#include <thread>

#include "engine/core/io_source.h"

namespace engine::frontend {

double SteadyClock::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::SleepUntil(double t) {
    double wait = t - Now();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

bool FramePacer::RealSpeed() const { return alwaysReal_ || IoInFlight() > 0; }

float FramePacer::NextFrame() {
    if (!RealSpeed()) {
        pacing_ = false;
        return kFrame;
    }
    double now = clock_.Now();
    // Entering real speed, or far behind after a slow frame: start the 60 Hz beat afresh
    // rather than racing to catch up, which would outrun the very replies we slow down for.
    if (!pacing_ || now - next_ > 0.25) next_ = now;
    pacing_ = true;
    if (next_ > now) clock_.SleepUntil(next_);
    next_ += kFrame;
    return kFrame;
}

}  // namespace engine::frontend
