#pragma once
#include <functional>
#include <memory>

#include "engine/core/engine.h"

namespace engine {

// A phase hook that attaches itself to whichever engine is current. Engine systems that live
// in statics (input, asset completions) call Ensure() when used; when the engine they were
// attached to is gone, `onEngineGone` runs (once, as that engine dies) so they can drop what
// belonged to it, and the next Ensure() attaches to the new engine.
class FrameHook {
public:
    FrameHook(FramePhase phase, std::function<void()> run, std::function<void()> onEngineGone = {})
        : phase_(phase), run_(std::move(run)), onGone_(std::move(onEngineGone)) {}
    // A hook owned by a shorter-lived object leaves the engine with it.
    ~FrameHook() {
        if (!token_.expired() && engine_) engine_->RemovePhaseHook(id_);
    }
    FrameHook(const FrameHook&) = delete;
    FrameHook& operator=(const FrameHook&) = delete;

    bool Ensure() {
        if (!token_.expired()) return true;
        Engine* engine = Engine::Current();
        if (!engine) return false;
        auto gone = onGone_;
        // The token lives in the hook, so it dies with the engine's hooks.
        auto token = std::shared_ptr<int>(new int(0), [gone](int* p) {
            delete p;
            if (gone) gone();
        });
        token_ = token;
        auto run = run_;
        engine_ = engine;
        id_ = engine->AddPhaseHook(phase_, [token, run] { run(); });
        return true;
    }

private:
    FramePhase phase_;
    std::function<void()> run_;
    std::function<void()> onGone_;
    std::weak_ptr<int> token_;
    Engine* engine_ = nullptr;
    int id_ = 0;
};

}  // namespace engine
