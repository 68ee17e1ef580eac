#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <string>

namespace game {

class BattleCharacter;
class BattleStatusesWidget;

// The player's status icons on the HUD. It follows the widget over the player's character,
// which initialises and redraws it; it never redraws that one back.
class PlayerBattleStatusesWidget : public engine::Component {
public:
    engine::Ref<BattleStatusesWidget> battleStatusesWidget;

    void Init(BattleCharacter* bc);
    void SetInfo();
};

// The HUD's widget object named `name` with its icons.
PlayerBattleStatusesWidget* PlayerBattleStatusesWidgetPrefab(engine::GameObject* parent,
                                                             const std::string& name = "playerBattleStatusesWidget");

}  // namespace game
