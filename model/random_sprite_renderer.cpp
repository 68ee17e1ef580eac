#include "model/random_sprite_renderer.h"

#include "model/random_source.h"

namespace game {

void RandomSpriteRenderer::OnStart() {
    // Without sprites or a renderer there is nothing to pick or to set.
    engine::SpriteRenderer* renderer = spriteRenderer.get();
    if (!renderer || sprites.empty()) return;
    renderer->SetSprite(sprites[EngineRandom().Range(0, static_cast<int>(sprites.size()))]);
}

}  // namespace game
