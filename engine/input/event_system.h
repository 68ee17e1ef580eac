#pragma once
#include "engine/core/math.h"

namespace engine {

class GameObject;

// What a drag reports, in screen pixels.
struct PointerEventData {
    Vector2 position;       // where the pointer is now
    Vector2 pressPosition;  // where it went down
    Vector2 delta;          // movement since the previous drag event
};

// Implemented by components that follow drags (the world pager), beside `Component`.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) { (void)data; }
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData& data) { (void)data; }
};

// The interface event system: what lies under the pointer, and drags on interface objects.
class EventSystem {
public:
    // The touch exists and lands on an interface element (as fed with the touch, Input).
    static bool IsPointerOverUiObject(int fingerId = 0);

    // A drag of `target` (or its nearest parent with a drag handler) from `from` to `to` in
    // `steps` equal moves: begin, one OnDrag per move, end. Returns whether a handler took it.
    static bool Drag(GameObject* target, Vector2 from, Vector2 to, int steps = 1);
};

}  // namespace engine
