#pragma once
#include <memory>
#include <string>

#include "battle/popup_spell_type.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "model/game_spell.h"
#include "ui/game_popup.h"

namespace engine {
class GameObject;
}

namespace game {

class SpellGridPreviewWidget;

// A spell's numbers and area pattern, with the buttons of the purpose it was opened for:
// learning it for gold, putting it on the battle bar or taking it off.
class PopupSpell : public GamePopup {
public:
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::Text> typeText;
    engine::Ref<engine::Text> typeDescText;
    engine::Ref<engine::Text> fromLvlText;
    engine::Ref<engine::Text> elementText;
    engine::Ref<engine::Text> powerText;
    engine::Ref<engine::Text> learnCostText;
    engine::Ref<engine::Text> manaCostText;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> selectButton;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Button> removeFromBattleBarButton;
    engine::Ref<engine::Button> openBattleSkillsButton;
    engine::Ref<SpellGridPreviewWidget> spellGridPreviewWidget;
    engine::Ref<engine::GameObject> spellGridPreviewWidgetWrapper;
    std::shared_ptr<const GameSpell> currentGameSpell;
    PopupSpellType currentPopupSpellType = PopupSpellType::PreviewOnly;

    // Fills the popup with the spell and opens it; without a spell nothing happens.
    void SetInfo(std::shared_ptr<const GameSpell> gameSpell, PopupSpellType type);
    // The translated text of a spell type; an unknown type is its own text.
    static std::string ParseTypeToTypeDesc(const std::string& type);
    void OverrideOpen() override;
    void OverrideClose() override;
    // Puts the spell on, or takes it off, the battle-bar slot tapped last in the inventory.
    void HandleSelect();
    // Learns the spell for its cost in gold, after the player confirms.
    void HandleLearn();
    // The inventory's battle-bar tab instead of the spell book.
    void HandleOpenBattleBar();
};

// The popup named `name` (hidden) with its labels, image, buttons and the pattern preview in its
// wrapper, objects named after their fields.
PopupSpell* PopupSpellPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
