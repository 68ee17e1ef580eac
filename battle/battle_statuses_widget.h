#pragma once
#include "engine/core/component.h"

namespace game {

// The status icons over a battle character.
class BattleStatusesWidget : public engine::Component {
public:
    // Shows the icons of the statuses the character holds now.
    virtual void SetInfo(bool breakInitPlayerBattleStatusWidget) { (void)breakInitPlayerBattleStatusWidget; }
};

}  // namespace game
