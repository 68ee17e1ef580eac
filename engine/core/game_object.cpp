/*
 * Holds the tree of game objects and the free functions that create and destroy them. An object is
 * owned by its parent's children_ or, without a parent, by the engine's roots, and callers get
 * plain pointers. Changes of activity or parent end in Engine::Refresh, which decides the hooks to
 * call, while Attach wakes a single new component itself. Destroying only marks and queues, so an
 * object stays valid until the engine's end-of-frame pass. An engine must exist before a root is
 * created or a component attached.
 */
#include "engine/core/game_object.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

#include <algorithm>
#include <cstdint>

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then components, so a component's destructor still sees its object.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent, bool active) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    owned->activeSelf_ = active;
    GameObject* raw = owned.get();
    if (parent) {
        owned->parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        // No Refresh is needed here: the object has no components yet, and Attach wakes them as
        // they come.
        Engine::Current()->AdoptRoot(std::move(owned));
    }
    return raw;
}

// One inactive ancestor is enough to make the whole branch below it inactive, whatever the
// objects' own flags say.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (auto* e = Engine::Current()) e->Refresh(this);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // The walk starts at newParent itself, so parenting an object to itself is refused as well.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::Warning("SetParent would make '" + name_ + "' its own ancestor");
            return;
        }
    // Read before the move, while the old parent still applies, and written back once the new one
    // is in place. Only the position is preserved this way.
    Vector3 world = transform_.position();
    std::unique_ptr<GameObject> owned;
    if (parent_) {
        auto& siblings = parent_->children_;
        for (auto it = siblings.begin(); it != siblings.end(); ++it) {
            if (it->get() == this) {
                owned = std::move(*it);
                siblings.erase(it);
                break;
            }
        }
    } else {
        owned = Engine::Current()->ReleaseRoot(this);
    }
    if (!owned) return;
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(owned));
    } else {
        Engine::Current()->AdoptRoot(std::move(owned));
    }
    if (worldPositionStays) transform_.SetPosition(world);
    // The new ancestors may be active where the old ones were not, or the reverse, so the subtree
    // may need to wake, enable or disable.
    Engine::Current()->Refresh(this);
}

int GameObject::GetSiblingIndex() const {
    // A root also answers 0, so 0 does not prove that the object is a first child.
    if (!parent_) return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    int current = GetSiblingIndex();
    auto owned = std::move(s[current]);
    s.erase(s.begin() + current);
    // The index counts positions after removal. In A, B, C, moving A to 1 leaves B, C and gives B,
    // A, C; an index of 9 is clamped to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, std::move(owned));
}

// The large index relies on the clamp in SetSiblingIndex to become the end of the list.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

GameObject* GameObject::Find(const std::string& nameOrPath) const {
    auto slash = nameOrPath.find('/');
    if (slash != std::string::npos) {
        std::string head = nameOrPath.substr(0, slash);
        std::string rest = nameOrPath.substr(slash + 1);
        // For "a/b", each child named a is searched for b at any depth, so a/x/b matches too. If
        // one such child has no match, the next is tried.
        for (auto& c : children_) {
            if (c->destroying_) continue;
            if (c->name_ == head) {
                if (auto* found = c->Find(rest)) return found;
            }
        }
        // No match from this level, so the full path is tried again from each child.
        for (auto& c : children_) {
            if (c->destroying_) continue;
            if (auto* found = c->Find(nameOrPath)) return found;
        }
        return nullptr;
    }
    // Direct children win over deeper objects. After that each child's branch is searched to the
    // bottom before the next one.
    for (auto& c : children_) {
        if (c->destroying_) continue;
        if (c->name_ == nameOrPath) return c.get();
    }
    for (auto& c : children_) {
        if (c->destroying_) continue;
        if (auto* found = c->Find(nameOrPath)) return found;
    }
    return nullptr;
}

bool GameObject::IsKeptAcrossLoads() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->keptAcrossLoads_;
}

void GameObject::Visit(const std::function<void(GameObject&)>& fn) {
    fn(*this);
    // Parents come before children. The index loop allows the callback to append children, and
    // those are visited too.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->Visit(fn);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    // On an object that is going, the new component never wakes and is freed along with it.
    if (destroying_) c->destroyed_ = true;
    components_.push_back(std::move(component));
    Engine* e = Engine::Current();
    e->RegisterComponent(c);
    if (e->IsBuilding()) {
        // Inside a build scope this only queues the object; its components wake when the outermost
        // scope closes.
        e->Refresh(this);
        return;
    }
    // Wake only the new component (others on this object are already in their state).
    if (activeInHierarchy() && !destroying_) {
        c->awoken_ = true;
        Engine::Guard("OnAwake", [c] { c->OnAwake(); });
        // Checked again because OnAwake may have disabled or destroyed the component or
        // deactivated the object.
        if (c->enabled_ && !c->destroyed_ && activeInHierarchy()) {
            c->enabledNow_ = true;
            Engine::Guard("OnEnable", [c] { c->OnEnable(); });
            if (!c->started_) e->ScheduleStart(c);
        }
    }
}

// Stays false for a component that is marked but not yet torn down.
bool GameObject::IsComponentDestroyed(const Component* c) { return c->IsDestroyed() && c->tornDown_; }

GameObject* Instantiate(const Prefab& prefab, GameObject* parent) {
    GameObject* made = nullptr;
    {
        BuildScope scope;
        made = prefab(parent);
        // Queued, as the scope is still open. The hooks run at the closing brace, before the
        // return, unless an outer scope such as a scene load delays them.
        if (made) Engine::Current()->Refresh(made);
    }
    return made;
}

void Destroy(GameObject* object) {
    if (object && Engine::Current()) Engine::Current()->MarkForDestroy(object);
}

void Destroy(Component* component) {
    if (component && Engine::Current()) Engine::Current()->MarkForDestroy(component);
}

void Destroy(GameObject* object, float seconds) {
    if (!object) return;
    Ref<GameObject> target(object);
    // Runs on scaled time: 2 seconds asked for at time 10 fire in the first frame that reaches 12,
    // and a timeScale of 0 holds it back. The Ref makes the call do nothing if the object has gone
    // by then.
    Engine::Current()->AddDelayedCall({}, UINT64_MAX, Time::time() + seconds, [target] {
        if (auto* o = target.get()) Destroy(o);
    });
}

void DontDestroyOnLoad(GameObject* object) {
    if (object && Engine::Current()) Engine::Current()->MarkKept(object);
}

}  // namespace engine
