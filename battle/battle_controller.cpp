#include "battle/battle_controller.h"

#include "ui/game_controller.h"
#include "battle/encounter_manager.h"
#include "model/global_variables.h"
#include "model/player_character.h"
#include "social/multiplayer_client.h"
#include "ui/notifications_controller.h"

namespace game {

engine::Task<> BattleController::LeaveBattle() {
    isBattleEnd = true;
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
