#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "model/object_pool.h"

namespace game {

// Hides its object `delay` seconds after each showing: gives it back to its pool, deactivates it,
// or destroys it. Without either flag the object is also destroyed when it is hidden earlier.
class SelfDestroy : public engine::Component {
public:
    int delay = 1;
    // Hide by deactivating instead of destroying.
    bool deActive = false;
    // Hide by giving the object back to `objectPoolToReturn`.
    bool returnToObjectPool = false;
    // Where a deactivated object is moved.
    engine::Ref<engine::GameObject> onDisableSetToThisParent;
    engine::Ref<ObjectPool> objectPoolToReturn;

    // Stops the pending timer, if any.
    void Reset();
    bool IsTimerPending() const { return timerPending_; }
    // Starts the timer; a timer already pending is replaced, so at most one is.
    void Start();
    void CallHide();
    void MoveToParent();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The timer is a delayed call rather than a routine: hiding deactivates or destroys the
    // object, which must not happen from inside a routine of that object.
    bool timerPending_ = false;
};

}  // namespace game
