/*
 * Keeps a number within bounds and tells listeners when it changes. Every setter ends in `Set`,
 * which clamps, compares and only then stores and notifies.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include <fmt/format.h>

namespace engine {

float Slider::Clamp(float v) const {
    // Bounds given in either order still clamp to the lower one first.
    if (v < min_) v = min_;
    else if (v > max_) v = max_;
    if (wholeNumbers_) v = std::nearbyint(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    float clamped = Clamp(v);
    if (clamped == value_) return;
    value_ = clamped;
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
    if (v == min_) return;
    min_ = v;
    // The bound is stored first because `Set` clamps with it: raising the minimum from 0 to 5
    // turns a value of 3 into 5, and listeners hear 5.
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    if (v == max_) return;
    max_ = v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool v) {
    if (v == wholeNumbers_) return;
    wholeNumbers_ = v;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0;
    float t = (value_ - min_) / (max_ - min_);
    return t < 0 ? 0 : (t > 1 ? 1 : t);
}

void Slider::SetNormalizedValue(float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    // With bounds 0 and 10 and whole numbers, 0.26 gives 2.6, stored as 3.
    SetValue(min_ + (max_ - min_) * t);
}

std::string Slider::Label() const { return fmt::format("{}", value_); }

}  // namespace engine
