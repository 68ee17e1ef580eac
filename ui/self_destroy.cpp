#include "ui/self_destroy.h"

#include "ui/object_pool.h"

namespace game {

void SelfDestroy::Reset() {
    CancelInvokes();
    timerPending_ = false;
}

void SelfDestroy::Start() {
    Reset();
    timerPending_ = true;
    Invoke(
        [this] {
            timerPending_ = false;
            CallHide();
        },
        static_cast<float>(delay));
}

void SelfDestroy::CallHide() {
    engine::GameObject* object = gameObject();
    if (returnToObjectPool) {
        if (auto* pool = objectPoolToReturn.get()) pool->ReturnObject(object);
        return;
    }
    if (deActive) {
        object->SetActive(false);
        MoveToParent();
        return;
    }
    if (object->activeInHierarchy()) engine::Destroy(object);
}

void SelfDestroy::MoveToParent() {
    if (auto* parent = onDisableSetToThisParent.get()) gameObject()->SetParent(parent);
}

void SelfDestroy::OnEnable() {
    Reset();
    Start();
}

void SelfDestroy::OnStart() {
    // The first showing already started its timer in OnEnable; a second one would hide twice.
    if (!IsTimerPending()) Start();
}

void SelfDestroy::OnDisable() {
    // A hidden object's pending hide would give it back to its pool a second time.
    Reset();
    if (!returnToObjectPool && !deActive) engine::Destroy(gameObject());
}

}  // namespace game
