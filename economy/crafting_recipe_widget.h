#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "model/player_item.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class LootWidget;
class RarityChanceBadgeWidget;
struct CraftingRecipeTemplate;

// A recipe's ingredients (with what the bag holds), its rewards and the rarity chances its
// equipment rewards are rolled with.
class CraftingRecipeWidget : public engine::Component {
public:
    engine::Ref<LootWidget> collectItemsLootWidget;
    engine::Ref<LootWidget> rewardItemsLootWidget;
    std::vector<engine::Ref<RarityChanceBadgeWidget>> rarityChanceBadgeWidgets;

    // The power score recipe rewards are shown and rolled with.
    static constexpr float kPowerScore = 3000;

    void SetInfo(const CraftingRecipeTemplate& recipeTemplate);

    // The names of the recipe's entries the item database does not know, in template order.
    static std::vector<std::string> MissingItems(const CraftingRecipeTemplate& recipeTemplate);
};

// The widget named `name` with its rows "collectItemsLootWidget" and "rewardItemsLootWidget" of
// `slots` slots each and one rarity badge per non-Common rarity.
engine::GameObject* CraftingRecipeWidgetPrefab(engine::GameObject* parent, const std::string& name, int slots = 6);

}  // namespace game
