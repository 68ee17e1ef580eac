#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

#include <memory>

namespace game {

class BattleBrainManager;
class BattleEventsManager;
class BattleState;
class BattleStatusesWidget;
class CharacterBaseController;

// A combatant on the battle grid: binds its battle state to its events, brain and status icons.
class BattleCharacter : public engine::Component {
public:
    engine::Ref<CharacterBaseController> characterBaseController;
    engine::Ref<BattleEventsManager> battleEventsManager;
    engine::Ref<BattleBrainManager> battleBrainManager;
    engine::Ref<BattleStatusesWidget> battleStatusesWidget;
    std::shared_ptr<BattleState> battleState;
    bool isInitialized = false;

    // Binds `state` to this character, its events and its status icons.
    void SetInfo(std::shared_ptr<BattleState> state);
    // A tap on this character: a monster not yet the player's target becomes it.
    void HandleOnTap();
};

}  // namespace game
