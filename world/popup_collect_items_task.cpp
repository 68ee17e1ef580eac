/*
 * Runs the collect-items task from offer to payout. The task lives on the character and the popup
 * only shows it: opening creates an offer if none is active, and accepting flips that same task to
 * active. Closing an offer or cancelling a task asks first, then puts the task off through
 * DontTakeItNow. Finishing checks the bag, gives experience, swaps the items for gold, shows the
 * reward popup and ends the task. Each of these changes is posted to the server.
 */
#include "world/popup_collect_items_task.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "model/item_database.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "model/player_item.h"
#include "net/character_repository.h"
#include "ui/popup_controller.h"
#include "ui/ui_controller.h"
#include "world/collect_items_task_widget.h"

#include <memory>
#include <vector>

namespace game {

namespace {

constexpr const char* kDeclineQuestion =
    "If you cancel, next quest will be visible in ~15 minutes. Are you sure to cancel?";

// A ref that yields null is skipped, so the popup also works with a button missing.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.get()) o->SetActive(shown);
}

// Builds a stack from an item name, both for items handed in and for rewards. Returns null when
// the database is absent or does not know the name, so callers must check the result.
std::shared_ptr<PlayerItem> PlainStack(const std::string& itemName, int qty) {
    const ItemDatabase* database = ItemDatabase::Instance();
    auto gameItem = database ? database->GetItemByName(itemName) : nullptr;
    if (!gameItem) return nullptr;
    auto stack = std::make_shared<PlayerItem>();
    stack->SetGameItem(gameItem);
    stack->qty = qty;
    return stack;
}

}  // namespace

void PopupCollectItemsTask::OverrideOpen() {
    // The content is filled before the popup opens, so the player does not see the previous task's
    // view.
    SetInfo();
    OpenPopup();
}

void PopupCollectItemsTask::OverrideClose() { ClosePopup(); }

void PopupCollectItemsTask::SetInfo(RandomSource& random) {
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (character == nullptr) return;
    PlayerCollectTask& task = character->playerCollectTask;
    if (!task.isActive) {
        // Writes the offer straight into the character's task, which stays inactive until
        // HandleAccept. The widget is refreshed after this branch because it has to show the task
        // just generated.
        task.GenerateTask(random);
        Show(buttonAccept, true);
        Show(buttonCancel, false);
        Show(buttonFinish, false);
    } else {
        Show(buttonAccept, false);
        Show(buttonCancel, true);
        Show(buttonFinish, true);
    }
    if (auto* view = collectItemsTaskWidget.get()) view->SetInfo();
}

void PopupCollectItemsTask::HandleAccept() {
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (character == nullptr) return;
    // The offer already sits in the character's task, so accepting needs no copy, only this flag.
    character->playerCollectTask.isActive = true;
    player_feedback::RefreshCollectItemsTaskIcon();
    player_feedback::Toast("Collect items mission has been accepted!", NotificationType::Normal);
    engine::Detach(CharacterRepository().UpdateCollectTask());
    OverrideClose();
}

void PopupCollectItemsTask::HandleClosePopupByButton() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    // With an accepted task the button only hides the view: nothing is asked, changed or posted.
    if (character != nullptr && character->playerCollectTask.isActive) {
        OverrideClose();
        return;
    }
    auto* hub = PopupController::Instance();
    if (hub == nullptr) return;
    engine::Ref<PopupCollectItemsTask> self(this);
    hub->Confirm(kDeclineQuestion, [self] {
        // The character is fetched again when the answer comes, and the decline is recorded and
        // posted even if the popup is gone by then. Only the close depends on the popup.
        if (auto* character = PlayerCharacter::Instance()) character->playerCollectTask.DontTakeItNow();
        if (auto* p = self.get()) p->OverrideClose();
        engine::Detach(CharacterRepository().UpdateCollectTask());
    });
}

void PopupCollectItemsTask::HandleCancel() {
    auto* hub = PopupController::Instance();
    if (hub == nullptr) return;
    engine::Ref<PopupCollectItemsTask> self(this);
    hub->Confirm(kDeclineQuestion, [self] {
        // CancelTask is a member coroutine, so it is started only if the popup still exists when
        // the player confirms.
        if (auto* p = self.get()) engine::Detach(p->CancelTask());
    });
}

