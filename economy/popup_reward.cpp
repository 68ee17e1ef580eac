/*
 * Plays a treasure chest that is tapped open and then lets the player take its contents. SetInfo
 * puts the popup back to the closed chest and opens it, OpenChest animates and swaps the chest for
 * the rewards view, and InstantlyTakeRewards skips the animation. While the component is enabled
 * it listens to AddToInventory, and each reward that reaches the bag leaves the loot list and the
 * row, which are kept in step.
 */
#include "economy/popup_reward.h"

#include <algorithm>

#include "economy/inventory_widget.h"
#include "economy/loot_widget.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "model/player_events.h"
#include "model/player_feedback.h"

namespace game {

void PopupReward::SetInfo(std::vector<std::shared_ptr<PlayerItem>> rewards) {
    loot = std::move(rewards);
    // The popup is reused, so all that OpenChest changed is undone here: the flag, the button, the
    // sprite and both views. The scale matters too, as the animation leaves the chest at 0 and it
    // would stay invisible.
    isOpening = false;
    if (auto* o = openButton.get()) o->SetActive(true);
    if (auto* o = rewardsWrapper.get()) o->SetActive(false);
    if (auto* o = treasureImageWrapper.get()) {
        o->SetActive(true);
        o->transform().localScale = {1, 1, 1};
    }
    if (auto* image = treasureImage.get()) {
        image->SetSprite(treasureCloseSprite);
        image->gameObject()->transform().localScale = {1, 1, 1};
    }
    if (auto* row = lootWidget.get()) row->SetInfo(loot, false);
    if (auto* grid = inventoryWidget.get()) grid->SetInfo();
    OverrideOpen();
}

void PopupReward::OpenChest() {
    // The flag stays set after the animation, so a chest opens once for each SetInfo and a second
    // tap cannot start a second sequence on the same object.
    if (isOpening) return;
    isOpening = true;
    if (auto* o = openButton.get()) o->SetActive(false);
    auto* chest = treasureImageWrapper.get();
    if (chest == nullptr) return;
    engine::Ref<PopupReward> self(this);
    namespace tw = engine::tween;
    // The steps run one after the other: 0.8 s punch, 0.2 s up to 1.1, 0.2 s back to 1.0, 0.5 s
    // pause and 0.3 s shrinking to 0, which makes 2.0 s before the last callback. The rewards then
    // grow for another 0.3 s. Each callback asks the Ref again, since the popup may be gone by the
    // time it runs.
    tw::NewSequence()
        .Append(tw::PunchScale(chest, {0.1f, 0.1f, 0.1f}, 0.8f, 8, 0.5f))
        .AppendCallback([self] {
            if (auto* p = self.get())
                if (auto* image = p->treasureImage.get()) image->SetSprite(p->treasureOpenSprite);
        })
        .Append(tw::Scale(chest, 1.1f, 0.2f).SetEase(engine::Ease::OutQuad))
        .Append(tw::Scale(chest, 1.0f, 0.2f).SetEase(engine::Ease::InQuad))
        .AppendInterval(0.5f)
        .Append(tw::Scale(chest, 0.0f, 0.3f).SetEase(engine::Ease::InBack))
        .AppendCallback([self] {
            auto* p = self.get();
            if (p == nullptr) return;
            if (auto* o = p->treasureImageWrapper.get()) o->SetActive(false);
            auto* rewards = p->rewardsWrapper.get();
            if (rewards != nullptr) rewards->SetActive(true);
            if (p->loot.empty()) {
                player_feedback::Toast("No loot this time...", NotificationType::Normal);
                p->OverrideClose();
            }
            if (rewards != nullptr) {
                // Set to 0 just before the tween, so that the view grows from nothing instead of
                // showing at full size first.
                rewards->transform().localScale = {0, 0, 0};
                tw::Scale(rewards, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
            }
        });
}

void PopupReward::InstantlyTakeRewards() {
    // Taking comes before closing, and the row does the taking, so the items follow the same path
    // as when they are taken after the chest was opened.
    if (loot.empty())
        player_feedback::Toast("No loot this time...", NotificationType::Normal);
    else if (auto* row = lootWidget.get())
        row->TryToTakeAll();
    OverrideClose();
}

void PopupReward::RefreshAndCleanLoot() {
    loot = {};
    if (auto* row = lootWidget.get()) row->SetInfo(loot, false);
}

void PopupReward::ClearEventListeners() {
    if (listener_ != 0) PlayerEvents::AddToInventory.Unsubscribe(listener_);
    listener_ = 0;
}

void PopupReward::OnItemAdded(const std::shared_ptr<PlayerItem>& playerItem) {
    // Only the entry taken leaves: another entry of the same template (another rarity of the
    // sword) is still there to take.
    std::vector<std::shared_ptr<PlayerItem>> left;
    // Entries are compared by pointer, so the event has to carry the very object that is in the
    // loot; an equal item from elsewhere does not match.
    for (const auto& entry : loot)
        if (entry != playerItem) left.push_back(entry);
    // An equal size means that nothing was removed: the item came from another source, and the row
    // needs no redraw.
    if (left.size() == loot.size()) return;
    loot = std::move(left);
    if (auto* row = lootWidget.get()) row->SetInfo(loot, false);
}

void PopupReward::OnEnable() {
    // A listener_ of 0 stands for no subscription. The test keeps a repeated enable from
    // subscribing twice, which would also lose the first id and leave it impossible to
    // unsubscribe.
    if (listener_ != 0) return;
    engine::Ref<PopupReward> self(this);
    listener_ = PlayerEvents::AddToInventory.Subscribe([self](const std::shared_ptr<PlayerItem>& item) {
        if (auto* p = self.get()) p->OnItemAdded(item);
    });
}

void PopupReward::OnDisable() { ClearEventListeners(); }

void PopupReward::OnDestroy() {
    // Repeats what OnDisable does, harmlessly: after the first call listener_ is 0 and nothing is
    // unsubscribed again.
    ClearEventListeners();
    GamePopup::OnDestroy();
}

void PopupReward::OverrideOpen() { OpenPopup(); }

void PopupReward::OverrideClose() { ClosePopup(); }

PopupReward* PopupRewardPrefab(engine::GameObject* parent, const std::string& name, int lootSlots) {
    using engine::GameObject;
    auto* popup = BuildPopup<PopupReward>(parent, name);
    auto* root = popup->gameObject();
    engine::Ref<PopupReward> self(popup);
    // Gives an object a button that calls the named method on this popup, provided the popup still
    // exists at the tap.
    auto bind = [self](GameObject* object, void (PopupReward::*action)()) {
        object->AddComponent<engine::Button>()->onClick.AddListener([self, action] {
            if (auto* p = self.get()) (p->*action)();
        });
    };
    auto* chest = GameObject::Create("treasureImageWrapper", root);
    popup->treasureImageWrapper = chest;
    popup->treasureImage = GameObject::Create("treasureImage", chest)->AddComponent<engine::Image>();
    popup->treasureCloseSprite = "Sprites/treasure_closed";
    popup->treasureOpenSprite = "Sprites/treasure_open";
    auto* open = GameObject::Create("OpenChest", root);
    bind(open, &PopupReward::OpenChest);
    popup->openButton = open;
    bind(GameObject::Create("InstantlyTakeRewards", root), &PopupReward::InstantlyTakeRewards);
    auto* rewards = GameObject::Create("rewardsWrapper", root, false);
    popup->rewardsWrapper = rewards;
    popup->lootWidget = LootWidgetPrefab(rewards, "lootWidget", lootSlots)->GetComponent<LootWidget>();
    // The bag hangs under the root and not under rewardsWrapper, so hiding or scaling the rewards
    // view leaves it alone.
    popup->inventoryWidget =
        InventoryWidgetPrefab(root, "inventoryWidget", InventoryWidgetType::Loot)->GetComponent<InventoryWidget>();
    return popup;
}

}  // namespace game
