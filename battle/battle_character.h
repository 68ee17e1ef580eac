#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

#include <memory>

namespace game {

class BattleEventsManager;
class BattleState;
class BattleStatusesWidget;

// A combatant on the battle grid: binds its battle state to its events, brain and status icons.
class BattleCharacter : public engine::Component {
public:
    engine::Ref<BattleEventsManager> battleEventsManager;
    engine::Ref<BattleStatusesWidget> battleStatusesWidget;
    std::shared_ptr<BattleState> battleState;
    bool isInitialized = false;
};

}  // namespace game
