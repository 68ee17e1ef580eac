/*
 * Shows the running hunting task and lets the player finish or cancel it. Finishing checks the
 * count, rolls experience, gold and items from the task's template, pays them out, starts the
 * template's delay timer and clears the task. Cancelling asks first and then only clears it. The
 * rolls are all made before the first change to the character, so the message and the payout use
 * the same numbers.
 */
#include "world/popup_hunting_task.h"

#include "engine/core/date_time.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "model/item_database.h"
#include "model/percent_roulette.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "model/player_item.h"
#include "net/character_repository.h"
#include "ui/popup_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_sound_manager.h"
#include "world/hunting_task_database.h"
#include "world/hunting_task_widget.h"

#include <fmt/format.h>

#include <memory>
#include <vector>

namespace game {

// Fills the card and opens the popup in one call. OverrideOpen alone opens it with whatever the
// card last showed.
void PopupHuntingTask::SetInfo() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    if (auto* card = huntingTaskWidget.get(); card && character) card->SetInfo(character->huntingTask);
    OverrideOpen();
}

void PopupHuntingTask::OverrideOpen() { OpenPopup(); }

void PopupHuntingTask::OverrideClose() { ClosePopup(); }

void PopupHuntingTask::HandleFinish(RandomSource& random) {
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (character == nullptr) return;
    PlayerHuntingTask& task = character->huntingTask;
    // The count may pass the target, so 7 of 5 is finished too.
    if (task.currentCount < task.targetCount) {
        player_feedback::Toast("This task is not finished yet!", NotificationType::Error);
        return;
    }
    const HuntingTaskDatabase* tasks = HuntingTaskDatabase::Instance();
    auto found = tasks ? tasks->GetById(task.taskId) : nullptr;
    if (!found) {
        // Nothing to pay from; the task can still be cancelled.
        engine::Log::Warning("HuntingTaskTemplate is null! Id: " + std::to_string(task.taskId));
        return;
    }
    // Rolls run in a fixed order on one random source: experience, gold, then chance and quantity
    // for each reward. Changing the order changes the results of a seeded source.
    const int exp = random.Range(found->ExpFrom(), found->ExpTo());
    const int gold = random.Range(found->GoldFrom(), found->GoldTo());
    std::vector<std::shared_ptr<PlayerItem>> won;
    const ItemDatabase* items = ItemDatabase::Instance();
    for (const HuntingTaskItemReward& reward : found->itemRewards) {
        auto gameItem = items ? items->GetItemByName(reward.itemName) : nullptr;
        // Checked before the chance roll, so an unknown item uses up no random number.
        if (!gameItem) {
            engine::Log::Warning("Hunting task " + std::to_string(found->id) + " rewards \"" + reward.itemName +
                                 "\", which the item database does not know");
            continue;
        }
        // Each reward has its own roll, so one finish can give none, some or all of them. The
        // quantity is rolled only after a hit.
        if (!PercentRoulette::Exec(reward.chance, random)) continue;
        auto stack = std::make_shared<PlayerItem>();
        stack->SetGameItem(gameItem);
        stack->qty = random.Range(reward.qtyFrom, reward.qtyTo);
        won.push_back(std::move(stack));
    }
    std::string message = fmt::format("Task completed: EXP: {0}, Gold: {1}", exp, gold);
    // The item part is added only when something dropped, for example "Task completed: EXP: 120,
    // Gold: 35, Items: Bone x2, Rope x1".
    if (!won.empty()) {
        message += ", Items: ";
        for (size_t i = 0; i < won.size(); ++i) {
            if (i > 0) message += ", ";
            message += fmt::format("{0} x{1}", won[i]->gameItem()->name, won[i]->qty);
        }
    }
    if (character->AddExp(exp)) {
        if (auto* registry = UiController::Instance()) registry->OpenLevelUpPopup();
    }
    // The pay is saved with the task's end, so a restart cannot show the task done and the pay gone.
    engine::Detach(CharacterRepository().UpdateCharacterBaseData());
    character->playerInventory.AddGold(gold, false);
    for (const auto& stack : won) character->playerInventory.AddToInventory(stack, false);
    // Saves the bag once, after the gold and every won stack are in.
    character->playerInventory.SaveInventoryData();
    // The key carries the template id, so each task has its own delay: id 7 with 30 minutes,
    // finished at 12:00, sets "hunting_task_7" to 12:30.
    character->timer.SetTime("hunting_task_" + std::to_string(found->id),
                             engine::DateTime::Now().AddMinutes(found->delayInMinutes));
    // Clear refreshes the icon and posts the emptied task itself, so no separate post follows
    // here.
    task.Clear();
    player_feedback::Toast(message, NotificationType::Normal);
    if (auto* sound = UiSoundManager::Instance()) sound->PlaySuccessWoosh();
    OverrideClose();
}

void PopupHuntingTask::HandleCancel() {
    auto* hub = PopupController::Instance();
    if (hub == nullptr) return;
    engine::Ref<PopupHuntingTask> self(this);
    hub->Confirm("Are you sure to cancel this task?", [self] {
        // The task is cleared even if the popup is gone when the answer comes. Unlike finishing,
        // this sets no delay timer.
        if (auto* character = PlayerCharacter::Instance()) character->huntingTask.Clear();
        if (auto* p = self.get()) p->OverrideClose();
    });
}

// Builds the popup with its card and two buttons; rewardSlots is passed on to the card. The click
// handlers hold a ref and do nothing once it yields null.
PopupHuntingTask* PopupHuntingTaskPrefab(engine::GameObject* parent, const std::string& name, int rewardSlots) {
    auto* popup = BuildPopup<PopupHuntingTask>(parent, name);
    auto* root = popup->gameObject();
    popup->huntingTaskWidget = HuntingTaskWidgetPrefab(root, "huntingTaskWidget", rewardSlots, false);
    engine::Ref<PopupHuntingTask> self(popup);
    engine::GameObject::Create("HandleFinish", root)->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* p = self.get()) p->HandleFinish();
    });
    engine::GameObject::Create("HandleCancel", root)->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* p = self.get()) p->HandleCancel();
    });
    return popup;
}

}  // namespace game
