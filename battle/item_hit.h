#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

#include <optional>
#include <string>

namespace game {

// An item picture shown at a hit.
class ItemHit : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    std::string defaultSprite;
    std::string defaultSpriteMonster;

    // Without a sprite the default of a monster or of a character.
    void SetInfo(const std::optional<std::string>& sprite, bool isMonster);
};

}  // namespace game
