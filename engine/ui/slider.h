#pragma once
#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

// A value between a minimum and a maximum, optionally whole numbers only. Every stored value
// is clamped (and rounded, halves to even, for whole numbers); listeners hear the stored value
// only when it actually changes, whether through `SetValue` or through a bound that re-clamps.
class Slider : public Selectable {
public:
    UiEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    bool wholeNumbers() const { return wholeNumbers_; }

    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool v);
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }

    // Position of the value between the bounds, 0..1 (0 when the bounds coincide).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    std::string Label() const override;

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
};

}  // namespace engine
