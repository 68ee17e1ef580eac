#pragma once
#include "battle/popup_spell_type.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

struct GameSpell;

// A spell's icon in the spell book, the battle bar's slots and the bar's picker; its tap opens
// the spell popup for the purpose it was given.
class SpellItemWidget : public engine::Component {
public:
    engine::Ref<engine::Image> spellImage;
    engine::Ref<engine::Image> placeholderImage;
    engine::Ref<engine::GameObject> secondaryLabel;
    PopupSpellType currentPopupSpellType = PopupSpellType::PreviewOnly;
    std::shared_ptr<const GameSpell> currentGameSpell;

    void SetInfo(std::shared_ptr<const GameSpell> gameSpell, PopupSpellType popupSpellType);
    // The spell popup for the shown spell; nothing without one.
    void OnTap();
    // No spell: the placeholder alone.
    void Clear();
};

// An icon object named `name` with its images and secondary label.
engine::GameObject* SpellItemWidgetPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
