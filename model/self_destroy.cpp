/*
 * Runs a one-shot timer from each enabling of the object and hides the object when it fires.
 * OnEnable starts the timer, the delayed call runs CallHide, and OnDisable cancels a timer still
 * pending, so a reused object begins with a full delay.
 */
#include "model/self_destroy.h"

#include "engine/core/game_object.h"

namespace game {

void SelfDestroy::OnEnable() {
    Reset();
    Start();
}

void SelfDestroy::OnDisable() {
    // A hidden object's timer ends with its showing.
    Reset();
    if (!returnToObjectPool && !deActive) engine::Destroy(gameObject());
}

void SelfDestroy::Reset() {
    CancelInvokes();
    timerPending_ = false;
}

void SelfDestroy::Start() {
    Reset();
    timerPending_ = true;
    Invoke(
        [this] {
            // Cleared before hiding, so code that runs during CallHide already sees no pending
            // timer.
            timerPending_ = false;
            CallHide();
        },
        static_cast<float>(delay));
}

void SelfDestroy::CallHide() {
    // The pool flag wins when both flags are set.
    if (returnToObjectPool) {
        if (ObjectPool* pool = objectPoolToReturn.get()) pool->ReturnObject(gameObject());
    } else if (deActive) {
        gameObject()->SetActive(false);
        MoveToParent();
    } else if (gameObject()->activeInHierarchy()) {
        engine::Destroy(gameObject());
    }
}

void SelfDestroy::MoveToParent() {
    if (engine::GameObject* parent = onDisableSetToThisParent.get()) gameObject()->SetParent(parent);
}

}  // namespace game
