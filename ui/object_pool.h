#pragma once
#include <deque>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace game {

// Reuses copies of one template object (toasts, rows, hit labels) instead of creating and
// destroying one per showing. A copy is idle (queued, inactive) or handed out (listed active).
class ObjectPool : public engine::Component {
public:
    engine::Prefab templateObject;
    int initialSize = 10;
    std::deque<engine::Ref<engine::GameObject>> pool;
    std::vector<engine::Ref<engine::GameObject>> activeObjects;
    std::vector<engine::Ref<engine::GameObject>> instantiedObjects;
    bool isInitialized = false;

    // Makes `initialSize` idle copies, once.
    void Initialize();
    // An idle copy, or a new one when none is idle; activated. Null when the copy taken was
    // destroyed by someone else meanwhile (it leaves the pool).
    engine::GameObject* GetObject();
    // Deactivates the copy and queues it again.
    void ReturnObject(engine::GameObject* object);
    // Every copy the pool ever made becomes idle and queued again.
    void ReturnAllObjects();
    const std::vector<engine::Ref<engine::GameObject>>& GetActiveObjects() const { return activeObjects; }

private:
    // A copy under the pool's object, built inactive so it wakes only when first handed out.
    engine::GameObject* MakeCopy();
};

}  // namespace game
