#pragma once
#include "engine/core/component.h"
#include "engine/core/coroutine_support.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Phases of one frame, in order. Systems of the engine layer (tweens, input) hook into them.
enum class FramePhase { Input, Completions, Starts, FixedSteps, Updates, Routines, Tweens, LateUpdates, EndOfFrame };

// The headless engine: the scene graph, the lifecycle, scenes and the frame loop.
// One engine exists at a time; Engine::Current() is it.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // One frame of `dt` seconds of unscaled time:
    // input -> I/O completions -> pending starts -> fixed steps -> updates -> routines and
    // delayed calls -> tweens -> late updates -> deferred destroys -> pending scene load.
    void Step(float dt);

    // Scenes are builder functions registered by name (the editor's scenes, written in code).
    void RegisterScene(const std::string& name, std::function<void()> builder);
    bool HasScene(const std::string& name) const;
    // Loads at the end of the frame: every object not kept across loads is disabled and
    // destroyed, the new scene is built, woken, enabled and started.
    void LoadScene(const std::string& name);
    const std::string& ActiveSceneName() const { return activeScene_; }
    bool IsSceneLoadPending() const { return !pendingScene_.empty(); }
    int OnSceneLoaded(std::function<void(const std::string&)> fn);
    void RemoveSceneLoaded(int id);

    // Pause and resume of the app: every woken component gets OnApplicationPause.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }

    int AddPhaseHook(FramePhase phase, std::function<void()> fn);
    void RemovePhaseHook(int id);

    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    // Depth-first search of every root by name or "a/b" path.
    GameObject* Find(const std::string& nameOrPath) const;

    // Runs a hook, turning an escaping exception into an Exception log entry.
    static void Guard(const char* what, const std::function<void()>& fn);

private:
    // The engine's own classes drive the lifecycle; game code reaches it only through them
    // (GameObject::Create, AddComponent, SetActive, Destroy, Instantiate, the waits).
    friend class GameObject;
    friend class Component;
    friend class BuildScope;
    friend struct NextFrame;
    friend struct WaitSeconds;
    friend struct WaitSecondsRealtime;
    friend struct WaitFixedStep;
    friend GameObject* Instantiate(const Prefab& prefab, GameObject* parent);
    friend void Destroy(GameObject* object);
    friend void Destroy(Component* component);
    friend void Destroy(GameObject* object, float seconds);
    friend void DontDestroyOnLoad(GameObject* object);

    // Waiters (used by the awaitables and Invoke).
    void WaitNextFrame(ResumeSlotPtr slot);
    void WaitUntil(double scaledTime, ResumeSlotPtr slot);
    void WaitUntilRealtime(double unscaledTime, ResumeSlotPtr slot);
    void WaitFixed(ResumeSlotPtr slot);
    void AddDelayedCall(Ref<Component> owner, uint64_t generation, double scaledTime, std::function<void()> fn);

    // Objects woken as one batch: while a scope is open, wakes are deferred.
    void BeginBuild();
    void EndBuild();
    bool IsBuilding() const { return buildDepth_ > 0; }

    // Lifecycle plumbing, used by GameObject and Component.
    void AdoptRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject* root);
    void Refresh(GameObject* subtree);
    void RegisterComponent(Component* c);
    void UnregisterComponent(Component* c);
    void MarkForDestroy(GameObject* object);
    void MarkForDestroy(Component* component);
    void ScheduleStart(Component* c);
    void MarkKept(GameObject* object);

    void RunPendingStarts();
    void RunFixedSteps(float dt);
    void RunUpdates(bool late);
    void RunWaiters();
    void RunPhaseHooks(FramePhase phase);
    void ProcessDestroys();
    void ProcessSceneLoad();
    void TearDown(GameObject* object);
    void TearDown(Component* component, bool ownerGoing);
    void DestroyNow(GameObject* object);
    void CompactComponents();

    struct TimedWaiter {
        double at;
        uint64_t seq;
        ResumeSlotPtr slot;
    };
    struct DelayedCall {
        Ref<Component> owner;
        uint64_t generation;
        double at;
        uint64_t seq;
        std::function<void()> fn;
    };

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<GameObject>> pendingWake_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<std::pair<int64_t, ResumeSlotPtr>> nextFrame_;
    std::vector<TimedWaiter> timed_;
    std::vector<TimedWaiter> realtime_;
    std::vector<ResumeSlotPtr> fixed_;
    std::vector<DelayedCall> delayed_;
    std::map<std::string, std::function<void()>> scenes_;
    std::map<int, std::function<void(const std::string&)>> sceneLoaded_;
    std::multimap<FramePhase, std::pair<int, std::function<void()>>> phaseHooks_;
    std::string activeScene_;
    std::string pendingScene_;
    int buildDepth_ = 0;
    int nextHookId_ = 1;
    uint64_t seq_ = 0;
    bool paused_ = false;
    bool tearingDown_ = false;
};

// Build scope as RAII.
class BuildScope {
public:
    BuildScope() { Engine::Current()->BeginBuild(); }
    ~BuildScope() { Engine::Current()->EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
