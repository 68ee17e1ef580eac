/*
 * Builds tweens from small cores and hands them to the shared TweenManager, which plays them. The
 * property functions check their target, wrap the property in a getter and a setter and pass a
 * core to Start, so the caller's handle and the manager share one core. OnBegin captures the
 * starting value, and each Apply then writes the value for the eased progress e. Shakes and
 * punches share one core and differ in the list of offsets they build for it. The closures hold
 * raw Transform pointers, so they rely on the tween being killed with its target.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"

namespace engine::tween {

namespace {

// Progress outside 0..1 extrapolates, so an ease that overshoots carries the value past its end:
// from 0 to 10 at t = 1.1 gives 11.
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Blends one property from the value found in OnBegin to a fixed end value. T needs a default
// constructor and a Lerp overload above.
template <class T>
class ValueCore : public detail::TweenCore {
public:
    ValueCore(std::function<T()> get, std::function<void(T)> set, T to)
        : get_(std::move(get)), set_(std::move(set)), to_(to) {}

protected:
    // Reading here and not in the constructor lets the tween start from whatever the property
    // holds once it begins, including changes made after its creation.
    void OnBegin() override { from_ = get_(); }
    void Apply(float e) override {
        // Exact end values: no rounding residue from the blend at the ends.
        if (e == 0) set_(from_);
        else if (e == 1) set_(to_);
        else set_(Lerp(from_, to_, e));
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T from_{};
    T to_;
};

// Moves a vector through offsets from where it started, evenly spaced in time; the last
// offset is zero, so it ends where it began.
class OffsetPathCore : public detail::TweenCore {
public:
    using MakePath = std::function<std::vector<Vector3>()>;
    // The path comes as a function because it is built only when the tween begins.
    OffsetPathCore(std::function<Vector3()> get, std::function<void(Vector3)> set, MakePath make)
        : get_(std::move(get)), set_(std::move(set)), make_(std::move(make)) {}

protected:
    void OnBegin() override {
        start_ = get_();
        path_ = make_();
    }
    // With n offsets, offset i is reached at e = (i + 1) / n, and the stretch before it blends
    // from the previous offset. For n = 4 and e = 0.6, pos is 2.4, so the value lies 0.4 of the
    // way from path_[1] to path_[2].
    void Apply(float e) override {
        if (e <= 0 || path_.empty()) return set_(start_);
        // Writes the captured start itself, so no rounding from the additions is left behind.
        if (e >= 1) return set_(start_);
        float pos = e * path_.size();
        // Rounding in the product can lift pos to the path's size when e is just under 1; the
        // clamp keeps the index valid.
        size_t i = std::min(static_cast<size_t>(pos), path_.size() - 1);
        // The first stretch sets out from a zero offset, which is the start value.
        Vector3 prev = i == 0 ? Vector3{} : path_[i - 1];
        set_(start_ + Lerp(prev, path_[i], pos - i));
    }

private:
    std::function<Vector3()> get_;
    std::function<void(Vector3)> set_;
    MakePath make_;
    Vector3 start_;
    std::vector<Vector3> path_;
};

// Runs a function once, when progress reaches 1; the delay itself is simply the duration of the
// tween.
class CallCore : public detail::TweenCore {
public:
    explicit CallCore(std::function<void()> fn) : fn_(std::move(fn)) {}

protected:
    void Apply(float e) override {
        if (e < 1 || fired_) return;
        // Set before the call, so an Apply reached from inside fn_ cannot run it a second time.
        fired_ = true;
        if (fn_) Engine::Guard("a delayed call", fn_);
    }

private:
    std::function<void()> fn_;
    bool fired_ = false;
};

// Common last step for cores with a target and duration. Both are set before Add, so the manager
// never receives a half-configured core. A negative duration becomes 0.
Tween Start(std::shared_ptr<detail::TweenCore> core, const Object* target, float duration) {
    core->SetTarget(target);
    core->duration = std::max(0.f, duration);
    TweenManager::Get().Add(core);
    return Tween(std::move(core));
}

// T cannot be deduced from a lambda passed as a std::function, so callers name it, as in
// StartValue<float>.
template <class T>
Tween StartValue(const Object* target, std::function<T()> get, std::function<void(T)> set, T to,
                 float duration) {
    return Start(std::make_shared<ValueCore<T>>(std::move(get), std::move(set), to), target, duration);
}

// Has to run before object->transform(), which would dereference the null. It takes a void pointer
// so that it serves both GameObject and CanvasGroup.
bool Missing(const void* target, const char* what) {
    if (target) return false;
    Log::Warning(std::string("Tween on a missing target: ") + what);
    return true;
}

// Number of path offsets, rounded to the nearest whole: 0.5 s at 10 per second gives 5. The floor
// of 2 covers very short or negative durations and a vibrato of 0, and keeps the n - 1 divisors in
// the callers from being zero.
int Segments(float duration, int vibrato) {
    return std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * duration)));
}

// Directions are angles in degrees in the xy plane, with x and y scaled separately; strength.z is
// not used.
OffsetPathCore::MakePath ShakePath(float duration, Vector3 strength, int vibrato, float randomness,
                                   bool fadeOut) {
    // Captures by value because it runs after this function has returned. The random draws also
    // happen then, so shakes consume the generator in the order they begin, not the order they
    // were created.
    return [=] {
        auto& rnd = TweenManager::Get().random();
        int n = Segments(duration, vibrato);
        std::vector<Vector3> path;
        float angle = rnd.Range(0.f, 360.f);
        for (int i = 0; i < n - 1; ++i) {
            // Half a turn plus a deviation: after 30 degrees with randomness 90, the next angle
            // lies between 120 and 300.
            if (i > 0) angle += 180 + rnd.Range(-randomness, randomness);
            // With n = 5 the fade factors are 1, 0.75, 0.5 and 0.25, followed by the zero offset
            // pushed after the loop.
            float f = fadeOut ? static_cast<float>(n - 1 - i) / (n - 1) : 1.f;
            float rad = angle * std::numbers::pi_v<float> / 180;
            path.push_back({std::cos(rad) * strength.x * f, std::sin(rad) * strength.y * f, 0});
        }
        path.push_back({});
        return path;
    };
}

// Expects a non-null object; the public wrappers check that first. The scale flag picks localScale
// over localPosition.
Tween Shake(GameObject* object, float duration, Vector3 strength, int vibrato, float randomness,
            bool fadeOut, bool scale) {
    Transform* t = &object->transform();
    std::function<Vector3()> get;
    std::function<void(Vector3)> set;
    if (scale) {
        get = [t] { return t->localScale; };
        set = [t](Vector3 v) { t->localScale = v; };
    } else {
        get = [t] { return t->localPosition; };
        set = [t](Vector3 v) { t->localPosition = v; };
    }
    auto core = std::make_shared<OffsetPathCore>(get, set, ShakePath(duration, strength, vibrato, randomness, fadeOut));
    // Path offsets are spaced evenly in e, so only a linear ease makes the swings equally long in
    // time.
    core->ease = Ease::Linear;
    return Start(core, object, duration);
}

}  // namespace

Tween Fade(CanvasGroup* group, float to, float duration) {
    if (Missing(group, "Fade")) return {};
    return StartValue<float>(group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); },
                             to, duration);
}

Tween Scale(GameObject* object, Vector3 to, float duration) {
    if (Missing(object, "Scale")) return {};
    Transform* t = &object->transform();
    return StartValue<Vector3>(object, [t] { return t->localScale; }, [t](Vector3 v) { t->localScale = v; }, to,
                               duration);
}

// A null object is caught by the vector overload.
Tween Scale(GameObject* object, float to, float duration) { return Scale(object, Vector3{to, to, to}, duration); }

Tween AnchorPos(GameObject* object, Vector2 to, float duration) {
    if (Missing(object, "AnchorPos")) return {};
    Transform* t = &object->transform();
    return StartValue<Vector2>(object, [t] { return t->anchoredPosition; },
                               [t](Vector2 v) { t->anchoredPosition = v; }, to, duration);
}

// Reads and writes x alone, so an AnchorPosY tween can drive the same object at the same time.
Tween AnchorPosX(GameObject* object, float to, float duration) {
    if (Missing(object, "AnchorPosX")) return {};
    Transform* t = &object->transform();
    return StartValue<float>(object, [t] { return t->anchoredPosition.x; },
                             [t](float v) { t->anchoredPosition.x = v; }, to, duration);
}

Tween AnchorPosY(GameObject* object, float to, float duration) {
    if (Missing(object, "AnchorPosY")) return {};
    Transform* t = &object->transform();
    return StartValue<float>(object, [t] { return t->anchoredPosition.y; },
                             [t](float v) { t->anchoredPosition.y = v; }, to, duration);
}

Tween LocalMove(GameObject* object, Vector3 to, float duration) {
    if (Missing(object, "LocalMove")) return {};
    Transform* t = &object->transform();
    return StartValue<Vector3>(object, [t] { return t->localPosition; },
                               [t](Vector3 v) { t->localPosition = v; }, to, duration);
}

Tween LocalMoveX(GameObject* object, float to, float duration) {
    if (Missing(object, "LocalMoveX")) return {};
    Transform* t = &object->transform();
    return StartValue<float>(object, [t] { return t->localPosition.x; }, [t](float v) { t->localPosition.x = v; },
                             to, duration);
}

Tween LocalMoveY(GameObject* object, float to, float duration) {
    if (Missing(object, "LocalMoveY")) return {};
    Transform* t = &object->transform();
    return StartValue<float>(object, [t] { return t->localPosition.y; }, [t](float v) { t->localPosition.y = v; },
                             to, duration);
}

// Works in world space through position() and SetPosition, unlike LocalMove, which writes the
// field relative to the parent.
Tween Move(GameObject* object, Vector3 to, float duration) {
    if (Missing(object, "Move")) return {};
    Transform* t = &object->transform();
    return StartValue<Vector3>(object, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, to,
                               duration);
}

Tween MoveX(GameObject* object, float to, float duration) {
    if (Missing(object, "MoveX")) return {};
    Transform* t = &object->transform();
    return StartValue<float>(object, [t] { return t->position().x; },
                             [t](float v) {
                                 // The position is read again on every write, so only x is
                                 // replaced and a MoveY or other change made during the tween
                                 // survives.
                                 Vector3 p = t->position();
                                 p.x = v;
                                 t->SetPosition(p);
                             },
                             to, duration);
}

Tween MoveY(GameObject* object, float to, float duration) {
    if (Missing(object, "MoveY")) return {};
    Transform* t = &object->transform();
    return StartValue<float>(object, [t] { return t->position().y; },
                             [t](float v) {
                                 Vector3 p = t->position();
                                 p.y = v;
                                 t->SetPosition(p);
                             },
                             to, duration);
}

Tween Width(GameObject* object, float to, float duration) {
    if (Missing(object, "Width")) return {};
    Transform* t = &object->transform();
    return StartValue<float>(object, [t] { return t->sizeDelta.x; }, [t](float v) { t->sizeDelta.x = v; }, to,
                             duration);
}

Tween ShakePosition(GameObject* object, float duration, Vector3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    if (Missing(object, "ShakePosition")) return {};
    return Shake(object, duration, strength, vibrato, randomness, fadeOut, false);
}

Tween ShakePosition(GameObject* object, float duration, float strength, int vibrato, float randomness,
                    bool fadeOut) {
    return ShakePosition(object, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

Tween ShakeScale(GameObject* object, float duration, Vector3 strength, int vibrato, float randomness,
                 bool fadeOut) {
    if (Missing(object, "ShakeScale")) return {};
    return Shake(object, duration, strength, vibrato, randomness, fadeOut, true);
}

Tween ShakeScale(GameObject* object, float duration, float strength, int vibrato, float randomness,
                 bool fadeOut) {
    return ShakeScale(object, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

// Offsets alternate between the punch and its reverse while shrinking linearly. With n = 5 and
// elasticity 0.5 the factors are 1, -0.375, 0.5, -0.125 and 0.
Tween PunchScale(GameObject* object, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (Missing(object, "PunchScale")) return {};
    Transform* t = &object->transform();
    // Must come before the lambda, which copies the clamped value.
    elasticity = std::clamp(elasticity, 0.f, 1.f);
    auto make = [=] {
        int n = Segments(duration, vibrato);
        std::vector<Vector3> path;
        for (int i = 0; i < n - 1; ++i) {
            float f = static_cast<float>(n - 1 - i) / (n - 1);
            path.push_back(punch * (i % 2 == 0 ? f : -elasticity * f));
        }
        path.push_back({});
        return path;
    };
    auto core = std::make_shared<OffsetPathCore>([t] { return t->localScale; },
                                                 [t](Vector3 v) { t->localScale = v; }, make);
    core->ease = Ease::Linear;
    return Start(core, object, duration);
}

// A null link is accepted without a warning; the tween then has no object to end it, so whatever
// the two functions refer to must outlive it.
Tween To(const Object* link, std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    if (!get || !set) {
        Log::Warning("Tween without a getter or setter");
        return {};
    }
    return StartValue<float>(link, std::move(get), std::move(set), to, duration);
}

// Skips Start because a sequence has no single target and its length comes from its elements.
Sequence NewSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    core->ease = Ease::Linear;
    TweenManager::Get().Add(core);
    return Sequence(core);
}

// Has no target, so destroying an object does not cancel the call; fn must cope with anything it
// captured being gone.
Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    auto core = std::make_shared<CallCore>(std::move(fn));
    core->unscaled = ignoreTimeScale;
    // Linear progress reaches 1 only at the end of the delay, whereas an overshooting curve could
    // get there sooner and fire early.
    core->ease = Ease::Linear;
    return Start(core, nullptr, delay);
}

int Kill(const Object* target, bool complete) { return TweenManager::Get().Kill(target, complete); }
void KillAll() { TweenManager::Get().KillAll(); }
bool IsTweening(const Object* target) { return TweenManager::Get().IsTweening(target); }
size_t ActiveCount() { return TweenManager::Get().ActiveCount(); }

}  // namespace engine::tween
