#pragma once
#include "engine/core/game_object.h"
#include "engine/rig/character_rig.h"
#include "model/editor_content.h"
#include "model/monster_model_template.h"

#include <memory>

namespace game {

// A model as its template describes it, named after the last part of its asset reference: the
// figure of its kind on the root (a monster rig; a skeletal animation with the skeletal flag; or
// a character rig with the avatar that dresses it and the hair it wears, in `rigSprites`), and
// its BattleObjectConfig.
engine::GameObject* MonsterModelPrefab(engine::GameObject* parent, const MonsterModelTemplate& model,
                                       std::shared_ptr<const engine::SpriteCollection> rigSprites);

// Registers every model prefab of the content in the engine's prefab catalogue under its asset
// reference, where the monster models' map points the battle and the monster panel.
void RegisterMonsterModelPrefabs(const EditorContent& content);

}  // namespace game
