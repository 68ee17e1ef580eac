/*
 * Logs exceptions that escape a routine's body and stops routines, at once when suspended or by a
 * flag when running.
 */
#include "engine/core/routine.h"

#include "engine/core/log.h"

#include <exception>
#include <utility>

namespace engine {

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e.what());
    } catch (...) {
        Log::Exception("unknown exception in a routine");
    }
}

void StopRoutineState(const std::shared_ptr<RoutineState>& state) {
    if (!state || !state->link->handle) return;
    if (state->executing) {
        state->stopRequested = true;
        return;
    }
    // The handle is cleared before destruction, so a Stop() from a destructor in the frame finds
    // nothing to destroy.
    if (auto h = std::exchange(state->link->handle, nullptr)) h.destroy();
}

void RoutineHandle::Stop() { StopRoutineState(state_); }

}  // namespace engine
