/*
 * Sets up a pool of effect objects whose copies carry a SelfDestroy component pointing back to the
 * pool.
 */
#include "battle/pooled_effect.h"

#include "ui/object_pool.h"
#include "ui/self_destroy.h"

namespace game {

ObjectPool* CreateEffectPool(engine::GameObject* parent, const std::string& name, int hideSeconds,
                             engine::Prefab build) {
    auto* object = engine::GameObject::Create(name, parent);
    auto* pool = object->AddComponent<ObjectPool>();
    pool->initialSize = 3;
    std::string copyName = name;
    // Captured by value, since the pool keeps this function after CreateEffectPool has returned
    // and its reference parameters may be gone.
    pool->templateObject = [copyName, hideSeconds, build](engine::GameObject* owner) {
        engine::GameObject* copy = build ? build(owner) : engine::GameObject::Create(copyName, owner, false);
        copy->SetName(copyName);
        auto* selfDestroy = copy->AddComponent<SelfDestroy>();
        selfDestroy->delay = hideSeconds;
        selfDestroy->returnToObjectPool = true;
        // The pool is looked up on the owner, so the owner must be the object that carries it.
        selfDestroy->objectPoolToReturn = owner ? owner->GetComponent<ObjectPool>() : nullptr;
        return copy;
    };
    return pool;
}

}  // namespace game
