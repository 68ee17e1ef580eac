#pragma once
#include <string>

#include "engine/core/object.h"
#include "ui/game_popup.h"

namespace engine {
class GameObject;
}

namespace game {

class InventoryWidget;
class SpellsWidget;

// The picker of what to put on an empty battle-bar slot: the learned spells, and the bag's runes
// and potions.
class PopupAddToBattleBar : public GamePopup {
public:
    engine::Ref<SpellsWidget> spellsWidget;
    engine::Ref<InventoryWidget> inventoryWidget;

    void SetInfo();
    // Filled anew, then opened with the dim background.
    void OverrideOpen() override;
    void OverrideClose() override;
};

// The picker named `name` (hidden) with its "spellsWidget" of `spellIcons` icons and its bag
// grid "inventoryWidget" of kind AddToBattleBarPopup.
PopupAddToBattleBar* PopupAddToBattleBarPrefab(engine::GameObject* parent, const std::string& name,
                                               int spellIcons = 12);

}  // namespace game
