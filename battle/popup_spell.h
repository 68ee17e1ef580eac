#pragma once
#include <memory>
#include <utility>

#include "battle/popup_spell_type.h"
#include "model/game_spell.h"
#include "ui/game_popup.h"

namespace game {

// A spell or rune with the buttons its opening reason offers.
class PopupSpell : public GamePopup {
public:
    // Fills the spell and opens the popup.
    void SetInfo(std::shared_ptr<const GameSpell> gameSpell, PopupSpellType type) {
        currentGameSpell = std::move(gameSpell);
        currentPopupSpellType = type;
        OpenPopup();
    }

    std::shared_ptr<const GameSpell> currentGameSpell;
    PopupSpellType currentPopupSpellType = PopupSpellType::PreviewOnly;
};

}  // namespace game
