/*
 * Sets up the battle of the current encounter and starts its turns. Initialize seeds the random
 * numbers, trims the enemy list, creates the battle states and the grid, then spawns players and
 * enemies. Enemy models load asynchronously, and each load ends in BindEnemyModel or
 * FailEnemyModel, which both raise instantiatedEnemies and call HandleEnemySpawn. When that count
 * reaches the number of starting enemies, OnAllEnemiesSpawned initializes the controller and
 * OnBeginBattle opens the fight. An enemy's position in the encounter list is also its index into
 * the enemy battle states, so the list must be final before the states are created.
 */
#include "battle/main_battle_manager.h"

#include "battle/auto_battle_manager.h"
#include "battle/battle_ai_players_manager.h"
#include "battle/battle_object_config.h"
#include "battle/battle_random.h"
#include "battle/battle_state_controller.h"
#include "battle/battle_ui_controller.h"
#include "battle/character_animator.h"
#include "battle/character_attack_controller.h"
#include "battle/character_movement.h"
#include "battle/character_ui_controller.h"
#include "battle/encounter_manager.h"
#include "battle/enemy_ai.h"
#include "battle/grid_manager.h"
#include "battle/idle_battle_widget.h"
#include "engine/assets/asset_provider.h"
#include "engine/core/log.h"
#include "model/ai_player.h"
#include "model/asset_key_map.h"
#include "model/global_variables.h"
#include "model/monster_database.h"
#include "model/player_character.h"
#include "net/character_entity.h"
#include "ui/base_character_avatar.h"
#include "ui/game_controller.h"
#include "ui/is_skeletal_monster_flag.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

namespace {

constexpr float kMonsterModelScale = 0.25f;
constexpr float kCharacterModelScale = 0.5f;

const Encounter* CurrentEncounter() {
    EncounterManager* encounters = EncounterManager::Instance();
    return encounters ? encounters->currentEncounter.get() : nullptr;
}

bool IsPartyBattle() {
    const Encounter* encounter = CurrentEncounter();
    return encounter && encounter->isMultiplayerBattle;
}

// A custom scale replaces the base and is not multiplied by it: a custom (0.3, 0.4) gives (0.3,
// 0.4, 1) whatever the base. Z stays 1 either way.
void ScaleModel(engine::GameObject& model, const BattleObjectConfig* config, float base) {
    if (config && config->isCustomScale) {
        model.transform().localScale = engine::Vector3(config->customScale.x, config->customScale.y, 1);
    } else {
        model.transform().localScale = engine::Vector3(base, base, 1);
    }
}

}  // namespace

void MainBattleManager::OnStart() {
    // Claimed before the set-up, because other battle code, such as the idle widget, finds this
    // manager through Instance().
    ClaimInstance(this);
    Initialize();
}

bool MainBattleManager::IsIdle() const {
    const IdleBattleManager* idle = idleBattleManager.get();
    return idle && idle->isIdleBattle;
}

// Must pick the same list as SpawnEnemies does, since HandleEnemySpawn compares its count with
// this number.
size_t MainBattleManager::StartingEnemyCount() const {
    const Encounter* encounter = CurrentEncounter();
    if (!encounter) return 0;
    return encounter->isMultiplayerBattle ? encounter->multiplayerMonsters.size() : encounter->monsters.size();
}

