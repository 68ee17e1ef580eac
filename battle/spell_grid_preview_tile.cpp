/*
 * Turns a pattern code into one of three sprites on the tile's icon; the prefab function sets the
 * sprite names that SetInfo chooses from.
 */
#include "battle/spell_grid_preview_tile.h"

#include "engine/core/game_object.h"

namespace game {

void SpellGridPreviewTile::SetInfo(int index) {
    auto* image = icon.get();
    if (image == nullptr) return;
    switch (index) {
        case 0: image->SetSprite(notAffectedNodeSprite); break;
        case 1: image->SetSprite(affectedNodeSprite); break;
        case 2: image->SetSprite(playerSprite); break;
        // The tile is reused, so an unknown code leaves the sprite of the previous pattern, or
        // none if nothing was set before.
        default: break;
    }
}

engine::GameObject* SpellGridPreviewTilePrefab(engine::GameObject* parent, const std::string& name) {
    auto* root = engine::GameObject::Create(name, parent);
    auto* tile = root->AddComponent<SpellGridPreviewTile>();
    tile->icon = engine::GameObject::Create("icon", root)->AddComponent<engine::Image>();
    tile->notAffectedNodeSprite = "SpellGridPreview/not_affected_node";
    tile->affectedNodeSprite = "SpellGridPreview/affected_node";
    tile->playerSprite = "SpellGridPreview/player_node";
    return root;
}

}  // namespace game
