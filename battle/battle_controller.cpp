#include "battle/battle_controller.h"

#include "ui/game_controller.h"
#include "battle/battle_state_controller.h"
#include "battle/battle_status_manager.h"
#include "battle/battle_ui_controller.h"
#include "battle/encounter_manager.h"
#include "battle/main_battle_manager.h"
#include "model/hp_mana_regen_manager.h"
#include "model/global_variables.h"
#include "model/player_character.h"
#include "social/multiplayer_client.h"
#include "ui/notifications_controller.h"

namespace game {

void BattleController::OnStart() {
    isBattleStarted = false;
    isBattleEnd = false;
    ClaimInstance(this);
}

void BattleController::CreateBattleStates() {
    BattleStateController* states = battleStateController.get();
    if (!states) return;
    states->CreatePlayerState();
    EncounterManager* encounters = EncounterManager::Instance();
    if (encounters && encounters->currentEncounter) states->CreateEnemiesBattleStates(*encounters->currentEncounter);
}

void BattleController::RegisterEnemyBattleStatesAfterBattleBegin(const MonsterData& monsterData, bool isSummon,
                                                                 int summonOwnerTurnIndex,
                                                                 const std::string& multiplayerId) {
    BattleStateController* states = battleStateController.get();
    if (!states) return;
    int turnIndex = states->enemiesBattleStates.empty()
                        ? 2
                        : states->enemiesBattleStates.back()->turnBattleCharacterIndex + 1;
    states->RegisterEnemyBattleState(monsterData, turnIndex, isSummon, summonOwnerTurnIndex, multiplayerId);
}

void BattleController::Initialize() {
    if (auto* ui = battleUiController.get()) {
        ui->RefreshHpAndManaWidget();
        ui->RefreshBreakableInventoryItemSlot();
    }
    if (auto* statuses = battleStatusManager.get()) statuses->Initialize();
    if (auto* regen = HpManaRegenManager::Instance()) regen->RefreshActiveWidgets();
}

void BattleController::StopBattle() {
    isBattleEnd = true;
    MainBattleManager* battle = MainBattleManager::Instance();
    if (TurnBattleManager* turns = battle ? battle->turnBattleManager.get() : nullptr) turns->StopSingleEnemyTurnTimer();
}

engine::Task<> BattleController::LeaveBattle() {
    StopBattle();
    EncounterManager* encounters = EncounterManager::Instance();
    if (!encounters || !encounters->currentEncounter) co_return;

    if (encounters->currentEncounter->isMultiplayerBattle) {
        if (auto* notifications = NotificationsController::Instance()) notifications->ShowGlobalLoader();
        if (auto* client = MultiplayerClient::Instance()) co_await client->PartyRoomHandler().LeaveRoom();
        if (auto* character = PlayerCharacter::Instance()) co_await character->LeaveFromParty();
        if (auto* notifications = NotificationsController::Instance()) notifications->HideGlobalLoader();
    }
    // Looked up again: the waits above may have outlived the manager seen before them.
    if (auto* now = EncounterManager::Instance()) now->ClearEncounter();
    GlobalVariables::isInBattle = false;
    if (auto* controller = GameController::Instance()) controller->LoadScene(GameController::MainInterfaceSceneName);
}

}  // namespace game
