#include "world/world_pvp_player_camp.h"

#include "engine/core/game_object.h"

#include <utility>

namespace game {

void WorldPvpPlayerCamp::SetInfo(CharacterEntity characterEntity) {
    currentCharacterEntity = std::move(characterEntity);
    if (auto* text = playerNameText.get()) text->SetText(currentCharacterEntity.characterName);
}

WorldPvpPlayerCamp* WorldPvpPlayerCampPrefab(engine::GameObject* parent, const std::string& name) {
    auto* root = engine::GameObject::Create(name, parent, false);
    auto* camp = root->AddComponent<WorldPvpPlayerCamp>();
    camp->playerNameText = engine::GameObject::Create("playerNameText", root)->AddComponent<engine::Text>();
    return camp;
}

}  // namespace game
