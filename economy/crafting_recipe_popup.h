#pragma once
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "model/player_item.h"
#include "ui/game_popup.h"
#include "ui/ui_inventory_button_type.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class CraftingRecipeWidget;
class RandomSource;
struct CraftingRecipeTemplate;

// A crafting recipe item's ingredients and rewards; from the bag it can be finished at once.
class CraftingRecipePopup : public GamePopup {
public:
    engine::Ref<CraftingRecipeWidget> craftingRecipeWidget;
    engine::Ref<engine::Text> nameLabel;
    engine::Ref<engine::GameObject> finishButton;
    std::shared_ptr<const CraftingRecipeTemplate> currentTemplate;
    std::shared_ptr<PlayerItem> currentPlayerItem;
    // The rarity rolls' draws; the engine's generator when unset.
    RandomSource* random = nullptr;

    // Closes more slowly than the other popups, over a nearly black dim.
    CraftingRecipePopup();

    // Fills the recipe and opens the popup; nothing opens without a template.
    void SetInfo(std::shared_ptr<const CraftingRecipeTemplate> recipeTemplate, std::shared_ptr<PlayerItem> playerItem,
                 UiInventoryButtonType currentType);
    void HandleFinish();
    void OverrideOpen() override;
    void OverrideClose() override;
};

// The popup named `name` (hidden) with its "craftingRecipeWidget", "nameLabel" and "finishButton".
CraftingRecipePopup* CraftingRecipePopupPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
