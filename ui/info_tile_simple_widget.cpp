/*
 * Assembles a tile with two child text elements and stores references to them in the component; no
 * wording is set here.
 */
#include "ui/info_tile_simple_widget.h"

namespace game {

engine::GameObject* InfoTileSimpleWidgetPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("InfoTileSimpleWidget", parent);
    auto* tile = root->AddComponent<InfoTileSimpleWidget>();
    tile->title = engine::GameObject::Create("title", root)->AddComponent<engine::Text>();
    tile->desc = engine::GameObject::Create("desc", root)->AddComponent<engine::Text>();
    return root;
}

}  // namespace game
