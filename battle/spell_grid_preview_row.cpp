/*
 * Shows one row of pattern codes on a fixed set of tiles, which the prefab function creates once
 * and SetInfo reuses.
 */
#include "battle/spell_grid_preview_row.h"

#include "battle/spell_grid_preview_tile.h"
#include "engine/core/game_object.h"

namespace game {

void SpellGridPreviewRow::SetInfo(const std::vector<int>& tileList) {
    // All tiles are hidden first: after a row of seven codes, a row of three must leave tiles 3 to
    // 6 hidden.
    HideAllTiles();
    for (size_t j = 0; j < tileList.size() && j < tiles.size(); ++j) {
        auto* tile = tiles[j].get();
        // A missing tile uses up its code, so later codes keep their columns.
        if (tile == nullptr) continue;
        tile->gameObject()->SetActive(true);
        tile->SetInfo(tileList[j]);
    }
}

void SpellGridPreviewRow::HideAllTiles() {
    for (auto& tile : tiles)
        if (auto* t = tile.get()) t->gameObject()->SetActive(false);
}

engine::GameObject* SpellGridPreviewRowPrefab(engine::GameObject* parent, const std::string& name, int tileCount) {
    auto* root = engine::GameObject::Create(name, parent);
    auto* row = root->AddComponent<SpellGridPreviewRow>();
    for (int j = 0; j < tileCount; ++j)
        row->tiles.emplace_back(
            SpellGridPreviewTilePrefab(root, "tiles" + std::to_string(j))->GetComponent<SpellGridPreviewTile>());
    return root;
}

}  // namespace game
