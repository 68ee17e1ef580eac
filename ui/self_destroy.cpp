#include "ui/self_destroy.h"

#include "ui/object_pool.h"

namespace game {

void SelfDestroy::Reset() {
    if (timer_) timer_.Stop();
    timer_ = {};
}

void SelfDestroy::Start() {
    Reset();
    timer_ = StartRoutine(HideAfterDelay());
}

engine::Routine SelfDestroy::HideAfterDelay() {
    co_await engine::WaitSeconds(static_cast<float>(delay));
    CallHide();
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
    if (!returnToObjectPool && !deActive) engine::Destroy(gameObject());
}

}  // namespace game
