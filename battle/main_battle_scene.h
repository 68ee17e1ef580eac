#pragma once
#include "engine/core/game_object.h"

#include <memory>

namespace engine {
struct SpriteCollection;
}

namespace game {

// One grid cell: a hidden highlight with its three sprites, three obstacle and two decoration
// variants, and a pick-up prop variant.
engine::GameObject* BattleCellPrefab(engine::GameObject* parent);
// An enemy-side character object, inactive until placed; its model is created under it.
engine::GameObject* EnemyCharacterPrefab(engine::GameObject* parent);
// The local player's character object, inactive until placed, dressed by its avatar.
engine::GameObject* PlayerCharacterPrefab(engine::GameObject* parent,
                                          std::shared_ptr<const engine::SpriteCollection> collection);

// "MainBattleScene": the battle's managers, the grid with its backgrounds, the player, the
// enemy template, the main camera and the terminal's board. The battle builds itself from the
// current encounter when the scene starts.
void BuildMainBattleScene();

}  // namespace game
