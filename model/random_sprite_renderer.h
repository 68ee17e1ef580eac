#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/sprite_renderer.h"

#include <string>
#include <vector>

namespace game {

// Gives its renderer one of the sprites, drawn uniformly, when it starts.
class RandomSpriteRenderer : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    // Sprite names.
    std::vector<std::string> sprites;

protected:
    void OnStart() override;
};

}  // namespace game
