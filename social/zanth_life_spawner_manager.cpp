/*
 * Builds and tracks the avatars of the life map. SpawnPlayer instantiates the template, puts it on
 * a random spawn cell, dresses it, gives it a battle state and adds it to the list that lookup and
 * removal walk. Lookup compares the battle state's id and removal its name, so later calls must
 * pass the values the avatar was spawned with. The own avatar's HP is then taken from the live
 * player character by RefreshPlayerHealthBar, which can be called again when that HP changes.
 */
#include "social/zanth_life_spawner_manager.h"

#include "battle/battle_state.h"
#include "battle/character_animator.h"
#include "battle/character_base_controller.h"
#include "battle/character_camera_follow.h"
#include "battle/character_movement.h"
#include "battle/character_ui_controller.h"
#include "battle/grid_manager.h"
#include "model/player_character.h"
#include "model/random_source.h"
#include "net/character_entity.h"
#include "social/zanth_life_manager.h"
#include "ui/base_character_avatar.h"

#include <memory>

namespace game {

namespace {

// Other players' avatars show a full bar of this size: their HP is not known here.
constexpr int OtherPlayerHp = 100;

}  // namespace

CharacterBaseController* ZanthLifeSpawnerManager::SpawnPlayer(const CharacterEntity& characterEntity, bool isPlayer) {
    if (!characterTemplate) return nullptr;
    engine::GameObject* object = engine::Instantiate(characterTemplate, playersParent.get());
    CharacterBaseController* hub = object ? object->GetComponent<CharacterBaseController>() : nullptr;
    if (!hub) return nullptr;

    ZanthLifeManager* map = ZanthLifeManager::Instance();
    GridManager* grid = map ? map->gridManager.get() : nullptr;
    CharacterMovement* movement = hub->characterMovement.get();
    if (grid) {
        std::vector<Node*> area = grid->GetPlayerSpawnArea();
        RandomSource& draw = random ? *random : EngineRandom();
        int index = draw.Range(0, static_cast<int>(area.size()));
        // An empty spawn area gives size 0, which no index passes, so the avatar stays where the
        // template put it. With 5 cells, indexes 0 to 4 are accepted.
        if (index >= 0 && index < static_cast<int>(area.size())) {
            if (movement) movement->TeleportTo(area[static_cast<size_t>(index)]->worldPosition);
            else object->transform().SetPosition(area[static_cast<size_t>(index)]->worldPosition);
        }
        if (movement) movement->gridManager = grid;
    }

    BaseCharacterAvatar* avatar = hub->baseCharacterAvatar.get();
    if (avatar) avatar->SetInfo(characterEntity);
    if (movement) movement->isPlayer = isPlayer;
    if (CharacterAnimator* animator = hub->characterAnimator.get()) {
        animator->characterRig = avatar ? avatar->characterRig.get() : nullptr;
        animator->type = CharacterAnimatorType::CharacterRig;
    }

    auto state = std::make_shared<BattleState>();
    state->name = characterEntity.characterName;
    state->multiplayerId = characterEntity.id;
    state->currentHp = isPlayer ? characterEntity.currentHp : OtherPlayerHp;
    state->maxHp = isPlayer ? characterEntity.maxHp : OtherPlayerHp;
    state->isDead = false;
    hub->battleState = state;
    players.emplace_back(hub);

    CharacterUiController* overhead = hub->characterUiController.get();
    // Activation comes after the figure, animator and battle state are filled in, so whatever this
    // call starts finds them set.
    object->SetActive(true);
    if (isPlayer) {
        playerCharacter = hub;
        if (CharacterCameraFollow* camera = characterCameraFollow.get()) camera->player = object;
        // Needs playerCharacter and the hub's battle state, both set above. It replaces the
        // entity's HP figures with the live character's when there is one.
        RefreshPlayerHealthBar();
    } else if (overhead) {
        overhead->HideHealthBar();
    }
    // Comes after the refresh, so the own avatar's overhead interface receives the refreshed HP.
    if (overhead) overhead->SetInfo(*state);
    return hub;
}

void ZanthLifeSpawnerManager::DespawnPlayer(const std::string& characterName) {
    // The list is rebuilt instead of erased from while walking it. References whose avatar is
    // already gone are dropped on the way, and the order of the rest is kept.
    std::vector<engine::Ref<CharacterBaseController>> kept;
    for (auto& ref : players) {
        CharacterBaseController* avatar = ref.get();
        if (!avatar) continue;
        if (avatar->battleState && avatar->battleState->name == characterName) {
            engine::Destroy(avatar->gameObject());
            continue;
        }
        kept.push_back(ref);
    }
    players = std::move(kept);
}

CharacterBaseController* ZanthLifeSpawnerManager::GetPlayerById(const std::string& id) {
    for (auto& ref : players) {
        CharacterBaseController* avatar = ref.get();
        if (avatar && avatar->battleState && avatar->battleState->multiplayerId == id) return avatar;
    }
    return nullptr;
}

void ZanthLifeSpawnerManager::SpawnLabel(const BattleHit& battleHit, const std::string& playerId) {
    CharacterBaseController* avatar = GetPlayerById(playerId);
    if (CharacterUiController* overhead = avatar ? avatar->characterUiController.get() : nullptr)
        overhead->SpawnHitLabel(battleHit);
}

void ZanthLifeSpawnerManager::RefreshPlayerHealthBar() {
    CharacterBaseController* own = playerCharacter.get();
    const PlayerCharacter* character = PlayerCharacter::Instance();
    // Does nothing before the own avatar is spawned or while no player character is loaded.
    if (!own || !own->battleState || !character) return;
    own->battleState->currentHp = character->currentHp;
    own->battleState->maxHp = character->GetMaxHp();
    if (CharacterUiController* overhead = own->characterUiController.get()) overhead->SetHealthBar(*own->battleState);
}

}  // namespace game
