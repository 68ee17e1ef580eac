/*
 * Shows another player's camp by name and, on a tap, hands the stored player to the camp popup.
 */
#include "world/world_pvp_player_camp.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "ui/ui_controller.h"
#include "world/popup_pvp_player_camp.h"

#include <utility>

namespace game {

void WorldPvpPlayerCamp::SetInfo(CharacterEntity characterEntity) {
    // The whole entity is kept, not just the name, because HandleOnTap passes it on to the popup
    // later.
    currentCharacterEntity = std::move(characterEntity);
    if (auto* text = playerNameText.get()) text->SetText(currentCharacterEntity.characterName);
}

void WorldPvpPlayerCamp::HandleOnTap() {
    auto* ui = UiController::Instance();
    if (auto* popup = ui ? ui->popupPvpPlayerCamp.get() : nullptr) popup->SetInfo(currentCharacterEntity);
}

WorldPvpPlayerCamp* WorldPvpPlayerCampPrefab(engine::GameObject* parent, const std::string& name) {
    // The slot starts hidden and SetInfo does not show it, so whoever fills the camp must also
    // activate it.
    auto* root = engine::GameObject::Create(name, parent, false);
    auto* camp = root->AddComponent<WorldPvpPlayerCamp>();
    camp->playerNameText = engine::GameObject::Create("playerNameText", root)->AddComponent<engine::Text>();
    engine::Ref<WorldPvpPlayerCamp> self(camp);
    engine::GameObject::Create("HandleOnTap", root)->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* c = self.get()) c->HandleOnTap();
    });
    return camp;
}

}  // namespace game
