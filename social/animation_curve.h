#pragma once
#include <vector>

namespace game {

// A curve of editor content given by keys: linear between neighbouring keys, held at the
// first and last key's value outside them.
struct AnimationCurve {
    struct Key {
        float time = 0;
        float value = 0;
    };
    // Ordered by time.
    std::vector<Key> keys;

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
        return AnimationCurve{{{timeStart, valueStart}, {timeEnd, valueEnd}}};
    }

    // 0 without keys.
    float Evaluate(float time) const {
        if (keys.empty()) return 0;
        if (time <= keys.front().time) return keys.front().value;
        if (time >= keys.back().time) return keys.back().value;
        for (size_t i = 1; i < keys.size(); ++i) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            if (time <= b.time) {
                const float span = b.time - a.time;
                if (span <= 0) return b.value;
                return a.value + (b.value - a.value) * ((time - a.time) / span);
            }
        }
        return keys.back().value;
    }
};

}  // namespace game
