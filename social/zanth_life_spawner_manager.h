#pragma once
#include "battle/battle_hit.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <string>
#include <vector>

namespace game {

class CharacterBaseController;
class CharacterCameraFollow;
class RandomSource;
struct CharacterEntity;

// The avatars of the idle-life map: the own one and the other players'. Each avatar carries a
// battle state used only for its name, id and health bar.
class ZanthLifeSpawnerManager : public engine::Component {
public:
    // Builds one avatar (hub, movement, animator, dressed figure, overhead interface).
    engine::Prefab characterTemplate;
    // Where the avatars are created.
    engine::Ref<engine::GameObject> playersParent;
    engine::Ref<CharacterCameraFollow> characterCameraFollow;
    // The own avatar; none until spawned.
    engine::Ref<CharacterBaseController> playerCharacter;
    // Every avatar on the map, the own one included, in spawning order.
    std::vector<engine::Ref<CharacterBaseController>> players;
    // The spawn cell's draw; the engine's generator when none is given.
    RandomSource* random = nullptr;

    // Places a new avatar on a cell of the player spawn area. Others show 100 of 100 HP with the
    // bar hidden; the own avatar shows the character's HP and the camera follows it.
    CharacterBaseController* SpawnPlayer(const CharacterEntity& characterEntity, bool isPlayer);
    // Removes every avatar of that name.
    void DespawnPlayer(const std::string& characterName);
    // The first avatar whose battle id is `id`; null when none.
    CharacterBaseController* GetPlayerById(const std::string& id);
    // A hit label over that avatar; nothing when it is not on the map.
    void SpawnLabel(const BattleHit& battleHit, const std::string& playerId);
    // The own avatar's bar from the character's current and maximum HP.
    void RefreshPlayerHealthBar();
};

}  // namespace game
