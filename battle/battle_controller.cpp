/*
 * Carries a battle from its first states to its result and the way back to the main interface.
 * States are created for the player and the encounter's enemies, and later arrivals join the end
 * of the turn order. The result is settled once per battle, guarded by resultHandled_, and covers
 * rewards, skills and saving. It reads the current encounter, which leaving clears, so it must be
 * handled before LeaveBattle. Stopping only marks the battle as ended and tidies up, and may
 * happen more than once: RunAway stops the battle itself and again by leaving.
 */
#include "battle/battle_controller.h"

#include "battle/battle_random.h"
#include "battle/battle_state_controller.h"
#include "battle/battle_status_manager.h"
#include "battle/battle_ui_controller.h"
#include "battle/encounter_manager.h"
#include "battle/grid_manager.h"
#include "battle/main_battle_manager.h"
#include "engine/core/log.h"
#include "model/global_variables.h"
#include "model/hp_mana_regen_manager.h"
#include "model/percent_roulette.h"
#include "model/player_character.h"
#include "net/character_repository.h"
#include "social/guild_war_service.h"
#include "social/multiplayer_client.h"
#include "social/pvp_battle_service.h"
#include "ui/game_controller.h"
#include "ui/notifications_controller.h"
#include "world/expedition_group_template.h"

#include <exception>
#include <string>

