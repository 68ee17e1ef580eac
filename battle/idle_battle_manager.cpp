#include "battle/idle_battle_manager.h"

#include "battle/auto_battle_manager.h"
#include "battle/battle_bar_widget.h"
#include "battle/battle_controller.h"
#include "battle/battle_multi_action_button.h"
#include "battle/battle_random.h"
#include "battle/battle_state_controller.h"
#include "battle/battle_status.h"
#include "battle/battle_status_manager.h"
#include "battle/battle_ui_controller.h"
#include "battle/main_battle_manager.h"
#include "model/player_character.h"
#include "model/spell_database.h"

#include <vector>

namespace game {

namespace {

BattleStateController* States() {
    BattleController* controller = BattleController::Instance();
    return controller ? controller->battleStateController.get() : nullptr;
}

}  // namespace

void IdleBattleManager::Initialize() {
    if (const PlayerCharacter* character = PlayerCharacter::Instance()) {
        const PlayerBattleConfig& config = character->playerBattleConfig;
        useRunOut = config.isIdleDash;
        useFaceToEnemy = config.isIdleFaceOff;
        healAt = config.idleHealThreshold;
        useLoot = config.isIdleLoot;
    }
    BattleStateController* states = States();
    battleAiDecisionStrategyManager =
        std::make_unique<IdleBattleAiDecisionStrategyManager>(states ? states->playerBattleState : nullptr);
}

void IdleBattleManager::TryToUseBattleBar() {}

void IdleBattleManager::InvokeMultiActionButtonTap() {
    MainBattleManager* battle = MainBattleManager::Instance();
    AutoBattleManager* autoBattle = battle ? battle->autoBattleManager.get() : nullptr;
    if (BattleMultiActionButton* button = autoBattle ? autoBattle->BattleMultiActionButton() : nullptr)
        button->InvokeOnTap();
}

void IdleBattleManager::TryToUseManaPotionFromBattleBar() {}

}  // namespace game
