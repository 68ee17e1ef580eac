/*
 * Puts the background sprite of the current map data on the battle grid's tiles.
 */
#pragma once
#include "battle/grid_background_map_data.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/sprite_renderer.h"

#include <vector>

namespace game {

// The background tiles under the battle grid.
class IsoGridTileSpriteRandomizer : public engine::Component {
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;

    // Each tile gets the same sprite; references whose renderer is gone are skipped, so the list
    // may hold dead entries.
    void SetSprite(const GridBackgroundMapData& data) {
        for (auto& renderer : spriteRenderers)
            if (engine::SpriteRenderer* tile = renderer.get()) tile->SetSprite(data.sprite);
    }
};

}  // namespace game
