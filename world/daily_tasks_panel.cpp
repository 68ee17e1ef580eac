/*
 * Fills a fixed set of cards from the daily task templates, pairing them by index, and opens the
 * panel. A card's look comes from the template, while its state (completed, locked or current)
 * comes from the character's daily task. Claiming advances that task and draws the whole panel
 * again; opening a task closes this panel and leads to the screen where it is done.
 */
#include "world/daily_tasks_panel.h"

#include "economy/crafting_panel.h"
#include "engine/core/game_object.h"
#include "model/assets_database.h"
#include "model/item_database.h"
#include "model/player_character.h"
#include "model/player_item.h"
#include "ui/info_title_widget.h"
#include "ui/ui_controller.h"
#include "ui/ui_inventory_item.h"
#include "world/tavern_panel.h"
#include "world/world_map_panel.h"

#include <memory>
#include <string>

namespace game {

void DailyTasksPanel::SetInfo() {
    // Cards are reused, so all are hidden first and shown one by one once filled. A card without a
    // template stays hidden.
    HideAllWidgets();
    const PlayerCharacter* character = PlayerCharacter::Instance();
    const AssetsDatabase* assets = AssetsDatabase::Instance();
    if (character == nullptr || assets == nullptr) {
        // Without a character or the assets the panel still opens, with no cards.
        Open();
        return;
    }
    const PlayerDailyTask& task = character->dailyTask;
    engine::Ref<DailyTasksPanel> self(this);
    const ItemDatabase* items = ItemDatabase::Instance();
    for (size_t i = 0; i < assets->dailyTaskTemplates.size() && i < infoTitleWidgets.size(); ++i) {
        const auto& entry = assets->dailyTaskTemplates[i];
        auto* card = infoTitleWidgets[i].get();
        // Skipping still advances the index, so later templates keep their own cards.
        if (!entry || card == nullptr) continue;
        const bool completed = task.IsTaskCompletedAndNotCurrent(entry->type);
        const bool currentDone = task.IsCurrentTaskCompleted();
        // Both buttons are hidden here to undo an earlier drawing of the same card; the steps
        // below show again what applies now. A locked task is dimmed to 0.6.
        card->SetTitle(entry->title)
            .SetTextInfo(entry->description)
            .SetIcon1(entry->icon1)
            .SetIcon2(entry->icon2)
            .SetBackground(entry->background)
            .SetIsCompleted(completed)
            .HideClaimButton()
            .HideOpenButton()
            .SetOpacity(task.IsTaskLockedYet(entry->type) ? 0.6f : 1.0f);
        if (!completed) {
            auto go = OnOpenButtonTap(*entry);
            card->ShowOpenButton([self, go] {
                // This panel closes before the target opens. The target function was made
                // beforehand and captures nothing, so it needs neither the template nor this
                // panel.
                if (auto* p = self.get()) p->Close();
                if (go) go();
            });
        }
        // The stored task is a plain number and is cast to compare it with the template's type.
        if (entry->type == DailyTaskType(task.currentTask)) {
            if (currentDone) {
                card->ShowClaimButton([self] {
                    if (auto* p = self.get()) p->CompleteTask();
                });
            }
            card->SetProgressBar(task.progressCurrent, task.progressMax);
        } else {
            // Tasks other than the current one get an empty bar, 0 of 1, and lose the open button
            // that may have been shown above. Only the current task can thus be opened or claimed.
            card->SetProgressBar(0, 1);
            card->HideOpenButton();
        }
        // The two lists grow together: a reward the database does not know is left out of both, so
        // chance j still belongs to preview j.
        std::vector<std::shared_ptr<PlayerItem>> previews;
        std::vector<int> chances;
        for (const DailyTaskReward& reward : entry->dailyTaskRewards) {
            auto gameItem = items ? items->GetItemByName(reward.itemName) : nullptr;
            if (!gameItem) continue;
            auto stack = std::make_shared<PlayerItem>();
            stack->SetGameItem(gameItem);
            stack->qty = reward.qty;
            previews.push_back(std::move(stack));
            chances.push_back(reward.chance);
        }
        card->SetItemsWrapper(previews);
        card->Build();
        // The slots are read after Build, once the previews have been handed over. The chance goes
        // into the secondary label, as in "25%" for 25, and the loop stops at the shorter list.
        const auto& slots = card->UiInventoryItems();
        for (size_t j = 0; j < slots.size() && j < chances.size(); ++j)
            if (auto* slot = slots[j].get()) slot->SetSecondaryLabel(std::to_string(chances[j]) + "%");
        card->gameObject()->SetActive(true);
    }
    Open();
}

void DailyTasksPanel::HideAllWidgets() {
    for (const auto& card : infoTitleWidgets)
        if (auto* c = card.get()) c->gameObject()->SetActive(false);
}

void DailyTasksPanel::CompleteTask() {
    if (auto* character = PlayerCharacter::Instance()) character->dailyTask.CompleteTask();
    // The redraw reads the state CompleteTask left behind, so the buttons and bars move on to the
    // task that is current now.
    SetInfo();
}

std::function<void()> DailyTasksPanel::OnOpenButtonTap(const DailyTaskTemplate& dailyTaskTemplate) {
    switch (dailyTaskTemplate.type) {
        case DailyTaskType::Expedition:
        // Loot tasks lead to the world map just as expeditions do.
        case DailyTaskType::Loot:
            return [] {
                auto* registry = UiController::Instance();
                if (auto* map = registry ? registry->worldMapPanel.get() : nullptr) map->ShowWorldMap();
            };
        case DailyTaskType::Crafting:
            return [] {
                auto* registry = UiController::Instance();
                if (auto* panel = registry ? registry->craftingPanel.get() : nullptr) panel->Open();
            };
        case DailyTaskType::Tavern:
            return [] {
                auto* registry = UiController::Instance();
                if (auto* panel = registry ? registry->tavernPanel.get() : nullptr) panel->Open();
            };
        // Other types give an empty function, which the caller tests before calling; such a button
        // just closes the panel.
        default: return {};
    }
}

void BuildDailyTasksPanelParts(DailyTasksPanel* panel, int cards, int itemSlots) {
    for (int i = 0; i < cards; ++i) {
        auto* card = InfoTitleWidgetPrefab(panel->gameObject(), itemSlots);
        card->SetName("infoTitleWidgets" + std::to_string(i));
        // New cards start hidden until SetInfo fills them. The order of creation is the order in
        // which templates are matched.
        card->SetActive(false);
        panel->infoTitleWidgets.emplace_back(card->GetComponent<InfoTitleWidget>());
    }
}

}  // namespace game