engine::Task<> PopupCollectItemsTask::CancelTask() {
    // The task is changed and the icon refreshed before the wait, so the player's side is up to
    // date while the request runs. The toast and the close come after it.
    if (auto* character = PlayerCharacter::Instance()) character->playerCollectTask.DontTakeItNow();
    player_feedback::RefreshCollectItemsTaskIcon();
    // The reply itself is not read: the toast and the close follow whatever it says.
    co_await CharacterRepository().UpdateCollectTask();
    player_feedback::Toast("Collect items mission has been canceled.", NotificationType::Normal);
    OverrideClose();
}

void PopupCollectItemsTask::HandleFinish() {
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (character == nullptr) return;
    PlayerCollectTask& task = character->playerCollectTask;
    // Nothing has been changed up to here, so a refused finish leaves the task and the bag as they
    // were.
    if (!task.HasAllItems()) {
        player_feedback::Toast("Collect required items first!", NotificationType::Error);
        return;
    }
    // AddExp returning true is the signal to open the level-up popup.
    if (character->AddExp(task.expReward)) {
        if (auto* registry = UiController::Instance()) registry->OpenLevelUpPopup();
    }
    engine::Detach(CharacterRepository().UpdateCharacterBaseData());
    PlayerInventory& bag = character->playerInventory;
    // Handed in before the gold is paid, so the weight it frees carries the coins.
    for (const PlayerCollectItem& entry : task.items)
        if (auto stack = PlainStack(entry.itemName, entry.qty)) bag.RemoveFromInventory(stack);
    bag.AddGold(task.goldReward, false);
    // One save covers both the removed items and the added gold.
    bag.SaveInventoryData();
    std::vector<std::shared_ptr<PlayerItem>> rewards;
    for (const PlayerCollectItem& entry : task.itemsRewards) {
        auto stack = PlainStack(entry.itemName, entry.qty);
        if (!stack) {
            engine::Log::Warning("Collect-items reward \"" + entry.itemName + "\" is not an item of the item database");
            continue;
        }
        // Set after PlainStack has assigned the item, so these values win over whatever
        // SetGameItem put there.
        stack->charges = 0;
        stack->isUsedByCharges = false;
        rewards.push_back(std::move(stack));
    }
    if (auto* hub = PopupController::Instance()) hub->ShowPopupReward(std::move(rewards));
    // The task is a reference to the character's own, so the experience, gold and item rewards
    // must all be read before Finish changes it.
    task.Finish();
    player_feedback::RefreshCollectItemsTaskIcon();
    player_feedback::Toast("Collect items mission has been finished!", NotificationType::Normal);
    engine::Detach(CharacterRepository().UpdateCollectTask());
    OverrideClose();
}

PopupCollectItemsTask* PopupCollectItemsTaskPrefab(engine::GameObject* parent, const std::string& name) {
    auto* root = engine::GameObject::Create(name, parent, false);
    auto* popup = root->AddComponent<PopupCollectItemsTask>();
    popup->collectItemsTaskWidget = CollectItemsTaskWidgetPrefab(root, "collectItemsTaskWidget");
    engine::Ref<PopupCollectItemsTask> self(popup);
    // Creates a named button that calls the given member function, provided the popup still exists
    // at the click. It returns the object so that SetInfo can later show or hide it.
    auto button = [root, self](const char* buttonName, void (PopupCollectItemsTask::*op)()) {
        auto* object = engine::GameObject::Create(buttonName, root);
        object->AddComponent<engine::Button>()->onClick.AddListener([self, op] {
            if (auto* p = self.get()) (p->*op)();
        });
        return object;
    };
    popup->buttonCancel = button("buttonCancel", &PopupCollectItemsTask::HandleCancel);
    popup->buttonFinish = button("buttonFinish", &PopupCollectItemsTask::HandleFinish);
    popup->buttonAccept = button("buttonAccept", &PopupCollectItemsTask::HandleAccept);
    // The result is not kept because SetInfo never hides the close button.
    button("HandleClosePopupByButton", &PopupCollectItemsTask::HandleClosePopupByButton);
    return popup;
}

}  // namespace game
