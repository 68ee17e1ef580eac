#pragma once
#include <memory>

namespace engine {

class Object;

// Shared between an object and every handle to it; cleared when the object is destroyed.
struct ObjectLife {
    Object* object = nullptr;
};

// Base of everything in the scene graph that others may hold a `Ref` to.
class Object {
public:
    Object() : life_(std::make_shared<ObjectLife>(ObjectLife{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->object = nullptr; }

    const std::shared_ptr<ObjectLife>& Life() const { return life_; }

private:
    std::shared_ptr<ObjectLife> life_;
};

// A weak handle to a scene object or component: reads as null once the target is destroyed,
// so whoever keeps one sees a destroyed object as absent rather than reaching freed memory.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : life_(target ? target->Life() : nullptr), ptr_(target) {}
    template <class U>
    Ref(const Ref<U>& other) : life_(other.life_), ptr_(other.ptr_) {}

    T* get() const { return life_ && life_->object ? ptr_ : nullptr; }
    // The target as the engine's base class, or null once destroyed. Needs no definition of T,
    // so code that knows a target only by a forward declaration can still reach it through a
    // base class it does know (`dynamic_cast<UiPanel*>(ref.object())`).
    Object* object() const { return life_ ? life_->object : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<ObjectLife> life_;
    T* ptr_ = nullptr;
};

// The target of `ref` as `Base`, or null when it is gone or is no `Base`. For code that knows the
// target's own type only by a forward declaration but knows one of its base classes.
template <class Base, class T>
Base* RefAs(const Ref<T>& ref) {
    return dynamic_cast<Base*>(ref.object());
}

}  // namespace engine
