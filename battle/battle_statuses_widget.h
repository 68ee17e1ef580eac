#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class BattleCharacter;

// The status icons over a combatant, or on the HUD for the player.
class BattleStatusesWidget : public engine::Component {
public:
    engine::Ref<BattleCharacter> battleCharacter;
    bool isHud = false;

    void Init(BattleCharacter* character, bool hud) {
        battleCharacter = character;
        isHud = hud;
    }
    // Shows the icons of the statuses the character holds now.
    virtual void SetInfo(bool breakInitPlayerBattleStatusWidget) { (void)breakInitPlayerBattleStatusWidget; }
};

}  // namespace game
