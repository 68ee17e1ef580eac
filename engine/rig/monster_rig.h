#pragma once
#include <array>

#include "engine/core/component.h"

namespace engine {

enum class MonsterRigAnimation { Idle, Run, Attack, Death };

// A figure of the monster rig, as recorded state: what it last played. Mirroring is the
// figure object's horizontal scale, which its owner sets.
class MonsterRig : public Component {
public:
    void Play(MonsterRigAnimation animation) {
        animation_ = animation;
        ++plays_[static_cast<int>(animation)];
    }
    MonsterRigAnimation animation() const { return animation_; }
    int playCount(MonsterRigAnimation animation) const { return plays_[static_cast<int>(animation)]; }

private:
    MonsterRigAnimation animation_ = MonsterRigAnimation::Idle;
    std::array<int, 4> plays_{};
};

}  // namespace engine
