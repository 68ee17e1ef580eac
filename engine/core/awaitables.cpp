// The waits routines and tasks can use: each hands its resume slot to the current engine.
#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace engine {

void NextFrame::await_suspend(std::coroutine_handle<> h) { Engine::Current()->WaitNextFrame(Arm(h)); }
void WaitSeconds::await_suspend(std::coroutine_handle<> h) {
    Engine::Current()->WaitUntil(Time::time() + seconds, Arm(h));
}
void WaitSecondsRealtime::await_suspend(std::coroutine_handle<> h) {
    Engine::Current()->WaitUntilRealtime(Time::unscaledTime() + seconds, Arm(h));
}
void WaitFixedStep::await_suspend(std::coroutine_handle<> h) { Engine::Current()->WaitFixed(Arm(h)); }

}  // namespace engine
