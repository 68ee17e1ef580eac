#pragma once
#include <memory>
#include <utility>

#include "ui/ui_inventory_button_type.h"
#include "model/player_item.h"
#include "ui/game_popup.h"

namespace game {

struct CraftingRecipeTemplate;

// A crafting recipe's ingredients and results.
class CraftingRecipePopup : public GamePopup {
public:
    // Fills the recipe and opens the popup.
    void SetInfo(std::shared_ptr<const CraftingRecipeTemplate> recipeTemplate, std::shared_ptr<PlayerItem> playerItem,
                 UiInventoryButtonType currentType) {
        currentTemplate = std::move(recipeTemplate);
        currentPlayerItem = std::move(playerItem);
        type = currentType;
        OpenPopup();
    }

    std::shared_ptr<const CraftingRecipeTemplate> currentTemplate;
    std::shared_ptr<PlayerItem> currentPlayerItem;
    UiInventoryButtonType type = UiInventoryButtonType::PreviewOnly;
};

}  // namespace game
