/*
 * Runs the headless game loop and the lifecycle of objects and components. Step advances the
 * shared clock, then walks fixed phases: hooks, completions, starts, updates, waiting routines,
 * destroys and a scene load. Refresh compares what a component should be with its flags and calls
 * the wake, enable or disable hooks; destroying marks first and tears down later in
 * ProcessDestroys. Hooks may change the graph while it is being walked, so queues are moved out
 * before they run, subtrees are held as Refs, and dead component slots stay null until the end of
 * the frame.
 */
#include "engine/core/engine.h"

#include "engine/core/io_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Engine* g_current = nullptr;

// A snapshot with parents ahead of their children. The entries do not own: one turns null when its
// object dies, so callers test each before use while hooks change the tree.
std::vector<Ref<GameObject>> CollectSubtree(GameObject* root) {
    std::vector<Ref<GameObject>> out;
    root->Visit([&](GameObject& o) { out.emplace_back(&o); });
    return out;
}

// Drops waiters whose frame is already gone, which would otherwise sit in the list until their
// deadline.
template <class W>
void EraseDeadSlots(std::vector<W>& v) {
    std::erase_if(v, [](const W& w) { return !w.slot || !w.slot->handle; });
}

}  // namespace

// The newest engine becomes the current one, and the shared clock starts again from its defaults.
Engine::Engine() {
    g_current = this;
    Time::s_ = Time::State{};
}

Engine::~Engine() {
    tearingDown_ = true;
    // Every object goes, kept or not, with its disable and destroy hooks.
    while (!roots_.empty()) {
        // DestroyNow takes the root out of roots_, which is what ends this loop. Marking comes
        // first so that the hooks already see the whole subtree as going.
        GameObject* root = roots_.back().get();
        if (!root->destroying_) MarkForDestroy(root);
        DestroyNow(root);
    }
    // Frames still waiting on a timer or a posted resume belong to nobody now.
    auto destroySlot = [](const ResumeSlotPtr& slot) {
        if (slot) {
            // The handle is nulled before the frame is destroyed, so other holders of the slot
            // find it empty and do not destroy or resume it again.
            if (auto h = std::exchange(slot->handle, nullptr)) h.destroy();
        }
    };
    for (auto& [f, s] : nextFrame_) destroySlot(s);
    for (auto& w : timed_) destroySlot(w.slot);
    for (auto& w : realtime_) destroySlot(w.slot);
    for (auto& s : fixed_) destroySlot(s);
    DestroyPostedResumes();
    delayed_.clear();
    // Cleared last, because the hooks above still reach the engine through Current(). An engine
    // created in the meantime keeps its place.
    if (g_current == this) g_current = nullptr;
}

Engine* Engine::Current() { return g_current; }

// Hooks and callbacks go through here so that one that throws does not end the frame for the
// others. The label is used only for exceptions not derived from std::exception.
void Engine::Guard(const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(e.what());
    } catch (...) {
        Log::Exception(std::string("unknown exception in ") + what);
    }
}

void Engine::Step(float dt) {
    // A bad dt still gives a full frame, but one in which no time passes.
    if (dt < 0 || !std::isfinite(dt)) dt = 0;
    auto& t = Time::s_;
    t.unscaledDeltaTime = dt;
    // With dt 0.1 and timeScale 0.5, time moves on by 0.05 and unscaledTime by 0.1. The clock
    // moves before any phase, so the whole frame reads the same time.
    t.deltaTime = dt * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += dt;
    t.frameCount++;

    RunPhaseHooks(FramePhase::Input);

    // Completions: I/O, then posted continuations. A continuation may post another (a chain of
    // awaits); those run in this phase too, up to a bound that stops a self-posting loop.
    PollIoSources();
    for (int round = 0; round < 64; ++round) {
        int ran = DrainPostedResumes() + DrainMainThreadQueue();
        if (ran == 0) break;
    }
    RunPhaseHooks(FramePhase::Completions);

    RunPendingStarts();
    RunPhaseHooks(FramePhase::Starts);
    RunFixedSteps(t.deltaTime);
    RunPhaseHooks(FramePhase::FixedSteps);
    RunUpdates(false);
    RunPhaseHooks(FramePhase::Updates);
    RunWaiters();
    RunPhaseHooks(FramePhase::Routines);
    RunPhaseHooks(FramePhase::Tweens);
    RunUpdates(true);
    RunPhaseHooks(FramePhase::LateUpdates);
    ProcessDestroys();
    ProcessSceneLoad();
    RunPhaseHooks(FramePhase::EndOfFrame);
    // Has to come after the phases, since they walk components_ by index and compaction shifts the
    // slots.
    CompactComponents();
}

