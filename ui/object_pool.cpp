/*
 * Keeps idle copies in a queue and copies in use in a second list, and moves them between the two
 * as they are handed out and returned. A third list remembers each copy ever built, which lets
 * ReturnAllObjects rebuild the queue from scratch. GetObject also works before Initialize: with
 * nothing queued it builds a copy on demand.
 */
#include "ui/object_pool.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace game {

engine::GameObject* ObjectPool::MakeCopy() {
    if (!templateObject) {
        engine::Log::Warning("ObjectPool on '" + gameObject()->name() + "' has no template object");
        return nullptr;
    }
    engine::GameObject* copy = nullptr;
    {
        engine::BuildScope scope;
        copy = templateObject(gameObject());
        if (copy) copy->SetActive(false);
    }
    if (copy) instantiedObjects.emplace_back(copy);
    return copy;
}

void ObjectPool::Initialize() {
    if (isInitialized) return;
    // Set before the loop, so a pool without a template warns once per pass and is not filled by a
    // later call.
    isInitialized = true;
    for (int i = 0; i < initialSize; ++i) {
        if (auto* copy = MakeCopy()) pool.emplace_back(copy);
    }
}

engine::GameObject* ObjectPool::GetObject() {
    engine::Ref<engine::GameObject> taken;
    if (!pool.empty()) {
        taken = pool.front();
        pool.pop_front();
    } else {
        taken = MakeCopy();
    }
    engine::GameObject* object = taken.get();
    if (!object || object->IsDestroying()) return nullptr;
    object->SetActive(true);
    activeObjects.push_back(taken);
    return object;
}

void ObjectPool::ReturnObject(engine::GameObject* object) {
    if (!object) return;
    object->SetActive(false);
    pool.emplace_back(object);
    auto it = std::find_if(activeObjects.begin(), activeObjects.end(),
                           [object](const engine::Ref<engine::GameObject>& r) { return r.get() == object; });
    if (it != activeObjects.end()) activeObjects.erase(it);
}

void ObjectPool::ReturnAllObjects() {
    // Emptied first, or copies already idle would be queued twice by the loop below.
    pool.clear();
    for (auto& ref : instantiedObjects) {
        if (auto* object = ref.get(); object && !object->IsDestroying()) {
            object->SetActive(false);
            pool.push_back(ref);
        }
    }
    activeObjects.clear();
}

}  // namespace game
