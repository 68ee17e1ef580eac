/*
 * Plays tweens and sequences by absolute time: Goto subtracts the delay, picks the loop and hands
 * the time within it to ApplyLoop, which applies an eased value or, for a sequence, walks the
 * timeline and calls Goto on the children. The start value is captured once, when play first gets
 * past the delay. Goto does not run the completion callback; that is left to the manager, the
 * parent sequence or Tween::Kill, which set complete first.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tween_manager.h"

namespace engine {

namespace detail {

void TweenCore::SetTarget(const Object* target) {
    target_ = target;
    // The life record is shared, so it can still be read after the object is destroyed.
    targetLife_ = target ? target->Life() : nullptr;
}

bool TweenCore::TargetsAlive() const { return !targetLife_ || targetLife_->object != nullptr; }

double TweenCore::LoopDuration() const { return duration; }

int TweenCore::LoopCount() const {
    // A sequence cannot wait for an endless element: inside one, endless plays once.
    if (loops < 0) return nested ? 1 : -1;
    return loops == 0 ? 1 : loops;
}

double TweenCore::TotalSpan() const {
    int n = LoopCount();
    if (n < 0) return std::numeric_limits<double>::infinity();
    // The delay counts once, not per loop: 0.5 s plus 3 loops of 2 s spans 6.5 s.
    return delay + n * LoopDuration();
}

bool TweenCore::Goto(double e) {
    elapsed = e;
    if (e < delay) return false;
    if (!started) {
        started = true;
        OnBegin();
    }
    double local = e - delay;
    double d = LoopDuration();
    int n = LoopCount();
    bool done;
    // A zero-length loop ends at once, even in an endless tween, and never reaches the division
    // below.
    if (d <= 0) {
        ApplyEnd();
        done = true;
    } else if (n >= 0 && local >= n * d) {
        // Past the end, the last loop is applied at full length: with 3 loops of 2 s, 6.1 s lands
        // on loop 2 at 2 s.
        ApplyLoop(n - 1, d);
        done = true;
    } else {
        int k = static_cast<int>(std::floor(local / d));
        ApplyLoop(k, local - k * d);
        done = false;
    }
    if (onUpdate && !killed) Engine::Guard("a tween update", onUpdate);
    return done;
}

void TweenCore::ApplyEnd() {
    if (!started) {
        started = true;
        OnBegin();
    }
    int n = LoopCount();
    // An endless tween ends with the loop it is in, or with loop 0 if it has not played.
    int k = n >= 0 ? n - 1 : std::max(lastLoop_, 0);
    ApplyLoop(k, LoopDuration());
}

void TweenCore::Rewind() {
    // Before the start value is captured there is nothing to restore.
    if (!started) return;
    lastLoop_ = -1;
    Apply(EaseValue(ease, 0));
}

void TweenCore::ApplyLoop(int loopIndex, double timeInLoop) {
    lastLoop_ = loopIndex;
    double d = LoopDuration();
    if (d <= 0) {
        Apply(loopType == LoopType::Yoyo && loopIndex % 2 == 1 ? 0.f : 1.f);
        return;
    }
    double t = timeInLoop;
    // Odd loops run backwards: 0.5 s into loop 1 of length 2 s reads the curve at 1.5 s, so an
    // even loop count finishes at the start value.
    if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) t = d - t;
    Apply(EaseValue(ease, static_cast<float>(t / d)));
}

// --- sequences ---

double SequenceCore::LoopDuration() const {
    // Lets a trailing interval, which no element covers, lengthen the timeline. Child spans are
    // read afresh, so settings changed after adding still count.
    double end = intervalEnd;
    for (auto& el : elements)
        if (el.tween) end = std::max(end, el.at + el.tween->TotalSpan());
        else end = std::max(end, el.at);
    return end;
}

void SequenceCore::Add(double at, std::shared_ptr<TweenCore> tween) {
    // Keeps elements sorted by start; one with an equal start goes after those already there, so
    // callbacks at the same time run in the order they were added.
    auto pos = std::upper_bound(elements.begin(), elements.end(), at,
                                [](double a, const Element& el) { return a < el.at; });
    elements.insert(pos, Element{at, std::move(tween), {}, false});
    lastStart = at;
}

void SequenceCore::AddCallback(double at, std::function<void()> fn) {
    auto pos = std::upper_bound(elements.begin(), elements.end(), at,
                                [](double a, const Element& el) { return a < el.at; });
    elements.insert(pos, Element{at, nullptr, std::move(fn), false});
    lastStart = at;
}

void SequenceCore::Shift(double seconds) {
    for (auto& el : elements) el.at += seconds;
    lastStart += seconds;
    intervalEnd += seconds;
}

bool SequenceCore::TargetsAlive() const {
    if (!TweenCore::TargetsAlive()) return false;
    for (auto& el : elements)
        if (el.tween && !el.tween->TargetsAlive()) return false;
    return true;
}

void SequenceCore::Rewind() {
    // Backwards, so when two tweens drove the same value, the earlier one's start value is written
    // last and stays.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (it->tween) it->tween->Rewind();
        it->done = false;
    }
    lastLoop_ = -1;
}

void SequenceCore::ApplyLoop(int loopIndex, double timeInLoop) {
    // A sequence plays its timeline forward only; a new loop starts it over from the top.
    if (lastLoop_ >= 0 && loopIndex != lastLoop_) Rewind();
    lastLoop_ = loopIndex;
    // Elements may be added by callbacks while we walk; index rather than iterate.
    for (size_t i = 0; i < elements.size(); ++i) {
        if (killed) return;
        auto& el = elements[i];
        if (el.done || timeInLoop < el.at) continue;
        if (!el.tween) {
            // Marked before the call, and the callable copied, because the callback may add
            // elements and so move the storage that el refers to.
            el.done = true;
            auto fn = el.callback;
            if (fn) Engine::Guard("a sequence callback", fn);
            continue;
        }
        auto child = el.tween;
        if (child->killed) {
            el.done = true;
            continue;
        }
        // The child's own delay comes on top of el.at: placed at 2 s with a 0.5 s delay, it is 0.5
        // s into its first loop at 3 s.
        if (child->Goto(timeInLoop - el.at)) {
            elements[i].done = true;
            // complete survives Rewind, so a child's completion runs only the first time through a
            // looping sequence.
            if (!child->complete) {
                child->complete = true;
                if (child->onComplete) Engine::Guard("a tween completion", child->onComplete);
            }
        }
    }
}

}  // namespace detail

// --- handles ---

Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (core_) core_->delay = seconds < 0 ? 0 : seconds;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        core_->loops = loops < 0 ? -1 : loops;
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (core_) core_->unscaled = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::SetLink(const Object* target) {
    if (core_) core_->SetTarget(target);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!core_ || !core_->IsActive()) return;
    if (!complete) {
        core_->killed = true;
        return;
    }
    // On a sequence this walks to the end of the timeline, so callbacks still due run on the way.
    core_->ApplyEnd();
    if (core_->killed) return;  // a callback on the way killed it
    // Set before the callback, so a Kill made from inside it does nothing.
    core_->complete = true;
    if (core_->onComplete) Engine::Guard("a tween completion", core_->onComplete);
}

void Tween::Complete() { Kill(true); }

float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0;
    double d = core_->LoopDuration();
    if (!includeLoops) return static_cast<float>(d);
    int n = core_->LoopCount();
    if (n < 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(n * d);
}

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

detail::SequenceCore* Sequence::seq() const { return static_cast<detail::SequenceCore*>(core_.get()); }

namespace {
// A tween can join one sequence, once, before it has begun playing.
bool Adoptable(const Tween& tween) {
    auto* c = tween.core();
    if (!c) return false;
    if (c->nested || c->started || !c->IsActive()) {
        Log::Warning("A tween that already plays or belongs to a sequence cannot be added to one");
        return false;
    }
    return true;
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    if (!seq() || !Adoptable(tween)) return *this;
    double at = seq()->LoopDuration();
    // Adopting sets nested, which makes an endless tween count as one loop; otherwise the
    // timeline's length would become infinite.
    TweenManager::Get().Adopt(tween.core());
    seq()->Add(at, tween.shared());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (!seq() || !Adoptable(tween)) return *this;
    TweenManager::Get().Adopt(tween.core());
    // After appending tweens of 1 s and 2 s, a joined one starts at 1 s, beside the second.
    seq()->Add(seq()->lastStart, tween.shared());
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (!seq() || !Adoptable(tween)) return *this;
    TweenManager::Get().Adopt(tween.core());
    seq()->Add(at < 0 ? 0 : at, tween.shared());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!seq()) return *this;
    double at = seq()->LoopDuration();
    // A Join after the interval starts where the interval begins, not where it ends.
    seq()->lastStart = at;
    seq()->intervalEnd = at + std::max(0.f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (!seq()) return *this;
    seq()->Shift(std::max(0.f, seconds));
    seq()->intervalEnd = std::max(seq()->intervalEnd, static_cast<double>(std::max(0.f, seconds)));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (!seq()) return *this;
    seq()->AddCallback(seq()->LoopDuration(), std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (!seq()) return *this;
    seq()->AddCallback(at < 0 ? 0 : at, std::move(fn));
    return *this;
}

}  // namespace engine
