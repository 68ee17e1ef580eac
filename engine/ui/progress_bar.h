#pragma once
#include "engine/core/component.h"

namespace engine {

// A bar (straight or circular) showing `current` out of `max`.
class ProgressBar : public Component {
public:
    void SetProgress(float current, float max) {
        current_ = current;
        max_ = max;
    }
    float current() const { return current_; }
    float max() const { return max_; }
    // The filled part, 0..1; an empty or negative maximum shows an empty bar.
    float fraction() const {
        if (!(max_ > 0)) return 0;
        float f = current_ / max_;
        return f < 0 ? 0 : (f > 1 ? 1 : f);
    }

private:
    float current_ = 0;
    float max_ = 0;
};

}  // namespace engine