// Edits the encounter itself and not a copy, so the states, the spawns and StartingEnemyCount work
// from the same entries. Unusable entries go first and take up no places: 8 monsters of which 2
// are null leave 6, and nothing is cut. Without a monster database no multiplayer entry can be
// resolved, so that list becomes empty.
void MainBattleManager::LimitStartingEnemies() {
    EncounterManager* encounters = EncounterManager::Instance();
    Encounter* encounter = encounters ? encounters->currentEncounter.get() : nullptr;
    if (!encounter) return;
    // An entry without monster data would give a state and a spawn of nothing.
    std::erase(encounter->monsters, nullptr);
    MonsterDatabase* database = MonsterDatabase::Instance();
    std::erase_if(encounter->multiplayerMonsters, [database](const DomainMultiplayerMonster& entry) {
        return !database || !database->GetMonsterByName(entry.monsterName);
    });
    auto limit = [](auto& list) {
        if (list.size() <= MaxStartingEnemies) return;
        engine::Log::Warning(fmt::format("The encounter has {0} starting enemies; only the first {1} are placed.",
                                         list.size(), MaxStartingEnemies));
        list.resize(MaxStartingEnemies);
    };
    // Only the list this battle fights with is cut; the other keeps its length.
    if (encounter->isMultiplayerBattle) {
        limit(encounter->multiplayerMonsters);
    } else {
        limit(encounter->monsters);
    }
}

void MainBattleManager::Initialize() {
    // Checked before anything is seeded or flagged, so a start without an encounter just returns
    // to the main interface and leaves a preset nextBattleSeed unused.
    if (!CurrentEncounter()) {
        engine::Log::Error("MainBattleManager.Initialize: there is no current encounter to fight.");
        if (auto* controller = GameController::Instance())
            controller->LoadScene(GameController::MainInterfaceSceneName);
        return;
    }
    // A preset seed wins and is cleared at once, so it applies to one battle. Seeding comes before
    // the spawns because SpawnPlayers draws its cells from BattleRandom. The logged value can be
    // set as nextBattleSeed to seed another battle alike.
    uint64_t seed = nextBattleSeed ? *nextBattleSeed : BattleRandom::NextBattleSeed();
    nextBattleSeed.reset();
    BattleRandom::Seed(seed);
    engine::Log::Info(fmt::format("Battle seed {0}", seed));

    LimitStartingEnemies();
    if (auto* idle = idleBattleManager.get()) idle->isIdleBattle = true;
    GlobalVariables::isInBattle = true;
    ApplyIdleBattleState();
    // From here the order matters: the states must exist before the spawns bind characters to
    // them, and the grid must exist before the spawns ask it for their areas.
    if (auto* controller = battleController.get()) controller->CreateBattleStates();
    if (auto* grid = gridManager.get()) grid->GenerateGrid();
    SpawnPlayers();
    SpawnEnemies();
}

// Idle play follows the character's auto-attack setting, and without a character it is off. The
// flag is settled first because the move speeds below depend on it.
void MainBattleManager::ApplyIdleBattleState() {
    if (auto* idle = idleBattleManager.get()) {
        const PlayerCharacter* character = PlayerCharacter::Instance();
        idle->isIdleBattle = character && character->playerBattleConfig.isAutoAttack;
        const Encounter* encounter = CurrentEncounter();
        // Party, guild war and world PvP battles are played by hand even when the character has
        // auto-attack on.
        if (encounter && (encounter->isMultiplayerBattle || encounter->isGuildWar || encounter->isWorldPvpBattle))
            idle->isIdleBattle = false;
    }
    BattleController* controller = battleController.get();
    if (BattleUiController* ui = controller ? controller->battleUiController.get() : nullptr)
        ui->ActivateValidBattleUi();
    if (IsIdle()) {
        ApplyIdleBattleMoveSpeedToAllCharacters();
    } else {
        ResetMoveSpeedToDefault();
    }
}

