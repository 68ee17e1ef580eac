/*
 * Lends out clones of a template, tracked in three lists: a queue of idle ones, the active ones
 * and a record of all made. GetObject takes from the front and clones when the queue is empty;
 * ReturnObject appends at the back.
 */
#include "model/object_pool.h"

#include <algorithm>

namespace game {

engine::GameObject* ObjectPool::MakeCopy() {
    if (!templateObject) return nullptr;
    engine::GameObject* copy = engine::Instantiate(templateObject, gameObject());
    instantiedObjects.emplace_back(copy);
    return copy;
}

void ObjectPool::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    for (int i = 0; i < initialSize; ++i) {
        engine::GameObject* copy = MakeCopy();
        if (!copy) continue;
        copy->SetActive(false);
        pool.emplace_back(copy);
    }
}

engine::GameObject* ObjectPool::GetObject() {
    engine::GameObject* object = nullptr;
    if (!pool.empty()) {
        object = pool.front().get();
        pool.pop_front();
    } else {
        object = MakeCopy();
    }
    // A destroyed copy has already left the queue by now, so the next call moves on to the
    // following one.
    if (!object || object->IsDestroying()) return nullptr;
    object->SetActive(true);
    activeObjects.emplace_back(object);
    return object;
}

void ObjectPool::ReturnObject(engine::GameObject* object) {
    if (!object) return;
    object->SetActive(false);
    pool.emplace_back(object);
    auto found = std::find(activeObjects.begin(), activeObjects.end(), object);
    if (found != activeObjects.end()) activeObjects.erase(found);
}

void ObjectPool::ReturnAllObjects() {
    // Idle copies are in `instantiedObjects` too, so without clearing first they would be queued
    // twice.
    pool.clear();
    for (const auto& copy : instantiedObjects) {
        engine::GameObject* object = copy.get();
        if (!object || object->IsDestroying()) continue;
        object->SetActive(false);
        pool.push_back(copy);
    }
    activeObjects.clear();
}

}  // namespace game
