#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/sprite_renderer.h"

namespace game {

// A map object drawn in depth order: the lower on the screen, the further in front.
class ZanthLifeMapObject : public engine::Component {
public:
    engine::Ref<engine::SortingGroup> sg;

protected:
    void OnStart() override;
};

}  // namespace game
