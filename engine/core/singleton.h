#pragma once
// The three singleton patterns of the game's managers. Each keeps a Ref, so an instance
// destroyed with its scene reads as absent and Instance() returns null.
//
//   class GameController : public engine::Component, public engine::FirstInstanceWins<GameController> {
//       void OnAwake() override { if (!ClaimInstance(this)) return; ... }
//   };
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

// The first instance stays; a later copy destroys its own object.
template <class T>
class FirstInstanceWins {
public:
    static T* Instance() { return slot_.get(); }

protected:
    // True when `self` is (now) the instance; otherwise its object has been destroyed.
    static bool ClaimInstance(T* self) {
        if (slot_ && slot_.get() != self) {
            Destroy(self->gameObject());
            return false;
        }
        slot_ = Ref<T>(self);
        return true;
    }

private:
    static inline Ref<T> slot_{};
};

// The first living instance is used; a later copy stays alive but is not the instance until
// the current one is destroyed and it claims again.
template <class T>
class FirstLivingInstanceWins {
public:
    static T* Instance() { return slot_.get(); }

protected:
    static bool ClaimInstance(T* self) {
        if (!slot_) slot_ = Ref<T>(self);
        return slot_.get() == self;
    }

private:
    static inline Ref<T> slot_{};
};

// The newest instance replaces whatever was there.
template <class T>
class NewestInstanceWins {
public:
    static T* Instance() { return slot_.get(); }

protected:
    static void ClaimInstance(T* self) { slot_ = Ref<T>(self); }
    static void ReleaseInstance(T* self) {
        if (slot_.get() == self) slot_.reset();
    }

private:
    static inline Ref<T> slot_{};
};

}  // namespace engine