// Binds the player objects already in the scene to the player's battle state and places them. If
// the list holds several living players, the last one ends up as playerBattleCharacter and as the
// auto battle's character.
void MainBattleManager::SpawnPlayers() {
    BattleController* controller = battleController.get();
    BattleStateController* states = controller ? controller->battleStateController.get() : nullptr;
    if (!states) return;
    states->playerBattleCharacter = nullptr;
    for (auto& ref : players) {
        CharacterBaseController* player = ref.get();
        if (!player) continue;
        if (auto* autoBattle = autoBattleManager.get()) autoBattle->playerCharacterBaseController = player;
        BaseCharacterAvatar* avatar = player->baseCharacterAvatar.get();
        if (CharacterAnimator* animator = player->characterAnimator.get()) {
            animator->characterRig = avatar ? avatar->characterRig.get() : nullptr;
            animator->type = CharacterAnimatorType::CharacterRig;
        }
        if (avatar) avatar->AppendPlayerEq();
        states->playerBattleCharacter = player->battleCharacter;
        player->battleState = states->playerBattleState;
        if (player->battleState) {
            const BattleState& state = *player->battleState;
            // The state is assigned to the player before the character, attack and UI parts are
            // set up, so they run with it in place.
            if (auto* character = player->battleCharacter.get()) character->SetInfo(player->battleState);
            if (auto* attack = player->characterAttackController.get()) attack->SetAttackDistance();
            if (auto* ui = player->characterUiController.get()) {
                ui->SetInfo(state);
                ui->SetHealthBar(state);
            }
        }
        CharacterMovement* movement = player->characterMovement.get();
        if (movement && IsIdle()) movement->moveSpeed = CharacterMovement::IdleMoveSpeed;
        if (GridManager* grid = gridManager.get()) {
            std::vector<Node*> area = grid->GetPlayerSpawnArea();
            if (!area.empty()) {
                Node* cell =
                    area[static_cast<size_t>(BattleRandom::Gameplay().Range(0, static_cast<int>(area.size())))];
                if (movement) {
                    movement->TeleportTo(cell->worldPosition);
                } else {
                    player->transform().SetPosition(cell->worldPosition);
                }
            }
        }
        // Activated last, once state, speed and position are set.
        player->gameObject()->SetActive(true);
    }
}

// Starts one spawn per list entry, using the entry's position both as state index and as spawn
// cell number. The character list is emptied first because BindEnemyModel appends to it.
void MainBattleManager::SpawnEnemies() {
    BattleController* controller = battleController.get();
    if (BattleStateController* states = controller ? controller->battleStateController.get() : nullptr)
        states->enemiesBattleCharacters.clear();
    const Encounter* encounter = CurrentEncounter();
    if (!encounter) return;
    GridManager* grid = gridManager.get();
    std::vector<Node*> area = grid ? grid->GetEnemySpawnArea() : std::vector<Node*>();
    // Enemies beyond the last cell go to the origin: with 4 cells, n = 3 takes the last one and n
    // = 4 gets zero.
    auto cell = [&area](size_t n) { return n < area.size() ? area[n]->worldPosition : engine::Vector3::Zero(); };

    if (encounter->isMultiplayerBattle) {
        MonsterDatabase* database = MonsterDatabase::Instance();
        // A copy: a spawn that fails at once may begin the battle, and the battle may change the list.
        std::vector<DomainMultiplayerMonster> monsters = encounter->multiplayerMonsters;
        for (size_t n = 0; n < monsters.size(); ++n)
            SpawnEnemy(database ? database->GetMonsterByName(monsters[n].monsterName) : nullptr, static_cast<int>(n),
                       cell(n));
        // With no enemies there is no spawn to report back through HandleEnemySpawn, so the battle
        // is begun directly.
        if (monsters.empty()) OnAllEnemiesSpawned();
        return;
    }
    // Copied for the same reason as the party list; the shared pointers also keep the monster data
    // alive during the loop.
    std::vector<std::shared_ptr<const MonsterData>> monsters = encounter->monsters;
    for (size_t n = 0; n < monsters.size(); ++n) SpawnEnemy(monsters[n], static_cast<int>(n), cell(n));
    if (monsters.empty()) OnAllEnemiesSpawned();
}