void Engine::RunPhaseHooks(FramePhase phase) {
    auto range = phaseHooks_.equal_range(phase);
    // Ids are collected first, so a hook added during this phase waits for the next time the phase
    // runs. Hooks of one phase run in the order they were added.
    std::vector<int> ids;
    for (auto it = range.first; it != range.second; ++it) ids.push_back(it->second.first);
    for (int id : ids) {
        // Look up again: a hook may remove itself or another one.
        for (auto it = phaseHooks_.lower_bound(phase); it != phaseHooks_.upper_bound(phase); ++it) {
            if (it->second.first == id) {
                // A copy, so the function outlives its map entry if the hook removes itself while
                // running.
                auto fn = it->second.second;
                Guard("a frame hook", fn);
                break;
            }
        }
    }
}

int Engine::AddPhaseHook(FramePhase phase, std::function<void()> fn) {
    // The counter is shared with OnSceneLoaded, so an id belongs to one kind of callback, and an
    // id of the other kind removes nothing.
    int id = nextHookId_++;
    phaseHooks_.emplace(phase, std::make_pair(id, std::move(fn)));
    return id;
}

void Engine::RemovePhaseHook(int id) {
    for (auto it = phaseHooks_.begin(); it != phaseHooks_.end(); ++it) {
        if (it->second.first == id) {
            phaseHooks_.erase(it);
            return;
        }
    }
}

void Engine::RunPendingStarts() {
    // Moved out, so a component scheduled from inside an OnStart waits for the next call instead
    // of growing the list being walked.
    auto pending = std::move(pendingStarts_);
    pendingStarts_.clear();
    // Lower ExecutionOrder starts first, and equal orders keep the order of scheduling. Components
    // that died while queued sort as 0 and are skipped below.
    std::stable_sort(pending.begin(), pending.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        int oa = a ? a->ExecutionOrder() : 0;
        int ob = b ? b->ExecutionOrder() : 0;
        return oa < ob;
    });
    for (auto& ref : pending) {
        Component* c = ref.get();
        if (!c) continue;
        // Cleared even when the start is skipped below, or ScheduleStart would refuse to queue the
        // component when it is enabled again.
        c->startPending_ = false;
        if (c->started_ || c->destroyed_ || c->gameObject_->destroying_) continue;
        // Not active now: it starts when it is next enabled.
        if (!c->enabledNow_) continue;
        c->started_ = true;
        Guard("OnStart", [c] { c->OnStart(); });
    }
}

void Engine::RunFixedSteps(float scaledDt) {
    auto& t = Time::s_;
    t.fixedAccumulator += scaledDt;
    const double step = Time::fixedDeltaTime();
    // Bound the catch-up so a long pause does not run thousands of fixed steps at once.
    int guard = 0;
    // The small tolerance lets a step run when rounding leaves the sum a hair under a full step,
    // instead of slipping to the next frame.
    while (t.fixedAccumulator + 1e-9 >= step && guard++ < 50) {
        t.fixedAccumulator -= step;
        t.inFixedStep = true;
        size_t n = components_.size();
        // Components added by a hook lie past n and wait for the next pass; removed ones leave a
        // null behind.
        for (size_t i = 0; i < n && i < components_.size(); ++i) {
            Component* c = components_[i];
            if (!c || !c->started_ || !c->enabledNow_ || c->destroyed_) continue;
            if (c->unusedHooks_ & Component::kNoFixedUpdate) continue;
            Guard("OnFixedUpdate", [c] { c->OnFixedUpdate(); });
        }
        // Moved out, so a routine that waits for a fixed step again resumes in the next step and
        // not in this one.
        auto waiting = std::move(fixed_);
        fixed_.clear();
        for (auto& slot : waiting) ResumeNow(slot);
        t.inFixedStep = false;
    }
    // Time that could not be caught up is dropped. With a step of 0.02, a 3 s frame runs 50 steps,
    // covering 1 s, and the other 2 s are discarded instead of burdening later frames.
    if (guard >= 50) t.fixedAccumulator = 0;
}

