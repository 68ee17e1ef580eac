/*
 * Runs the turns of a battle shared by a party. Initialize announces that this player is ready,
 * and turn changes are ignored until it has run. On each change the own HP is sent, and the player
 * whose turn it is also asks for the monsters' state; applying that state is what starts the local
 * turn. This client can also be told to play a monster's turn and reports its end. Messages go out
 * through the current battle's relay and are dropped without notice when there is none.
 */
#include "social/multiplayer_turn_battle_manager.h"

#include "battle/battle_bar_widget.h"
#include "battle/battle_character.h"
#include "battle/battle_controller.h"
#include "battle/battle_events_manager.h"
#include "battle/battle_state.h"
#include "battle/battle_ui_controller.h"
#include "battle/character_base_controller.h"
#include "battle/encounter.h"
#include "battle/encounter_manager.h"
#include "battle/enemy_ai.h"
#include "battle/main_battle_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "model/player_character.h"
#include "social/battle_multiplayer_manager.h"
#include "social/empty_message.h"
#include "social/end_control_monster_message.h"
#include "social/multiplayer_client.h"
#include "social/player_character_name_id_message.h"
#include "ui/game_controller.h"
#include "ui/ui_controller.h"

namespace game {
namespace {

// Looked up at each use instead of being stored, so a message goes to the battle that is current.
// Callers have to check for null.
BattleMultiplayerManager* Relay() {
    auto* battle = MainBattleManager::Instance();
    return battle ? battle->battleMultiplayerManager.get() : nullptr;
}

std::string OwnName() {
    const auto* own = PlayerCharacter::Instance();
    return own ? own->characterName : std::string();
}

void SendOwnHp() {
    if (auto* relay = Relay()) relay->SendMessage(MultiplayerMessageType::BattleMessage, BattleMultiplayerManager::OwnSyncHp());
}

}  // namespace

// The pane is shown for multiplayer encounters only and stays up until the first turn change hides
// it.
void MultiplayerTurnBattleManager::OnStart() {
    currentControlMonsterUniqId.clear();
    auto* encounters = EncounterManager::Instance();
    const Encounter* encounter = encounters ? encounters->currentEncounter.get() : nullptr;
    if (auto* pane = partyStartingPane.get()) pane->SetActive(encounter != nullptr && encounter->isMultiplayerBattle);
}

void MultiplayerTurnBattleManager::Initialize(TurnBattleManager* tbm) {
    turnBattleManager = tbm;
    // The turn manager is prepared before readiness is announced, so a turn that follows the
    // message finds it set up. With a null manager the message is still sent.
    if (tbm) tbm->SoftInitialize();
    if (auto* relay = Relay()) relay->SendMessage(MultiplayerMessageType::PlayerIsReadyToBattle, PlayerCharacterNameIdMessage());
    isInitialized = true;
}

void MultiplayerTurnBattleManager::OnCurrentPlayerTurnChange(const std::string& characterName) {
    // Hidden before the checks below, so the pane also goes away for a dead player or before
    // Initialize has run.
    if (auto* pane = partyStartingPane.get()) pane->SetActive(false);
    auto* battle = MainBattleManager::Instance();
    if (!isInitialized || !battle || !battle->IsSelfPlayerAlive()) return;
    engine::Log::Info("Current turn: " + characterName);
    BattleController* controller = battle->battleController.get();
    if (BattleUiController* hud = controller ? controller->battleUiController.get() : nullptr)
        hud->SetCurrentTurnText(characterName);
    // Sent at every turn change, whoever's turn it is, as long as the own character is alive.
    SendOwnHp();
    if (characterName == OwnName()) {
        if (auto* relay = Relay()) relay->SendMessage(MultiplayerMessageType::GetMonstersState, EmptyMessage{});
    }
}

// Brings over deaths that the local battle has not registered, then starts the player's turn.
// Living monsters are passed over, so their local HP stays as it is. Both early returns report to
// the server and leave the turn unstarted.
void MultiplayerTurnBattleManager::SetMonstersStateBeforeTurnStart(const std::vector<DomainMultiplayerMonster>& monsters) {
    auto* battle = MainBattleManager::Instance();
    if (!battle) {
        GameController::HandleErrorLogToServer("SetMonstersStateBeforeTurnStart.not_rdy", "SetMonstersStateBeforeTurnStart");
        return;
    }
    if (!battle->isBattleBegun) {
        GameController::HandleErrorLogToServer("SetMonstersStateBeforeTurnStart.battle_is_not_begun",
                                               "SetMonstersStateBeforeTurnStart");
        return;
    }
    for (const auto& monster : monsters) {
        if (monster.isAlive) continue;
        // Walks a copy because Death() may change the battle's enemy list, and that would
        // invalidate an iteration over the list itself.
        for (const auto& ref : std::vector(battle->enemies)) {
            auto* enemy = ref.get();
            auto* character = enemy ? enemy->battleCharacter.get() : nullptr;
            if (!character || !character->battleState) continue;
            auto& state = *character->battleState;
            // Skipping enemies already dead keeps Death() from being raised twice for one that was
            // killed locally and is also reported dead.
            if (state.multiplayerId != monster.uniqId || state.isDead) continue;
            // Set before Death(), so whatever reacts to the event already sees 0 HP.
            state.currentHp = 0;
            if (auto* events = character->battleEventsManager.get()) events->Death();
        }
    }
    // Reached even when no monster was reported dead or the list is empty, since the turn has to
    // start either way.
    if (auto* turns = turnBattleManager.get()) turns->StartPlayerTurnOnMultiplayerBattle();
}

void MultiplayerTurnBattleManager::HandleEndPlayerTurnEnd() {
    // The bar is locked first so that no further action is taken from it while the turn is being
    // closed. The HP goes out ahead of the end message and so describes the state the turn ended
    // in.
    if (auto* bar = UiController::currentBattleBarWidget.get()) bar->Lock();
    SendOwnHp();
    if (auto* relay = Relay()) relay->SendMessage(MultiplayerMessageType::EndMultiplayerTurn, PlayerCharacterNameIdMessage());
}

void MultiplayerTurnBattleManager::ControlMonster(const std::string& monsterUniqId) {
    // Kept beyond this call because HandleEndEnemyTurnEnd names the monster by it. It is stored
    // even when no enemy with this id is found, in which case no turn begins.
    currentControlMonsterUniqId = monsterUniqId;
    engine::Log::Info("ControlMonster: " + monsterUniqId);
    auto* battle = MainBattleManager::Instance();
    if (!battle) return;
    // A snapshot: the turn may summon or lose enemies while it runs.
    const auto enemies = battle->enemies;
    for (const auto& ref : enemies) {
        auto* enemy = ref.get();
        auto* character = enemy ? enemy->battleCharacter.get() : nullptr;
        if (!character || !character->battleState || character->battleState->multiplayerId != monsterUniqId) continue;
        engine::Log::Info("Enemy under control: " + monsterUniqId);
        // The controlled turn gets its serial like every other turn, so its late end is known.
        if (auto* turns = turnBattleManager.get()) turns->BeginControlledTurn();
        if (auto* ai = enemy->enemyAi.get()) ai->OnTurnBegin();
    }
}

void MultiplayerTurnBattleManager::HandleEndEnemyTurnEnd() {
    engine::Log::Info("HandleEndEnemyTurnEnd");
    // The room answers later, so the callback holds a reference and does nothing if this manager
    // is gone by then.
    engine::Ref<MultiplayerTurnBattleManager> self(this);
    IfPlayerTurn([self] {
        auto* turns = self.get();
        if (!turns) return;
        EndControlMonsterMessage message{turns->currentControlMonsterUniqId, OwnName()};
        if (auto* relay = Relay()) relay->SendMessage(MultiplayerMessageType::EndControlMonster, message);
    });
}

// Asks the party room whose turn it is and runs the callback only if the answer is the own
// character's name; any other name is logged and the callback dropped. Since the answer may come
// after this method has returned, callers must put work that depends on it inside the callback.
void MultiplayerTurnBattleManager::IfPlayerTurn(std::function<void()> cb) {
    auto* client = MultiplayerClient::Instance();
    // Without a party room no answer would ever come: nobody names this player's turn.
    if (!client || !client->PartyRoomHandler().IsConnected()) {
        engine::Log::Info("Break! Not player turn");
        return;
    }
    client->PartyRoomHandler().GetCurrentTurn(
        [cb = std::move(cb)](std::string name) {
            if (name == OwnName()) {
                if (cb) cb();
            } else {
                engine::Log::Info("Break! Not player turn");
            }
        },
        this);
}

}  // namespace game