// The character object is created, listed and placed at once, while its model follows later. That
// keeps `enemies` in spawn order even when models finish in another order.
void MainBattleManager::SpawnEnemy(std::shared_ptr<const MonsterData> monsterData, int index,
                                   engine::Vector3 spawnPosition) {
    if (!enemyTemplate || !monsterData) return;
    engine::GameObject* object = engine::Instantiate(enemyTemplate, enemiesParent.get());
    CharacterBaseController* character = object ? object->GetComponent<CharacterBaseController>() : nullptr;
    if (!character) return;
    enemies.push_back(character);

    const AssetKeyMap* keys = AssetKeyMap::Instance();
    const AssetKeyEntry* entry = keys ? keys->GetByKey(monsterData->name) : nullptr;
    engine::InstantiateHandle operation;
    // Without an entry in the key map the operation stays empty, and the enemy is handed to
    // FailEnemyModel below.
    if (entry) operation = engine::Assets::InstantiateAsync(entry->assetReference, object);

    // The position is set while the model is still pending, and before the object is switched on.
    if (CharacterMovement* movement = character->characterMovement.get()) {
        movement->gridManager = gridManager;
        movement->TeleportTo(spawnPosition);
    } else {
        object->transform().SetPosition(spawnPosition);
    }
    object->SetActive(true);

    if (!operation) {
        FailEnemyModel(character, *monsterData, index);
        return;
    }
    engine::Ref<MainBattleManager> self(this);
    engine::Ref<CharacterBaseController> who(character);
    // The callback may run much later, so it holds references it can check and not raw pointers.
    // The captured shared pointer keeps the monster data alive until then. A character that has
    // gone arrives in BindEnemyModel as null and is treated there as a failed spawn.
    operation->OnCompleted([self, who, monsterData, index](engine::InstantiateOperation& done) {
        // The battle scene may have gone while the model was being made.
        MainBattleManager* battle = self.get();
        if (!battle) return;
        battle->BindEnemyModel(who.get(), done.Result(), monsterData, index);
    });
}

// Null for a missing controller, a negative index or one past the end: with 3 states, index 3
// gives null. Callers have to check.
std::shared_ptr<BattleState> MainBattleManager::EnemyState(int index) const {
    BattleController* controller = battleController.get();
    BattleStateController* states = controller ? controller->battleStateController.get() : nullptr;
    if (!states || index < 0 || static_cast<size_t>(index) >= states->enemiesBattleStates.size()) return nullptr;
    return states->enemiesBattleStates[static_cast<size_t>(index)];
}

void MainBattleManager::FailEnemyModel(CharacterBaseController* character, const MonsterData& monsterData, int index) {
    GameController::HandleErrorLogToServer(monsterData.name + " not found in addressables map.", "MainBattleManager");
    // Counted all the same, so the battle still begins; the enemy takes no part in it.
    if (auto state = EnemyState(index)) state->isDead = true;
    // Being inactive also keeps this enemy out of SetDefaultTargetToAllEnemies.
    if (character) character->gameObject()->SetActive(false);
    instantiatedEnemies += 1;
    HandleEnemySpawn();
}

