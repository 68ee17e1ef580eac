#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace game {

class SpellItemWidget;
struct GameSpell;

// One spell of the spell book: its icon, the mark of its group and whether it is learned.
class SkillTreeItemWidget : public engine::Component {
public:
    engine::Ref<SpellItemWidget> spellItemWidget;
    engine::Ref<engine::GameObject> healingIcon;
    engine::Ref<engine::GameObject> swordIcon;
    engine::Ref<engine::GameObject> shieldIcon;
    engine::Ref<engine::GameObject> learnedIcon;

    // The icon opens the spell popup for learning; `fromLevel` is its group's and not needed
    // here. Without a spell nothing changes.
    void SetInfo(int fromLevel, std::shared_ptr<const GameSpell> gameSpell);
};

// An item object named `name` with the icon "spellItemWidget" (a button bound to its OnTap,
// labelled with the spell's name) and the four marks.
engine::GameObject* SkillTreeItemWidgetPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
