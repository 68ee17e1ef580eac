/*
 * Fills the view of one recipe: an ingredient row labelled with needed and owned amounts, a reward
 * row and a strip of rarity chances. SetInfo turns the template's item names into display stacks
 * through the item database, hands them to the rows, then relabels the ingredient slots from the
 * player's bag. CraftingRecipeWidgetPrefab wires the rows and badges beforehand; SetInfo passes
 * over a reference that is empty. MissingItems uses the same name lookup to report what the rows
 * leave out.
 */
#include "economy/crafting_recipe_widget.h"

#include "economy/crafting_recipe_template.h"
#include "economy/loot_widget.h"
#include "economy/rarity_chance_badge_widget.h"
#include "engine/core/game_object.h"
#include "model/item_database.h"
#include "model/player_character.h"
#include "model/rarity_static.h"
#include "ui/ui_inventory_item.h"

#include <fmt/format.h>

namespace game {

namespace {

// Null both for an unknown name and while no database exists, so callers handle the two cases
// alike.
std::shared_ptr<const GameItem> ItemNamed(const std::string& name) {
    auto* database = ItemDatabase::Instance();
    return database ? database->GetItemByName(name) : nullptr;
}

// One stack per entry the item database knows, in template order.
std::vector<std::shared_ptr<PlayerItem>> StacksOf(const std::vector<PlayerCollectItem>& entries) {
    std::vector<std::shared_ptr<PlayerItem>> stacks;
    for (const auto& entry : entries) {
        auto item = ItemNamed(entry.itemName);
        // A skipped entry leaves no gap, so a stack's position can differ from its entry's index
        // in the template.
        if (!item) continue;
        auto stack = std::make_shared<PlayerItem>();
        stack->SetGameItem(item);
        stack->qty = entry.qty;
        stacks.push_back(std::move(stack));
    }
    return stacks;
}

}  // namespace

// Ingredients are checked before rewards. A name missing from several entries is listed once per
// entry, and without a database every name counts as missing.
std::vector<std::string> CraftingRecipeWidget::MissingItems(const CraftingRecipeTemplate& recipeTemplate) {
    std::vector<std::string> missing;
    for (const auto* entries : {&recipeTemplate.collectItems, &recipeTemplate.rewards})
        for (const auto& entry : *entries)
            if (!ItemNamed(entry.itemName)) missing.push_back(entry.itemName);
    return missing;
}

void CraftingRecipeWidget::SetInfo(const CraftingRecipeTemplate& recipeTemplate) {
    auto ingredients = StacksOf(recipeTemplate.collectItems);
    if (auto* row = collectItemsLootWidget.get()) {
        row->SetInfo(ingredients, true);
        const auto* character = PlayerCharacter::Instance();
        // This has to follow the row's SetInfo, because the stacks are read back from the slots;
        // empty slots are passed over. A need of 5 with 2 in the bag reads "5 (2)", and without a
        // character the owned count is 0.
        for (auto* slot : row->GetUiInventoryItems()) {
            if (slot == nullptr || !slot->currentPlayerItem) continue;
            const PlayerItem& needed = *slot->currentPlayerItem;
            const int owned = character ? character->playerInventory.GetItemQty(needed) : 0;
            slot->SetCustomAmountText(fmt::format("{0} ({1})", needed.qty, owned));
        }
    }
    if (auto* row = rewardItemsLootWidget.get()) row->SetInfo(StacksOf(recipeTemplate.rewards), true);
    size_t badge = 0;
    for (const auto& [rarity, chance] : RarityStatic::GetRarityChances(kPowerScore)) {
        // Common is skipped without advancing the badge index, so the first other rarity lands in
        // badge 0.
        if (rarity == Rarity::Common) continue;
        if (badge >= rarityChanceBadgeWidgets.size()) break;
        if (auto* widget = rarityChanceBadgeWidgets[badge].get()) widget->SetInfo(static_cast<int>(rarity), chance);
        ++badge;
    }
}

engine::GameObject* CraftingRecipeWidgetPrefab(engine::GameObject* parent, const std::string& name, int slots) {
    auto* root = engine::GameObject::Create(name, parent);
    auto* widget = root->AddComponent<CraftingRecipeWidget>();
    widget->collectItemsLootWidget =
        LootWidgetPrefab(root, "collectItemsLootWidget", slots)->GetComponent<LootWidget>();
    widget->rewardItemsLootWidget = LootWidgetPrefab(root, "rewardItemsLootWidget", slots)->GetComponent<LootWidget>();
    // Neither row is taken from: their take-alls stay hidden.
    for (const char* row : {"collectItemsLootWidget", "rewardItemsLootWidget"})
        if (auto* take = root->Find(std::string(row) + "/TryToTakeAll")) take->SetActive(false);
    // This count caps how many rarities SetInfo can show; chances beyond the last badge are
    // dropped.
    for (int i = 0; i < 5; ++i) {
        auto* badge = RarityChanceBadgeWidgetPrefab(root, "rarityChanceBadgeWidgets" + std::to_string(i));
        widget->rarityChanceBadgeWidgets.push_back(badge->GetComponent<RarityChanceBadgeWidget>());
    }
    return root;
}

}  // namespace game