// Goes in registration order, not ExecutionOrder, which sorts starts only. The flags are read just
// before each call, so a component disabled or destroyed by an earlier hook is skipped in the same
// pass.
void Engine::RunUpdates(bool late) {
    size_t n = components_.size();
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c || !c->started_ || !c->enabledNow_ || c->destroyed_) continue;
        if (c->unusedHooks_ & (late ? Component::kNoLateUpdate : Component::kNoUpdate)) continue;
        if (late) Guard("OnLateUpdate", [c] { c->OnLateUpdate(); });
        else Guard("OnUpdate", [c] { c->OnUpdate(); });
    }
}

void Engine::RunWaiters() {
    const auto& t = Time::s_;
    {
        std::vector<std::pair<int64_t, ResumeSlotPtr>> due, keep;
        // The stored number is the frame in which the wait began. A wait made in frame 7 is not
        // due while frameCount is 7 and resumes in frame 8.
        for (auto& w : nextFrame_) (w.first < t.frameCount ? due : keep).push_back(std::move(w));
        nextFrame_ = std::move(keep);
        for (auto& w : due) ResumeNow(w.second);
    }
    auto runTimed = [](std::vector<TimedWaiter>& list, double now) {
        std::vector<TimedWaiter> due, keep;
        for (auto& w : list) (w.at <= now ? due : keep).push_back(std::move(w));
        list = std::move(keep);
        // Earlier deadlines go first, and seq breaks ties in order of registration, because
        // std::sort alone does not keep equal entries in order.
        std::sort(due.begin(), due.end(), [](const TimedWaiter& a, const TimedWaiter& b) {
            return a.at != b.at ? a.at < b.at : a.seq < b.seq;
        });
        // The list already holds just the waiters that are not due, so a resumed routine can add a
        // new wait to it. That wait is looked at next frame, even if its time has passed.
        for (auto& w : due) ResumeNow(w.slot);
    };
    runTimed(timed_, t.time);
    runTimed(realtime_, t.unscaledTime);
    {
        std::vector<DelayedCall> due, keep;
        for (auto& d : delayed_) (d.at <= t.time ? due : keep).push_back(std::move(d));
        delayed_ = std::move(keep);
        std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
            return a.at != b.at ? a.at < b.at : a.seq < b.seq;
        });
        for (auto& d : due) {
            // UINT64_MAX marks a call with no owner, as the delayed Destroy uses. Any other call
            // is dropped when its owner is gone or destroyed, or has moved on to another
            // generation.
            if (d.generation != UINT64_MAX) {
                Component* owner = d.owner.get();
                if (!owner || owner->destroyed_ || owner->invokeGeneration_ != d.generation) continue;
            }
            Guard("a delayed call", d.fn);
        }
    }
    EraseDeadSlots(timed_);
    EraseDeadSlots(realtime_);
}

void Engine::WaitNextFrame(ResumeSlotPtr slot) { nextFrame_.emplace_back(Time::s_.frameCount, std::move(slot)); }
void Engine::WaitUntil(double at, ResumeSlotPtr slot) { timed_.push_back({at, seq_++, std::move(slot)}); }
void Engine::WaitUntilRealtime(double at, ResumeSlotPtr slot) { realtime_.push_back({at, seq_++, std::move(slot)}); }
void Engine::WaitFixed(ResumeSlotPtr slot) { fixed_.push_back(std::move(slot)); }
void Engine::AddDelayedCall(Ref<Component> owner, uint64_t generation, double at, std::function<void()> fn) {
    delayed_.push_back({std::move(owner), generation, at, seq_++, std::move(fn)});
}

// ---- scenes ---------------------------------------------------------------------------

void Engine::RegisterScene(const std::string& name, std::function<void()> builder) {
    // Registering a name again replaces its builder.
    scenes_[name] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const { return scenes_.count(name) > 0; }

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Warning("Scene '" + name + "' is not registered");
        return;
    }
    // Only noted here; ProcessSceneLoad acts on it at the end of the frame. A second call before
    // then replaces the first.
    pendingScene_ = name;
}

int Engine::OnSceneLoaded(std::function<void(const std::string&)> fn) {
    int id = nextHookId_++;
    sceneLoaded_.emplace(id, std::move(fn));
    return id;
}

void Engine::RemoveSceneLoaded(int id) { sceneLoaded_.erase(id); }

