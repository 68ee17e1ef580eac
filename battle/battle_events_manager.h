#pragma once
#include "battle/battle_hit.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

#include <string>

namespace game {

class BattleCharacter;

// Applies the hits, heals and deaths of one combatant; everything that changes a combatant during
// a fight passes through the events of its character.
class BattleEventsManager : public engine::Component {
public:
    engine::Ref<BattleCharacter> battleCharacter;

    void Init(BattleCharacter* character) { battleCharacter = character; }

    // Applies one hit from this manager's character to `target`. The hit is the one object the
    // event works on and sends, so later steps see its changes.
    virtual void DealDamageToTarget(BattleCharacter* target, BattleHit& hit, bool preventAnimation,
                                    bool preventBroadcast) {
        (void)target, (void)hit, (void)preventAnimation, (void)preventBroadcast;
    }
    // A floating text over this manager's character.
    virtual void SpawnCustomLabel(const std::string& text, engine::Color color) { (void)text, (void)color; }
};

}  // namespace game
