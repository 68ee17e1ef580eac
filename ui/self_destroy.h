#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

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

    bool IsTimerPending() const { return timer_.IsRunning(); }

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    engine::Routine HideAfterDelay();
    engine::RoutineHandle timer_;
};

}  // namespace game