void Engine::ProcessSceneLoad() {
    if (pendingScene_.empty()) return;
    // Taken and cleared up front, so a LoadScene made by a hook, the builder or a listener stays
    // pending for the next frame.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    for (auto& root : roots_) {
        // Marking only sets flags and queues, so roots_ does not change under this loop. The kept
        // flag is read on roots alone.
        if (!root->keptAcrossLoads_) MarkForDestroy(root.get());
    }
    // The old scene finishes its disable and destroy hooks before the builder creates anything.
    ProcessDestroys();
    activeScene_ = name;
    {
        // Objects wake together when this scope closes, so an OnAwake can find objects that were
        // built after its own.
        BuildScope scope;
        Guard("a scene builder", scenes_[name]);
    }
    // Objects the new scene destroyed while waking (duplicate singletons) go before any start.
    ProcessDestroys();
    // The new scene is started before the listeners run and before its first update.
    RunPendingStarts();
    // A copy, so listeners can add or remove listeners. The count check skips one removed by an
    // earlier listener, and one added now waits for the next load.
    auto listeners = sceneLoaded_;
    for (auto& listener : listeners) {
        // Named, not bound: the lambda refers to it, which clang refuses of a binding.
        const auto& fn = listener.second;
        if (sceneLoaded_.count(listener.first)) Guard("a scene-loaded listener", [&] { fn(name); });
    }
}

void Engine::SetPaused(bool paused) {
    paused_ = paused;
    size_t n = components_.size();
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i];
        // Disabled components are told too, as long as they have woken. Repeating the same value
        // calls the hooks again.
        if (!c || !c->awoken_ || c->destroyed_) continue;
        Guard("OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    }
}

// Each root is tried by its own name, then through its subtree, before the next root. Objects
// marked for destroy are passed over.
GameObject* Engine::Find(const std::string& nameOrPath) const {
    for (auto& root : roots_) {
        if (root->destroying_) continue;
        if (root->name() == nameOrPath) return root.get();
        if (auto* found = root->Find(nameOrPath)) return found;
    }
    return nullptr;
}

// ---- lifecycle ------------------------------------------------------------------------

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::EndBuild() {
    // Only the outermost scope wakes objects; inner ones just lower the depth.
    if (--buildDepth_ > 0) return;
    auto pending = std::move(pendingWake_);
    pendingWake_.clear();
    for (auto& ref : pending) {
        // An object may be queued several times, once for each component attached. Later passes
        // find the flags already set and do not repeat the hooks.
        if (auto* o = ref.get()) Refresh(o);
    }
}

void Engine::AdoptRoot(std::unique_ptr<GameObject> root) {
    root->parent_ = nullptr;
    roots_.push_back(std::move(root));
}

std::unique_ptr<GameObject> Engine::ReleaseRoot(GameObject* root) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it) {
        if (it->get() == root) {
            auto owned = std::move(*it);
            roots_.erase(it);
            return owned;
        }
    }
    return nullptr;
}

void Engine::RegisterComponent(Component* c) {
    // Remembering the index lets UnregisterComponent clear the slot without a search.
    // CompactComponents must renumber it whenever entries move.
    c->engineSlot_ = components_.size();
    components_.push_back(c);
}

void Engine::UnregisterComponent(Component* c) {
    // Null, not erase: a phase may be iterating the list by index.
    if (c->engineSlot_ < components_.size() && components_[c->engineSlot_] == c) {
        components_[c->engineSlot_] = nullptr;
        return;
    }
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) {
        if (*it == c) {
            *it = nullptr;
            return;
        }
    }
}

void Engine::ScheduleStart(Component* c) {
    // Keeps a component from being queued twice when it is disabled and enabled again before its
    // start.
    if (c->started_ || c->startPending_) return;
    c->startPending_ = true;
    pendingStarts_.emplace_back(c);
}

