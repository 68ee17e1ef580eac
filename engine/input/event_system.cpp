/*
 * Tells whether a touch lies on an interface element, as Input recorded it, and plays a whole drag
 * on a handler within one call. Drag neither reads nor feeds Input's touches.
 */
#include "engine/input/event_system.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"

namespace engine {

bool EventSystem::IsPointerOverUiObject(int fingerId) {
    if (!Input::touchSupported() || Input::touchCount() == 0) return false;
    return Input::UiUnderTouch(fingerId) != nullptr;
}

bool EventSystem::Drag(GameObject* target, Vector2 from, Vector2 to, int steps) {
    if (!target || !target->activeInHierarchy()) return false;
    DragHandler* handler = target->GetComponentInParent<DragHandler>();
    if (!handler) return false;
    if (steps < 1) steps = 1;
    PointerEventData data{from, from, {}};
    Engine::Guard("OnBeginDrag", [&] { handler->OnBeginDrag(data); });
    Vector2 previous = from;
    for (int i = 1; i <= steps; ++i) {
        // The last step takes `to` itself, so rounding cannot leave the drag short. From x 0 to 90
        // in 3 steps the positions are 30, 60 and 90.
        Vector2 now = i == steps ? to : from + (to - from) * (static_cast<float>(i) / steps);
        data.position = now;
        data.delta = now - previous;
        previous = now;
        Engine::Guard("OnDrag", [&] { handler->OnDrag(data); });
    }
    Engine::Guard("OnEndDrag", [&] { handler->OnEndDrag(data); });
    return true;
}

}  // namespace engine
