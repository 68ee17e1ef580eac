#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <deque>
#include <vector>

namespace game {

// Reuses copies of a template object (toasts, rows, hit labels, effects) instead of creating and
// destroying one per showing. A copy is idle (queued, inactive) or handed out (active) and is
// never destroyed by the pool; a copy destroyed by someone else reads as absent.
class ObjectPool : public engine::Component {
public:
    // Builds one copy under the given parent.
    engine::Prefab templateObject;
    int initialSize = 10;
    // Idle copies in the order they were given back.
    std::deque<engine::Ref<engine::GameObject>> pool;
    std::vector<engine::Ref<engine::GameObject>> activeObjects;
    // Every copy the pool has made.
    std::vector<engine::Ref<engine::GameObject>> instantiedObjects;
    bool isInitialized = false;

    // Makes `initialSize` idle copies, once.
    void Initialize();
    // An idle copy, or a new one when none is idle, activated and listed as active; none when
    // the copy taken has been destroyed meanwhile.
    engine::GameObject* GetObject();
    void ReturnObject(engine::GameObject* object);
    // Every copy ever made that still exists becomes idle again, in the order made.
    void ReturnAllObjects();
    std::vector<engine::Ref<engine::GameObject>>& GetActiveObjects() { return activeObjects; }

private:
    engine::GameObject* MakeCopy();
};

}  // namespace game
