#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace game {

class SpellItemWidget;

// The learned spells in the battle-bar picker, each ready to be put on the tapped slot.
class SpellsWidget : public engine::Component {
public:
    std::vector<engine::Ref<SpellItemWidget>> spellItemWidgets;

    // Icon i shows learned spell i, as far as there are icons; a learned name the spell file does
    // not know leaves its icon empty.
    void SetInfo();
};

// A widget object named `name` with `iconCount` icons "spellItemWidgets0" … .
engine::GameObject* SpellsWidgetPrefab(engine::GameObject* parent, const std::string& name, int iconCount);

}  // namespace game
