/*
 * Shows one hunting task on a card, either as an offer or as the character's running task, and
 * starts the offered one. The template overload of SetInfo does the full fill and stores the task
 * that HandleStart later uses; the PlayerHuntingTask overload goes through it and then replaces
 * the count. The start button is shown only while neither the in-progress pane nor the cooldown
 * timer covers the card, which OnUpdate keeps checking.
 */
#include "world/hunting_task_widget.h"

#include "economy/loot_widget.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "model/helper.h"
#include "model/item_database.h"
#include "model/monster_database.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "model/player_item.h"
#include "ui/monster_avatar.h"
#include "ui/popup_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_inventory_item.h"
#include "world/hunting_task_database.h"
#include "world/hunting_tasks_panel.h"
#include "world/locked_timer_widget.h"
#include "world/player_hunting_task.h"

#include <fmt/format.h>

#include <charconv>
#include <vector>

namespace game {

namespace {

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->SetText(text);
}

// 12.5 gives "12.5", 100 gives "100".
std::string ShortestDecimal(float value) {
    // Fixed notation without a precision gives the shortest digits that read back as the same
    // float, and 64 characters hold any finite one. to_chars writes no terminator, so the string
    // is built from the end pointer.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

}  // namespace

void HuntingTaskWidget::SetInfo(std::shared_ptr<const HuntingTaskTemplate> huntingTaskTemplate) {
    if (!huntingTaskTemplate) return;
    const PlayerCharacter* character = PlayerCharacter::Instance();
    if (auto* pane = inProgressPane.get()) {
        pane->SetActive(character != nullptr && character->huntingTask.IsTaskInProgress());
        if (auto* timer = lockedTimerWidget.get()) {
            // The cooldown is kept per task, under a key such as "hunting_task_7". A showing timer
            // takes precedence, so the pane is switched off again below.
            timer->SetInfo("hunting_task_" + std::to_string(huntingTaskTemplate->id));
            if (timer->gameObject()->activeSelf()) pane->SetActive(false);
        }
    }
    // HandleStart offers whatever is stored here.
    currentHuntingTaskTemplate = huntingTaskTemplate;
    const MonsterDatabase* monsters = MonsterDatabase::Instance();
    auto monster = monsters ? monsters->GetMonsterByName(huntingTaskTemplate->monsterName) : nullptr;
    if (auto* avatar = monsterAvatar.get()) {
        // Drawn over the card's panel.
        avatar->SetInfo(monster, engine::Vector3::Zero(), 0, &MonsterAvatar::DrawOverPanel);
    }
    SetText(nameText, monster ? monster->name : huntingTaskTemplate->monsterName);
    SetText(countText, fmt::format("{0}-{1}", huntingTaskTemplate->countFrom, huntingTaskTemplate->countTo));
    SetText(expText, Helper::NumberWithComma(std::to_string(huntingTaskTemplate->ExpFrom())) + "-" +
                         Helper::NumberWithComma(std::to_string(huntingTaskTemplate->ExpTo())));
    SetText(goldText, Helper::FormatPrice(huntingTaskTemplate->GoldFrom()) + "-" +
                          Helper::FormatPrice(huntingTaskTemplate->GoldTo()));

    std::vector<std::shared_ptr<PlayerItem>> previews;
    // Runs parallel to previews: both skip unknown items, so slot j still matches its reward. If
    // the second of three rewards is unknown, slot 1 gets the third one's chance and amount.
    std::vector<const HuntingTaskItemReward*> shown;
    const ItemDatabase* items = ItemDatabase::Instance();
    for (const HuntingTaskItemReward& reward : huntingTaskTemplate->itemRewards) {
        auto gameItem = items ? items->GetItemByName(reward.itemName) : nullptr;
        if (!gameItem) {
            engine::Log::Warning("Hunting task " + std::to_string(huntingTaskTemplate->id) + " rewards \"" +
                                 reward.itemName + "\", which the item database does not know");
            continue;
        }
        auto stack = std::make_shared<PlayerItem>();
        stack->SetGameItem(gameItem);
        previews.push_back(std::move(stack));
        shown.push_back(&reward);
    }
    auto* row = lootWidget.get();
    if (row == nullptr) return;
    row->SetInfo(previews, true);
    const auto slots = row->GetUiInventoryItems();
    // The row may have fewer slots than there are rewards; the shorter count ends the loop.
    for (size_t j = 0; j < shown.size() && j < slots.size(); ++j) {
        slots[j]->SetSecondaryLabel(ShortestDecimal(shown[j]->chance) + "%");
        slots[j]->SetCustomAmountText(fmt::format("{0}-{1}x", shown[j]->qtyFrom, shown[j]->qtyTo));
    }
    RefreshStartButton();
}

// For a task already taken. The count must be written last, because the template fill puts the
// offer's range, such as "10-20", in the same text.
void HuntingTaskWidget::SetInfo(const PlayerHuntingTask& playerHuntingTask) {
    const HuntingTaskDatabase* tasks = HuntingTaskDatabase::Instance();
    auto found = tasks ? tasks->GetById(playerHuntingTask.taskId) : nullptr;
    if (found) {
        SetInfo(found);
    } else {
        // The content lost the task under a saved record: what the record itself knows.
        currentHuntingTaskTemplate = nullptr;
        SetText(nameText, playerHuntingTask.targetName);
        SetText(expText, "");
        SetText(goldText, "");
        if (auto* row = lootWidget.get()) row->SetInfo({}, true);
    }
    // Kills beyond the target are not shown: 18 of 15 reads "15/15".
    SetText(countText, fmt::format("{0}/{1}", std::min(playerHuntingTask.currentCount, playerHuntingTask.targetCount),
                                   playerHuntingTask.targetCount));
}

// Nothing starts until the popup is confirmed. The callback keeps its own share of the task, so
// refilling the card meanwhile does not change what starts. It keeps only a pointer to the random
// source, which therefore has to outlive the popup.
void HuntingTaskWidget::HandleStart(RandomSource& random) {
    auto task = currentHuntingTaskTemplate;
    if (!task) return;
    auto* hub = PopupController::Instance();
    if (hub == nullptr) return;
    RandomSource* draws = &random;
    hub->Confirm("Are you sure to start new hunting task?", [task, draws] {
        PlayerCharacter* character = PlayerCharacter::Instance();
        if (character == nullptr) return;
        // The kill target is drawn once, at confirmation, and stored with the character's task.
        const int count = draws->Range(task->countFrom, task->countTo);
        character->huntingTask.SetNewTask(task->id, count, task->monsterName);
        player_feedback::Toast("New task has been started!", NotificationType::Normal);
        auto* registry = UiController::Instance();
        if (auto* panel = registry ? registry->huntingTasksPanel.get() : nullptr) panel->Close();
    });
}

// Polled, because the button depends on two other objects whose active state can change between
// fills.
void HuntingTaskWidget::OnUpdate() { RefreshStartButton(); }

void HuntingTaskWidget::RefreshStartButton() {
    auto* button = startButton.get();
    if (button == nullptr) return;
    const auto* pane = inProgressPane.get();
    const auto* timer = lockedTimerWidget.get();
    const bool covered =
        (pane != nullptr && pane->activeSelf()) || (timer != nullptr && timer->gameObject()->activeSelf());
    // Equality means the button is in the wrong state, visible while covered or hidden while free.
    // SetActive is called only then, not on every frame.
    if (button->gameObject()->activeSelf() == covered) button->gameObject()->SetActive(!covered);
}

HuntingTaskWidget* HuntingTaskWidgetPrefab(engine::GameObject* parent, const std::string& name, int rewardSlots,
                                           bool withStart) {
    auto* root = engine::GameObject::Create(name, parent);
    auto* card = root->AddComponent<HuntingTaskWidget>();
    auto text = [root](const char* field) {
        return engine::GameObject::Create(field, root)->AddComponent<engine::Text>();
    };
    card->nameText = text("nameText");
    card->countText = text("countText");
    card->expText = text("expText");
    card->goldText = text("goldText");
    card->lootWidget = LootWidgetPrefab(root, "lootWidget", rewardSlots)->GetComponent<LootWidget>();
    card->monsterAvatar = MonsterAvatarPrefab(root)->GetComponent<MonsterAvatar>();
    // A card built without the start button also has no pane or timer; SetInfo and
    // RefreshStartButton skip the empty references.
    if (withStart) {
        engine::Ref<HuntingTaskWidget> self(card);
        card->startButton = engine::GameObject::Create("HandleStart", root)->AddComponent<engine::Button>();
        card->startButton->onClick.AddListener([self] {
            if (auto* c = self.get()) c->HandleStart();
        });
        card->inProgressPane = engine::GameObject::Create("inProgressPane", root, false);
        card->lockedTimerWidget = LockedTimerWidgetPrefab(root, "lockedTimerWidget");
    }
    return card;
}

}  // namespace game
