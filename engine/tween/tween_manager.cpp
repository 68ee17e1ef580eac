/*
 * Keeps the list of running tweens and advances them by the frame's time in the engine's Tweens
 * phase. Get hooks the manager into the current engine on first use, and again once that engine is
 * gone. Tweens put into a sequence are flagged nested and left to their parent.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace engine {

TweenManager& TweenManager::Instance() {
    static TweenManager instance;
    return instance;
}

TweenManager& TweenManager::Get() {
    auto& m = Instance();
    m.EnsureHooked();
    return m;
}

void TweenManager::EnsureHooked() {
    if (!engineToken_.expired()) return;
    Engine* engine = Engine::Current();
    if (!engine) return;
    // The token lives in the hook, so it dies with the engine; the tweens of an engine that is
    // gone are dropped with it (their targets went with its scene graph).
    tweens_.clear();
    random_.SetSeed(1);
    // The hook holds on to the token, so destroying the engine with its hooks runs this deleter
    // and empties the list.
    auto token = std::shared_ptr<int>(new int(0), [](int* p) {
        delete p;
        TweenManager::Instance().tweens_.clear();
    });
    engineToken_ = token;
    engine->AddPhaseHook(FramePhase::Tweens, [token] { TweenManager::Get().Update(); });
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> core) {
    core->createdFrame = Time::frameCount();
    tweens_.push_back(std::move(core));
}

void TweenManager::Adopt(detail::TweenCore* core) { core->nested = true; }

void TweenManager::Update() {
    // Callbacks may add or kill tweens, so the walk uses a copy, which also keeps the cores alive.
    auto snapshot = tweens_;
    int64_t frame = Time::frameCount();
    for (auto& c : snapshot) {
        // A tween waits for the frame after its creation, so it is not charged time from before it
        // existed.
        if (!c->IsActive() || c->nested || c->createdFrame == frame) continue;
        if (!c->TargetsAlive()) {
            c->killed = true;
            continue;
        }
        double dt = c->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
        bool done = c->Goto(c->elapsed + dt);
        // A callback during Goto may have killed or completed it already.
        if (!done || !c->IsActive()) continue;
        c->complete = true;
        if (c->onComplete) Engine::Guard("a tween completion", c->onComplete);
    }
    std::erase_if(tweens_, [](const auto& c) { return !c->IsActive() || c->nested; });
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    int count = 0;
    auto snapshot = tweens_;
    for (auto& c : snapshot) {
        if (c->nested || !c->IsActive() || c->target() != target) continue;
        Tween(c).Kill(complete);
        ++count;
    }
    return count;
}

void TweenManager::KillAll() {
    // Handles still share these cores and must see them as inactive; no completion runs.
    for (auto& c : tweens_) c->killed = true;
    tweens_.clear();
}

bool TweenManager::IsTweening(const Object* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [target](const auto& c) {
        return !c->nested && c->IsActive() && c->target() == target;
    });
}

size_t TweenManager::ActiveCount() const {
    return std::count_if(tweens_.begin(), tweens_.end(),
                         [](const auto& c) { return !c->nested && c->IsActive(); });
}

}  // namespace engine