namespace game {

void BattleController::OnStart() {
    isBattleStarted = false;
    isBattleEnd = false;
    resultHandled_ = false;
    awardedSoulPoints = 0;
    ClaimInstance(this);
}

// Without a current encounter only the player's state is created.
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
    // A newcomer acts after the last enemy in the list: if that one has index 4, it gets 5, and in
    // an empty list it gets 2. This counts on the list being kept in turn order.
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

// The flag also reaches a monster's running attack routine, which checks it after each wait and
// then gives up.
void BattleController::StopBattle() {
    isBattleEnd = true;
    MainBattleManager* battle = MainBattleManager::Instance();
    if (TurnBattleManager* turns = battle ? battle->turnBattleManager.get() : nullptr) turns->StopSingleEnemyTurnTimer();
    // Nothing stays armed on the grid of a decided battle.
    if (GridManager* grid = battle ? battle->gridManager.get() : nullptr) grid->ClearAttackableCells();
}

// Running away counts as a defeat. The result comes before leaving because it still needs the
// encounter.
void BattleController::RunAway() {
    StopBattle();
    HandleBattleResult(false);
    engine::Detach(LeaveBattle());
}

// Adds up the experience of the initialised enemies that are not allies, each multiplied by the
// boost rate: 30 and 50 at a rate of 2 give 160.
int BattleController::GetExpGain() const {
    const BattleStateController* states = battleStateController.get();
    const PlayerCharacter* character = PlayerCharacter::Instance();
    if (!states || !character) return 0;
    int rate = character->GetExpBoostRate();
    int total = 0;
    for (const auto& ref : states->enemiesBattleCharacters) {
        const BattleCharacter* enemy = ref.get();
        if (!enemy || !enemy->isInitialized || !enemy->battleState || enemy->battleState->isAlly) continue;
        total += enemy->battleState->monsterExp * rate;
    }
    return total;
}

// Ten times in a hundred there are points to win; otherwise the answer is 0 and the amount is not
// drawn.
int BattleController::GetSoulPointsGain() const {
    RandomSource& random = BattleRandom::Gameplay();
    if (!PercentRoulette::Exec(10, random)) return 0;
    return random.Range(1, 3);
}

// An empty id finds nobody; without that check it would match the first combatant that has no id.
// Enemies are searched before the player.
BattleCharacter* BattleController::GetBattleCharacterByMultiplayerId(const std::string& multiplayerId) const {
    const BattleStateController* states = battleStateController.get();
    if (!states || multiplayerId.empty()) return nullptr;
    for (const auto& ref : states->enemiesBattleCharacters) {
        BattleCharacter* enemy = ref.get();
        if (enemy && enemy->battleState && enemy->battleState->multiplayerId == multiplayerId) return enemy;
    }
    BattleCharacter* player = states->playerBattleCharacter.get();
    if (player && player->battleState && player->battleState->multiplayerId == multiplayerId) return player;
    return nullptr;
}

void BattleController::HandleBattleResult(bool isWin) {
    if (resultHandled_) return;
    // Set before any reward is given, so a second call cannot pay out or save again.
    resultHandled_ = true;
    GlobalVariables::isInBattleAndFighting = false;
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (!character) return;
    EncounterManager* encounters = EncounterManager::Instance();
    std::shared_ptr<Encounter> encounter = encounters ? encounters->currentEncounter : nullptr;
    PlayerDungeonExplore& explore = character->dungeonExplore;

    awardedSoulPoints = 0;
    if (isWin) {
        int exp = GetExpGain();
        int soul = GetSoulPointsGain();
        // A level gained here is only noted; the popup waits until the main interface has started.
        if (character->AddExp(exp)) GlobalVariables::shouldShowLevelUpPopupAfterMainInterfaceStart = true;
        if (soul > 0) character->AddSoulPoints(soul);
        awardedSoulPoints = soul;
        if (encounter) {
            character->questLog.CompleteQuest(encounter->expeditionQuestTemplate, encounter->expeditionQuestStage);
            character->huntingTask.TryToCollectEncounter(*encounter);
        }
        if (explore.isBattle) {
            if (explore.isBossBattle) {
                int minutes = explore.currentTemplate ? explore.currentTemplate->bossStage.delayInMinutes : 0;
                // The boss timer is stored under the expedition's id and runs from now: a delay of
                // 90 ends an hour and a half after the win. Without a template the delay is 0.
                character->timer.SetTime("boss_" + explore.id, engine::DateTime::Now().AddMinutes(minutes));
            }
            explore.isBattle = false;
            explore.isBossBattle = false;
            explore.CompleteStep(explore.currentStepIndex);
        }
    } else if (explore.isBattle) {
        // A defeat clears the same marks as a win but completes no step and starts no boss timer.
        explore.isBossBattle = false;
        explore.isBattle = false;
    }

    // Done for wins and defeats alike: the skills grow by what was counted in battle, and the HP
    // and mana left over go back to the character.
    if (BattleStateController* states = battleStateController.get()) {
        if (states->totalPlayerBattleHits > 0)
            character->skills.AddHitsToSkill(states->totalPlayerBattleHits, WeaponType::None);
        if (states->totalPlayerManaSpent > 0) character->skills.AddManaSpentToSkill(states->totalPlayerManaSpent);
        if (states->totalPlayerShieldHits > 0)
            character->skills.AddHitsToSkill(states->totalPlayerShieldHits, WeaponType::Shield);
        if (states->playerBattleState) {
            character->currentHp = states->playerBattleState->currentHp;
            character->currentMana = states->playerBattleState->currentMana;
        }
    }

    // The saves start after all the changes above, so that they include them. They are detached,
    // so the result does not wait for them to finish.
    engine::Detach(CharacterRepository().UpdateCharacterBaseData());
    engine::Detach(CharacterRepository().UpdateSkills());
    engine::Detach(CharacterRepository().UpdateBattleConfig());
    // Potions and runes taken from the bag, ammunition and every charge spent in battle are
    // saved by nothing else; without this a lost battle would hand them back at the next load.
    character->playerInventory.SaveInventoryData();

    if (encounter && encounter->isGuildWar) GuildWarService::HandleGuildWarResult(isWin, BattleRandom::Gameplay());
    if (encounter && encounter->isWorldPvpBattle) PvpBattleService::SetPvpBattleResult(isWin);
    // Reached on a defeat as well, so the tutorial moves on however the battle ended.
    character->SetTutorialStep(TutorialStep::PassedFirstExpedition);
}

// With no current encounter this only stops the battle and loads no scene. The party steps are for
// multiplayer battles; others go straight to clearing the encounter.
engine::Task<> BattleController::LeaveBattle() {
    StopBattle();
    EncounterManager* encounters = EncounterManager::Instance();
    if (!encounters || !encounters->currentEncounter) co_return;

    if (encounters->currentEncounter->isMultiplayerBattle) {
        if (auto* notifications = NotificationsController::Instance()) notifications->ShowGlobalLoader();
        // Whatever the room and the party answer, the player leaves: the loader blocks every
        // input and would otherwise stay up.
        try {
            if (auto* client = MultiplayerClient::Instance()) co_await client->PartyRoomHandler().LeaveRoom();
        } catch (const std::exception& error) {
            engine::Log::Warning(std::string("Leaving the party room failed: ") + error.what());
        }
        // A separate try, so that a failure to leave the room does not keep the player in the
        // party.
        try {
            if (auto* character = PlayerCharacter::Instance()) co_await character->LeaveFromParty();
        } catch (const std::exception& error) {
            engine::Log::Warning(std::string("Leaving the party failed: ") + error.what());
        }
        if (auto* notifications = NotificationsController::Instance()) notifications->HideGlobalLoader();
    }
    // Looked up again: the waits above may have outlived the manager seen before them.
    if (auto* now = EncounterManager::Instance()) now->ClearEncounter();
    // The encounter and this flag are cleared before the scene is loaded, so the main interface
    // does not start with the old battle still marked as running.
    GlobalVariables::isInBattle = false;
    if (auto* controller = GameController::Instance()) controller->LoadScene(GameController::MainInterfaceSceneName);
}

}  // namespace game
