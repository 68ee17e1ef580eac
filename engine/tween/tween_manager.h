#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"

namespace engine {

namespace detail {

// The sequence's timeline: elements at start times, played forward in start order.
class SequenceCore : public TweenCore {
public:
    struct Element {
        double at = 0;
        std::shared_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
        bool done = false;
    };
    std::vector<Element> elements;
    double lastStart = 0;    // where the last added element starts (Join places there)
    double intervalEnd = 0;  // end of the timeline as far as intervals reach

    double LoopDuration() const override;

    void Add(double at, std::shared_ptr<TweenCore> tween);
    void AddCallback(double at, std::function<void()> fn);
    void Shift(double seconds);
    bool TargetsAlive() const override;
    void Rewind() override;

protected:
    void Apply(float) override {}
    void ApplyLoop(int loopIndex, double timeInLoop) override;
};

}  // namespace detail

// Plays every tween on the engine clock, from a hook in the engine's Tweens phase. A tween
// begins counting in the frame after the one that created it, so a tween of d seconds ends
// exactly d seconds of stepped time after it was made.
class TweenManager {
public:
    static TweenManager& Get();

    void Add(std::shared_ptr<detail::TweenCore> core);
    // Removes `core` from the top level (a sequence took it).
    void Adopt(detail::TweenCore* core);

    // Kills every top-level tween whose target (or link) is `target`; returns how many.
    int Kill(const Object* target, bool complete = false);
    void KillAll();
    bool IsTweening(const Object* target) const;
    size_t ActiveCount() const;

    // Draws for shakes; kept apart from the engine's generator so animations never change
    // the game's random sequence.
    RandomGenerator& random() { return random_; }

    void Update();

private:
    TweenManager() = default;
    static TweenManager& Instance();
    void EnsureHooked();

    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    std::weak_ptr<int> engineToken_;
    RandomGenerator random_{1};
};

}  // namespace engine
