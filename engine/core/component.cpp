/*
 * Carries a component through enabling, coroutines, delayed calls and teardown. `enabledNow_`
 * records which hook was delivered last, so SetEnabled calls OnEnable and OnDisable alternately.
 * Started routines sit in `routines_` as shared state; a null frame handle there means the
 * coroutine has ended or been destroyed.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

#include <utility>

namespace engine {

Component::~Component() {
    if (auto* e = Engine::Current()) e->UnregisterComponent(this);
    DestroyBoundFrames();
    for (auto& r : routines_) {
        // The handle is nulled before destroy runs, so a frame that has already ended is skipped
        // and none is destroyed twice.
        if (auto h = std::exchange(r->link->handle, nullptr)) h.destroy();
    }
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject_ || destroyed_) return;
    Engine* e = Engine::Current();
    if (e->IsBuilding()) {
        e->Refresh(gameObject_);
        return;
    }
    bool should = gameObject_->activeInHierarchy() && !gameObject_->destroying_ && enabled_;
    if (!awoken_) return;
    // The flag changes before the hook runs, so an OnEnable that calls SetEnabled(false) finds
    // itself enabled and gets its OnDisable at once.
    if (should && !enabledNow_) {
        enabledNow_ = true;
        Engine::Guard("OnEnable", [this] { OnEnable(); });
        if (!started_) e->ScheduleStart(this);
    } else if (!should && enabledNow_) {
        enabledNow_ = false;
        Engine::Guard("OnDisable", [this] { OnDisable(); });
    }
}

bool Component::isActiveAndEnabled() const {
    return gameObject_ && enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    auto state = routine.state_;
    if (!state || !state->link->handle) return {};
    if (destroyed_ || !gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("Routine could not be started on '" + (gameObject_ ? gameObject_->name() : std::string("?")) +
                     "': the object is inactive");
        return {};  // the Routine's destructor destroys the unstarted frame
    }
    routine.started_ = true;
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& r) { return !r->IsRunning(); });
    // Listed before the first resume, so a body that calls StopAllRoutines finds its own routine
    // here.
    routines_.push_back(state);
    auto h = state->link->handle;
    state->executing = true;
    h.resume();
    // It may have finished or been stopped while running; the flag only matters mid-body.
    state->executing = false;
    return RoutineHandle(state);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    RoutineHandle copy = handle;
    copy.Stop();
}

void Component::StopAllRoutines() {
    // Moved out first, so a routine started while the others stop lands in the emptied member, not
    // in the list being walked.
    auto list = std::move(routines_);
    routines_.clear();
    for (auto& r : list) StopRoutineState(r);
}

void Component::Invoke(std::function<void()> fn, float seconds) {
    if (destroyed_) return;
    Engine::Current()->AddDelayedCall(Ref<Component>(this), invokeGeneration_, Time::time() + seconds, std::move(fn));
}

void Component::CancelInvokes() { ++invokeGeneration_; }

}  // namespace engine
