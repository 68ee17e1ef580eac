/*
 * Queues the touch events fed from outside and turns them, once a frame, into the live touches
 * that the game reads. Feeding calls only append to the queue; Process, run as an Input phase
 * hook, ages the touches and applies the queue. Both lists sit in one static state, which is
 * emptied when the engine goes away. Calls that read or feed touches first make sure that the hook
 * is attached.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/frame_hook.h"

namespace engine {

namespace {

enum class FedKind { Press, Move, Release };
struct Fed {
    FedKind kind;
    int finger;
    Vector2 position;
    // Held as a Ref because the object may be destroyed before the event is processed.
    Ref<GameObject> uiUnder;
};

struct LiveTouch {
    Touch touch;
    Ref<GameObject> uiUnder;
};

struct InputState {
    std::vector<Fed> fed;
    std::vector<LiveTouch> touches;
};

InputState& State() {
    static InputState s;
    return s;
}

// Drops ended touches, resets the others, then applies the queue in order. A tap shows as Began in
// the first frame, while its release waits in `later`, as Ended in the second, and is gone in the
// third.
void Process() {
    auto& s = State();
    // Touches that ended last frame are gone; the rest stand still unless moved below.
    std::erase_if(s.touches, [](const LiveTouch& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    std::vector<Fed> later;
    for (auto& t : s.touches) {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = {};
    }
    std::vector<int> pressedNow;
    for (auto& f : s.fed) {
        auto it = std::find_if(s.touches.begin(), s.touches.end(),
                               [&](const LiveTouch& t) { return t.touch.fingerId == f.finger; });
        // One change per finger and frame: what follows a press waits for the next frame.
        if (std::find(pressedNow.begin(), pressedNow.end(), f.finger) != pressedNow.end()) {
            // The finger stays in pressedNow for the whole loop, so its later events are held back
            // too and keep their order.
            later.push_back(f);
            continue;
        }
        switch (f.kind) {
            case FedKind::Press:
                // A new press replaces a touch still held by that finger, so a finger id occurs at
                // most once.
                if (it != s.touches.end()) s.touches.erase(it);
                s.touches.push_back({Touch{f.finger, f.position, {}, TouchPhase::Began}, f.uiUnder});
                pressedNow.push_back(f.finger);
                break;
            case FedKind::Move:
                if (it == s.touches.end()) break;
                it->touch.deltaPosition = f.position - it->touch.position;
                it->touch.position = f.position;
                // Only a stationary touch becomes Moved, so a move queued after a release cannot
                // undo Ended.
                if (it->touch.phase == TouchPhase::Stationary) it->touch.phase = TouchPhase::Moved;
                break;
            case FedKind::Release:
                if (it != s.touches.end()) it->touch.phase = TouchPhase::Ended;
                break;
        }
    }
    // Events held back go ahead of those fed before the next frame.
    s.fed = std::move(later);
}

FrameHook& Hook() {
    static FrameHook hook(FramePhase::Input, Process, [] { State() = InputState{}; });
    return hook;
}

}  // namespace

void Input::Attach() { Hook().Ensure(); }

int Input::touchCount() {
    Attach();
    return static_cast<int>(State().touches.size());
}

Touch Input::GetTouch(int index) {
    Attach();
    auto& t = State().touches;
    // The default Touch returned here has phase Began, so callers should check touchCount first.
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[index].touch;
}

bool Input::FirstTouchPressedThisFrame() {
    Attach();
    auto& t = State().touches;
    // The front is the oldest touch; a second finger pressed while the first is held does not
    // count.
    return !t.empty() && t.front().touch.phase == TouchPhase::Began;
}

void Input::PressTouch(Vector2 position, int fingerId, GameObject* uiUnder) {
    Attach();
    State().fed.push_back({FedKind::Press, fingerId, position, uiUnder});
}

void Input::MoveTouch(Vector2 position, int fingerId) {
    Attach();
    State().fed.push_back({FedKind::Move, fingerId, position, nullptr});
}

void Input::ReleaseTouch(int fingerId) {
    Attach();
    State().fed.push_back({FedKind::Release, fingerId, {}, nullptr});
}

void Input::Tap(Vector2 position, GameObject* uiUnder) {
    Attach();
    State().fed.push_back({FedKind::Press, 0, position, uiUnder});
    State().fed.push_back({FedKind::Release, 0, {}, nullptr});
}

GameObject* Input::UiUnderTouch(int fingerId) {
    Attach();
    for (auto& t : State().touches) {
        if (t.touch.fingerId != fingerId) continue;
        GameObject* o = t.uiUnder.get();
        // Checked at each call, not at press time, so an element hidden since the press counts as
        // none.
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    return nullptr;
}

}  // namespace engine
