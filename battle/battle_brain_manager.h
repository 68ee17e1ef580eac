#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class BattleCharacter;

// A monster's attack and defence choices.
class BattleBrainManager : public engine::Component {
public:
    engine::Ref<BattleCharacter> battleCharacter;
};

}  // namespace game
