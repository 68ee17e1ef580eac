/*
 * Fills the collect task's view from the player character. The task's named entries are turned
 * into item stacks through the item database, and the stacks fill the two loot rows. The required
 * row then gets its own amount texts, which set the needed quantity beside the quantity in the
 * inventory. Nothing is refreshed on its own: SetInfo has to run again after the task or the
 * inventory changes.
 */
#include "world/collect_items_task_widget.h"

#include "economy/loot_widget.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "model/item_database.h"
#include "model/player_character.h"
#include "model/player_item.h"
#include "ui/ui_inventory_item.h"

#include <fmt/format.h>

#include <memory>
#include <vector>

namespace game {

namespace {

// Stacks of the entries the item database knows; `kept` gets the entries shown, in order.
std::vector<std::shared_ptr<PlayerItem>> Stacks(const std::vector<PlayerCollectItem>& entries,
                                                std::vector<const PlayerCollectItem*>* kept = nullptr) {
    // Unknown names are skipped, so the result can be shorter than the input. Of three entries
    // with the second unknown, two stacks come back, and index 1 is the third entry; `kept`
    // records that shift for the caller. Without a database no name is found and the result is
    // empty.
    std::vector<std::shared_ptr<PlayerItem>> out;
    const ItemDatabase* database = ItemDatabase::Instance();
    for (const PlayerCollectItem& entry : entries) {
        auto gameItem = database ? database->GetItemByName(entry.itemName) : nullptr;
        if (!gameItem) {
            engine::Log::Warning("Collect-items task names \"" + entry.itemName +
                                 "\", which the item database does not know");
            continue;
        }
        auto stack = std::make_shared<PlayerItem>();
        stack->SetGameItem(gameItem);
        stack->qty = entry.qty;
        out.push_back(std::move(stack));
        // The pointer leads into the caller's vector, so it holds only while that vector lives and
        // is not resized.
        if (kept) kept->push_back(&entry);
    }
    return out;
}

}  // namespace

void CollectItemsTaskWidget::SetInfo() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    if (character == nullptr) return;
    const PlayerCollectTask& task = character->playerCollectTask;
    std::vector<const PlayerCollectItem*> required;
    // Both lists grow together, so stack i and required[i] describe the same entry even when
    // unknown items were dropped.
    auto requiredStacks = Stacks(task.items, &required);
    if (auto* row = collectItemsLootWidget.get()) {
        row->SetInfo(requiredStacks, true);
        const auto slots = row->GetUiInventoryItems();
        // The row may have more slots than stacks or fewer; the loop stops at the shorter, which
        // keeps both index accesses in range.
        for (size_t i = 0; i < slots.size() && i < requiredStacks.size(); ++i) {
            // The inventory is asked with a fresh item that carries nothing but the game item, not
            // with the stack and its required quantity. Needing 5 and owning 2 gives "5 (2)".
            PlayerItem plain;
            plain.SetGameItem(requiredStacks[i]->gameItem());
            slots[i]->SetCustomAmountText(
                fmt::format("{0} ({1})", required[i]->qty, character->playerInventory.GetItemQty(plain)));
        }
    }
    // Rewards keep the row's own amounts, so no record of the kept entries is needed.
    if (auto* row = rewardItemsLootWidget.get()) row->SetInfo(Stacks(task.itemsRewards), true);
    if (auto* t = rewardExpText.get()) t->SetText(std::to_string(task.expReward));
    if (auto* t = rewardGoldText.get()) t->SetText(std::to_string(task.goldReward));
    if (auto* t = progressText.get()) t->SetText(std::to_string(task.GetProgressPercentage()) + "%");
}

CollectItemsTaskWidget* CollectItemsTaskWidgetPrefab(engine::GameObject* parent, const std::string& name) {
    auto* root = engine::GameObject::Create(name, parent);
    auto* view = root->AddComponent<CollectItemsTaskWidget>();
    view->collectItemsLootWidget = LootWidgetPrefab(root, "collectItemsLootWidget", 6)->GetComponent<LootWidget>();
    view->rewardItemsLootWidget = LootWidgetPrefab(root, "rewardItemsLootWidget", 4)->GetComponent<LootWidget>();
    auto text = [root](const char* field) {
        return engine::GameObject::Create(field, root)->AddComponent<engine::Text>();
    };
    view->progressText = text("progressText");
    view->rewardExpText = text("rewardExpText");
    view->rewardGoldText = text("rewardGoldText");
    return view;
}

}  // namespace game
