#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {

enum class LoopType {
    Restart,  // every loop runs from the start value again
    Yoyo,     // every second loop runs backwards
};

namespace detail {

// The running state of one tween or sequence. Handles (`Tween`, `Sequence`) share it with the
// tween manager, which drops it once the tween completes or is killed.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Settings.
    Ease ease = Ease::OutQuad;
    float delay = 0;
    float duration = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    // The object the tween drives: once it is destroyed the tween is killed, silently.
    void SetTarget(const Object* target);
    const Object* target() const { return target_; }
    virtual bool TargetsAlive() const;

    // State.
    bool started = false;   // the start value was captured
    bool complete = false;  // ran to its end
    bool killed = false;
    bool nested = false;    // driven by a sequence, not by the manager
    double elapsed = 0;     // seconds since it began playing, its delay included
    int64_t createdFrame = 0;

    bool IsActive() const { return !complete && !killed; }
    // One loop's length, without the delay (a sequence: its timeline's end).
    virtual double LoopDuration() const;
    // Loops to play; -1 for endless (which a sequence plays once).
    int LoopCount() const;
    // Span of one play through every loop, delay included; infinite for endless loops.
    double TotalSpan() const;
    // Moves to `elapsed` (delay included) and applies the value; true once at the end.
    bool Goto(double elapsed);
    // Jumps to the end value without callbacks (used by Complete on endless tweens too).
    void ApplyEnd();
    // Sets the value back to where it started (sequences restarting a loop).
    virtual void Rewind();

protected:
    // Captures the start value, when the tween begins playing after its delay.
    virtual void OnBegin() {}
    // Applies the value at eased progress `e` of one loop (0 = start, 1 = end).
    virtual void Apply(float e) = 0;
    // Applies raw progress through one loop; sequences override to walk their timeline.
    virtual void ApplyLoop(int loopIndex, double timeInLoop);
    int lastLoop_ = -1;

private:
    const Object* target_ = nullptr;
    std::shared_ptr<ObjectLife> targetLife_;
};

}  // namespace detail

// A handle to a running tween. Copies share the tween; a default or finished handle is inert
// (every call on it does nothing). The setters return the handle so calls chain.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // `loops` -1 loops without end (and never completes).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on unscaled time, unaffected by the time scale.
    Tween& SetUnscaledTime(bool unscaled = true);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    // Ties the tween to an object: destroying it kills the tween.
    Tween& SetLink(const Object* target);

    // Stops where it stands; with `complete`, jumps to the end and runs the completion.
    void Kill(bool complete = false);
    // Jumps to the end and runs the completion (Kill(true)); an endless tween stops at the
    // end of its current loop.
    void Complete();

    bool IsActive() const { return core_ && core_->IsActive(); }
    bool IsComplete() const { return core_ && core_->complete; }
    float Duration(bool includeLoops = true) const;
    double Elapsed() const { return core_ ? core_->elapsed : 0; }
    explicit operator bool() const { return IsActive(); }

    detail::TweenCore* core() const { return core_.get(); }
    const std::shared_ptr<detail::TweenCore>& shared() const { return core_; }

protected:
    std::shared_ptr<detail::TweenCore> core_;
};

namespace detail {
class SequenceCore;
}

// Tweens and callbacks on one timeline. Tweens put into a sequence are played by it alone.
// Join places a tween at the start of the previous element; Append after everything so far.
// A sequence runs its timeline linearly and forward: its ease is ignored and its loops
// restart from the top (Yoyo plays as Restart). A sequence dies with any of its tweens'
// targets.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core);

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

private:
    detail::SequenceCore* seq() const;
};

}  // namespace engine
