#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

#include <functional>

namespace game {

class BattleCharacter;

// A monster's attack and defence choices.
class BattleBrainManager : public engine::Component {
public:
    engine::Ref<BattleCharacter> battleCharacter;
    bool isRunningOut = false;

    // The monster's attack; `callback` runs once it is over.
    void MonsterAttack(std::function<void()> callback) {
        if (callback) callback();
    }
    void TryToSummon() {}
};

}  // namespace game
