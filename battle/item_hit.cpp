/*
 * Picks the picture for a hit: a missing or empty sprite name falls back to the default sprite.
 */
#include "battle/item_hit.h"

namespace game {

void ItemHit::SetInfo(const std::optional<std::string>& sprite, bool isMonster) {
    engine::Image* shown = image.get();
    if (!shown) return;
    if (sprite && !sprite->empty()) {
        shown->SetSprite(*sprite);
    } else {
        shown->SetSprite(isMonster ? defaultSpriteMonster : defaultSprite);
    }
}

}  // namespace game
