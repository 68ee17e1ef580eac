#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class ObjectPool;

// Hides its object a whole number of seconds after each showing: back to its pool, deactivated,
// or destroyed.
class SelfDestroy : public engine::Component {
public:
    int delay = 1;
    bool deActive = false;
    bool returnToObjectPool = false;
    engine::Ref<engine::GameObject> onDisableSetToThisParent;
    engine::Ref<ObjectPool> objectPoolToReturn;

    // Stops the pending hide, if any.
    void Reset();
    // Hides `delay` seconds from now; a pending hide is replaced, so at most one is pending.
    void Start();
    void CallHide();
    void MoveToParent();

    bool IsTimerPending() const { return timerPending_; }

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    // A delayed call, not a routine: hiding deactivates this very object, which must not
    // happen inside one of its own routines.
    bool timerPending_ = false;
};

}  // namespace game
