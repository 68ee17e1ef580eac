#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

namespace engine {
class GameObject;
}

namespace game {

// One cell of a spell's area pattern.
class SpellGridPreviewTile : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    std::string notAffectedNodeSprite;
    std::string affectedNodeSprite;
    std::string playerSprite;

    // 0 a cell not hit, 1 a cell hit, 2 the caster's cell; any other code keeps the sprite shown.
    void SetInfo(int index);
};

// A tile object named `name` with its "icon" and the three node sprites.
engine::GameObject* SpellGridPreviewTilePrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