// Joins a finished model to its character and battle state: it finds out the kind of model, scales
// and shifts it, then hands the state to the character's parts. The count is raised at the very
// end, because HandleEnemySpawn may begin the battle inside that call and this enemy must be
// complete by then.
void MainBattleManager::BindEnemyModel(CharacterBaseController* character, engine::GameObject* model,
                                       std::shared_ptr<const MonsterData> monsterData, int index) {
    std::shared_ptr<BattleState> state = EnemyState(index);
    if (!character || !model || !state) {
        // With its character gone the model has no user left, so it is destroyed. If just the
        // state is missing, the model is left in place and FailEnemyModel deactivates the
        // character.
        if (model && !character) engine::Destroy(model);
        FailEnemyModel(character, *monsterData, index);
        return;
    }
    auto* monsterRig = model->GetComponentInChildren<engine::MonsterRig>(true);
    auto* characterRig = model->GetComponentInChildren<engine::CharacterRig>(true);
    auto* config = model->GetComponent<BattleObjectConfig>();
    auto* skeletalFlag = model->GetComponentInChildren<IsSkeletalMonsterFlag>(true);
    CharacterAnimator* animator = character->characterAnimator.get();
    // A monster faces left or right by mirroring its whole model.
    if (animator && (monsterRig || skeletalFlag)) animator->monsterModelObject = model;

    // In this order: a later kind overrides an earlier one.
    if (monsterRig) {
        if (animator) {
            animator->monsterRig = monsterRig;
            animator->type = CharacterAnimatorType::MonsterRig;
        }
        ScaleModel(*model, config, kMonsterModelScale);
    }
    if (skeletalFlag) {
        if (animator) {
            animator->skeletalAnimation = model->GetComponentInChildren<engine::SkeletalAnimation>(true);
            animator->type = CharacterAnimatorType::SkeletalMonster;
        }
        ScaleModel(*model, config, kMonsterModelScale);
    }
    // A model with both a monster rig and a character rig ends up as CharacterRig with base scale
    // 0.5, not 0.25.
    if (characterRig) {
        if (animator) {
            animator->characterRig = characterRig;
            animator->type = CharacterAnimatorType::CharacterRig;
        }
        ScaleModel(*model, config, kCharacterModelScale);
        if (auto* avatar = model->GetComponentInChildren<BaseCharacterAvatar>(true)) {
            if (monsterData->isFakeMonster && (monsterData->isAlly || monsterData->isPvpEnemy) && monsterData->aiPlayer)
                avatar->AppendAiPlayerEq(*monsterData->aiPlayer);
            if (monsterData->isMultiplayerPlayer && monsterData->multiplayerCharacterEntity)
                avatar->SetInfo(*monsterData->multiplayerCharacterEntity);
        }
    }

    CharacterUiController* ui = character->characterUiController.get();
    if (config) {
        // Added to the position the model already has. The canvas has an offset of its own, so the
        // health display can be moved separately from the model.
        model->transform().localPosition.y += config->yOffset;
        if (engine::GameObject* canvas = ui ? ui->canvasObject.get() : nullptr)
            canvas->transform().localPosition.y += config->yCanvasOffset;
    }

    if (animator) animator->monsterModelObject = model;
    CharacterMovement* movement = character->characterMovement.get();
    // Speed is set here again because an enemy spawned later was not in the list when
    // ApplyIdleBattleState ran. The default comes first and the idle speed replaces it further
    // down if the battle is idle.
    if (movement) movement->moveSpeed = CharacterMovement::DefaultMoveSpeed;
    character->battleState = state;
    if (auto* battleCharacter = character->battleCharacter.get()) battleCharacter->SetInfo(state);
    if (ui) {
        ui->SetInfo(*state);
        ui->SetHealthBar(*state);
    }
    if (auto* attack = character->characterAttackController.get()) attack->SetAttackDistance();
    if (movement && IsIdle()) movement->moveSpeed = CharacterMovement::IdleMoveSpeed;

    // Appended when the model is bound, so this list follows loading order and leaves out failed
    // enemies. Its positions need not match the state indexes.
    BattleController* controller = battleController.get();
    if (BattleStateController* states = controller ? controller->battleStateController.get() : nullptr)
        states->enemiesBattleCharacters.push_back(character->battleCharacter);
    instantiatedEnemies += 1;
    HandleEnemySpawn();
}

// With 3 starting enemies the third report begins the battle. Spawns during the fight raise the
// count too, and the isBattleBegun check stops them from beginning it again.
void MainBattleManager::HandleEnemySpawn() {
    if (isBattleBegun) return;
    if (static_cast<size_t>(instantiatedEnemies) == StartingEnemyCount()) OnAllEnemiesSpawned();
}

void MainBattleManager::OnAllEnemiesSpawned() {
    if (auto* controller = battleController.get()) controller->Initialize();
    OnBeginBattle();
}

