#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace engine {
class GameObject;
}

namespace game {

class LockedByLevelWidget;
class SkillTreeItemWidget;
struct GameSpell;

// The spells of the spell book that are learned from one level, under that level's lock.
class SkillTreeGroupWidget : public engine::Component {
public:
    std::vector<engine::Ref<SkillTreeItemWidget>> skillTreeItemWidgets;
    engine::Ref<engine::Text> fromLevelText;
    engine::Ref<LockedByLevelWidget> lockedByLevelWidget;

    // Item i shows spell i, as far as there are items.
    void SetInfo(int fromLevel, const std::vector<std::shared_ptr<const GameSpell>>& gameSpells);
    void HideAllItems();
};

// A group object named `name` with `itemCount` items "skillTreeItemWidgets0" … , "fromLevelText"
// and the lock "lockedByLevelWidget".
engine::GameObject* SkillTreeGroupWidgetPrefab(engine::GameObject* parent, const std::string& name, int itemCount);

}  // namespace game
