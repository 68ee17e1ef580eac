#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class BattleCharacter;

// Applies the hits, heals and deaths of one combatant.
class BattleEventsManager : public engine::Component {
public:
    engine::Ref<BattleCharacter> battleCharacter;

    void Init(BattleCharacter* character) { battleCharacter = character; }
};

}  // namespace game