// Opens the fight once the starting enemies are accounted for. The turn managers come last, after
// targets, extra players and idle options have been handled.
void MainBattleManager::OnBeginBattle() {
    GlobalVariables::isInBattleAndFighting = true;
    BattleController* controller = battleController.get();
    if (controller) controller->isBattleStarted = true;
    SetDefaultTargetToAllEnemies();
    if (auto* game = GameController::Instance()) game->HideBattleSceneLoader();
    // Set before the AI and party players are added, so that an enemy spawn finishing during those
    // calls cannot start the battle a second time.
    isBattleBegun = true;
    if (auto* aiPlayers = battleAiPlayersManager.get()) aiPlayers->TryToAddAiPlayers();
    if (auto* party = battleMultiplayerManager.get()) party->TryToAddMultiplayerPlayers();
    if (auto* idle = idleBattleManager.get()) idle->Initialize();
    if (IsIdle()) {
        BattleUiController* ui = controller ? controller->battleUiController.get() : nullptr;
        // Runs after the idle manager's Initialize because the widget draws its icons from that
        // manager's options.
        if (IdleBattleWidget* widget = ui ? ui->idleBattleWidget.get() : nullptr) widget->Initialize();
    }
    TurnBattleManager* turns = turnBattleManager.get();
    // In a party battle the party turn manager receives the ordinary one, and its Initialize is
    // not called from here.
    if (IsPartyBattle()) {
        if (auto* partyTurns = multiplayerTurnBattleManager.get()) partyTurns->Initialize(turns);
    } else if (turns) {
        turns->Initialize();
    }
}

void MainBattleManager::SetDefaultTargetToAllEnemies() {
    // With no player this is null, and the enemies' targets are then set to null.
    CharacterBaseController* first = players.empty() ? nullptr : players.front().get();
    for (auto& ref : enemies) {
        CharacterBaseController* enemy = ref.get();
        if (!enemy || !enemy->gameObject()->activeInHierarchy()) continue;
        if (EnemyAi* ai = enemy->enemyAi.get()) ai->target = first;
    }
}

// Covers both sides; characters that are gone or have no movement part are skipped.
void MainBattleManager::SetMoveSpeedOfAll(float speed) {
    for (auto* list : {&players, &enemies})
        for (auto& ref : *list)
            if (CharacterBaseController* character = ref.get())
                if (CharacterMovement* movement = character->characterMovement.get()) movement->moveSpeed = speed;
}

void MainBattleManager::ApplyIdleBattleMoveSpeedToAllCharacters() {
    SetMoveSpeedOfAll(CharacterMovement::IdleMoveSpeed);
}

void MainBattleManager::ResetMoveSpeedToDefault() { SetMoveSpeedOfAll(CharacterMovement::DefaultMoveSpeed); }

void MainBattleManager::TryToUseIdleManaPotion() {
    // IsIdle is true only while the idle manager exists, so the call needs no null check of its
    // own. The two methods below rely on the same rule.
    if (IsIdle()) idleBattleManager->TryToUseManaPotionFromBattleBar();
}

void MainBattleManager::TryToDoIdlePlayerMultiButtonAction() {
    if (IsIdle()) idleBattleManager->InvokeMultiActionButtonTap();
}

void MainBattleManager::TryToUseIdleBattleBar() {
    if (IsIdle()) idleBattleManager->TryToUseBattleBar();
}

// False also when the controller or the player's state is missing, so false does not prove that
// the player died.
bool MainBattleManager::IsSelfPlayerAlive() const {
    const BattleController* controller = battleController.get();
    const BattleStateController* states = controller ? controller->battleStateController.get() : nullptr;
    return states && states->playerBattleState && !states->playerBattleState->isDead;
}

void MainBattleManager::CallCoroutine(std::function<void()> action, float seconds) {
    StartRoutine(DelayedAction(std::move(action), seconds));
}

// The action is taken by value so that it lives in the coroutine's own frame; a reference could
// dangle once CallCoroutine has returned.
engine::Routine MainBattleManager::DelayedAction(std::function<void()> action, float seconds) {
    co_await engine::WaitSeconds(seconds);
    // The routine dies with this manager; the controller may have gone or ended the battle.
    BattleController* controller = BattleController::Instance();
    // Tested after the wait and not when the action was scheduled, so an action planned for 2
    // seconds is dropped if the battle ends after 1.
    if (!controller || controller->isBattleEnd) co_return;
    if (action) action();
}

}  // namespace game