// Brings a subtree in line with its active and enabled flags. enabledNow_ records that OnEnable
// was called, so hooks fire only on a change and calling this again does nothing more.
void Engine::Refresh(GameObject* subtree) {
    if (buildDepth_ > 0) {
        pendingWake_.emplace_back(subtree);
        return;
    }
    for (auto& ref : CollectSubtree(subtree)) {
        GameObject* o = ref.get();
        if (!o) continue;
        // By index, because a hook may attach components to this object and so reallocate the
        // vector.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->destroyed_) continue;
            bool active = o->activeInHierarchy() && !o->destroying_;
            if (active && !c->awoken_) {
                c->awoken_ = true;
                Guard("OnAwake", [c] { c->OnAwake(); });
                if (!ref) break;
            }
            // Worked out afresh, because OnAwake may have disabled the component, deactivated the
            // object or destroyed either.
            bool should = o->activeInHierarchy() && !o->destroying_ && c->enabled_ && !c->destroyed_;
            if (should && !c->enabledNow_) {
                c->enabledNow_ = true;
                Guard("OnEnable", [c] { c->OnEnable(); });
                if (!c->started_) ScheduleStart(c);
            } else if (!should && c->enabledNow_) {
                c->enabledNow_ = false;
                Guard("OnDisable", [c] { c->OnDisable(); });
            }
        }
        // Routines stop when the object is inactive. Disabling just a component does not stop them
        // here.
        if (ref && !ref->activeInHierarchy()) {
            for (auto& c : ref->components_) c->StopAllRoutines();
        }
    }
}

void Engine::MarkForDestroy(GameObject* object) {
    if (!object || object->destroying_) return;
    // The whole subtree is flagged at once, so updates and searches skip it for the rest of the
    // frame, though its hooks run later. Only the top object is queued, since it takes its
    // descendants with it.
    object->Visit([](GameObject& o) {
        o.destroying_ = true;
        for (auto& c : o.components_) c->destroyed_ = true;
    });
    destroyQueue_.emplace_back(object);
}

void Engine::MarkForDestroy(Component* component) {
    if (!component || component->destroyed_) return;
    component->destroyed_ = true;
    componentDestroyQueue_.emplace_back(component);
}

void Engine::MarkKept(GameObject* object) {
    // The flag goes on the root, so marking a child keeps its entire tree.
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    root->keptAcrossLoads_ = true;
}

void Engine::ProcessDestroys() {
    // OnDestroy may destroy further objects: loop until nothing is left.
    for (int round = 0; round < 100 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
        // Moved out, so destroys requested by hooks land in a fresh queue for the next round.
        // Anything left after 100 rounds stays queued for the next call.
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects) {
            if (auto* o = ref.get()) DestroyNow(o);
        }
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : comps) {
            Component* c = ref.get();
            // Components go after objects, so one whose object was just destroyed is already null
            // here.
            if (!c) continue;
            TearDown(c, false);
            GameObject* owner = c->gameObject_;
            auto& list = owner->components_;
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (it->get() == c) {
                    // Taken out of the list before it is freed, so its destructor runs when the
                    // list is whole again.
                    auto owned = std::move(*it);
                    list.erase(it);
                    owned.reset();
                    break;
                }
            }
        }
    }
}

void Engine::TearDown(Component* c, bool /*ownerGoing*/) {
    // The hooks run once, even when a component is reached both on its own and through its object.
    if (c->tornDown_) return;
    c->tornDown_ = true;
    c->destroyed_ = true;
    if (c->enabledNow_) {
        c->enabledNow_ = false;
        Guard("OnDisable", [c] { c->OnDisable(); });
    }
    c->StopAllRoutines();
    c->CancelInvokes();
    // A component that never woke gets no OnDestroy. Routines and invokes are stopped before it,
    // while the bound frames are destroyed after it.
    if (c->awoken_) Guard("OnDestroy", [c] { c->OnDestroy(); });
    c->DestroyBoundFrames();
}

void Engine::TearDown(GameObject* object) {
    for (size_t i = 0; i < object->components_.size(); ++i) TearDown(object->components_[i].get(), true);
}

void Engine::DestroyNow(GameObject* object) {
    auto subtree = CollectSubtree(object);
    // Hooks run for the whole subtree, parents first, before any of it is freed, so an OnDestroy
    // can still reach its children.
    for (auto& ref : subtree) {
        if (auto* o = ref.get()) TearDown(o);
    }
    if (!object->Life()->object) return;
    std::unique_ptr<GameObject> owned;
    if (GameObject* parent = object->parent_) {
        auto& siblings = parent->children_;
        for (auto it = siblings.begin(); it != siblings.end(); ++it) {
            if (it->get() == object) {
                owned = std::move(*it);
                siblings.erase(it);
                break;
            }
        }
    } else {
        owned = ReleaseRoot(object);
    }
    // Frees the object and its descendants, after it has left its owner's list.
    owned.reset();
}

void Engine::CompactComponents() {
    if (std::erase(components_, nullptr) == 0) return;
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->engineSlot_ = i;
}

}  // namespace engine
