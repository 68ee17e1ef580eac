#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/coroutine_support.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

// A behaviour attached to a GameObject. The engine calls the hooks below; their names keep
// clear of the game's own `Start`, `Reset` and `Initialize`.
//
// Order: every active object of a scene (or of an instantiated prefab) wakes and enables
// before any starts; a component starts before its first update or fixed step; objects
// created inactive wake on first activation. `ExecutionOrder` orders starts within a frame.
class Component : public Object, public CoroutineOwner {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const { return gameObject_->transform(); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    virtual int ExecutionOrder() const { return 0; }

    template <class T>
    T* GetComponent() const { return gameObject_->GetComponent<T>(); }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return gameObject_->GetComponentInChildren<T>(includeInactive);
    }

    // Runs the routine to its first wait now. On an inactive object it logs a warning and
    // does not start.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // A delayed call: survives deactivation, cancelled when this component is destroyed.
    void Invoke(std::function<void()> fn, float seconds);
    void CancelInvokes();

    bool AcceptsCoroutines() const override { return !destroyed_; }

protected:
    virtual void OnAwake() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    // The defaults mark themselves unused, so the engine stops calling a component that never
    // overrode them: most components have no per-frame work, and a battle holds thousands.
    virtual void OnUpdate() { unusedHooks_ |= kNoUpdate; }
    virtual void OnLateUpdate() { unusedHooks_ |= kNoLateUpdate; }
    virtual void OnFixedUpdate() { unusedHooks_ |= kNoFixedUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }

private:
    friend class Engine;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledNow_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool started_ = false;
    bool startPending_ = false;
    bool destroyed_ = false;   // marked for destruction (or already torn down)
    bool tornDown_ = false;
    static constexpr uint8_t kNoUpdate = 1, kNoLateUpdate = 2, kNoFixedUpdate = 4;
    uint8_t unusedHooks_ = 0;
    // Where the engine's component list holds this component, while it does.
    size_t engineSlot_ = 0;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    uint64_t invokeGeneration_ = 0;
};

}  // namespace engine
