#include "ui/popup_controller.h"

#include "battle/popup_idle_battle_timer.h"
#include "battle/popup_spell.h"
#include "economy/crafting_recipe_popup.h"
#include "economy/inventory_item_popup_widget.h"
#include "economy/popup_generic_rewards.h"
#include "economy/popup_reward.h"
#include "economy/popup_select_item.h"
#include "social/popup_chat.h"
#include "social/popup_guild_assigment.h"
#include "social/popup_zanth_life.h"
#include "ui/popup_confirm_widget.h"
#include "ui/popup_tutorial.h"
#include "ui/ui_sound_manager.h"
#include "world/popup_collect_items_task.h"
#include "world/popup_encounter.h"
#include "world/popup_hunting_task.h"

namespace game {

namespace {
void PlayPopupSound() {
    if (auto* sound = UiSoundManager::Instance()) sound->PlayPopup();
}
}  // namespace

void PopupController::OnStart() {
    if (Instance()) return;
    ClaimInstance(this);
    if (auto* chat = popupChat.get()) chat->Initialize();
}

void PopupController::Confirm(const std::string& text, std::function<void()> onConfirm) {
    PlayPopupSound();
    if (auto* w = confirmWidget.get()) {
        w->SetInfo(text, [onConfirm = std::move(onConfirm)](int) {
            if (onConfirm) onConfirm();
        });
    }
}

void PopupController::SelectAmount(int minValue, int maxValue, std::function<void(int)> onConfirm,
                                   const std::string& optionalText) {
    PlayPopupSound();
    if (auto* w = confirmWidget.get()) w->SetInfo(minValue, maxValue, std::move(onConfirm), optionalText);
}

void PopupController::EnableGoldBadge(int eachValue) {
    if (auto* w = confirmWidget.get()) w->EnableGoldBadge(eachValue);
}

void PopupController::ShowInventoryItemPopup(std::shared_ptr<PlayerItem> playerItem, UiInventoryButtonType type) {
    PlayPopupSound();
    if (auto* p = inventoryItemPopupWidget.get()) p->SetInfo(std::move(playerItem), type);
}

void PopupController::ShowSpellPopup(std::shared_ptr<const GameSpell> gameSpell, PopupSpellType type) {
    PlayPopupSound();
    if (auto* p = popupSpell.get()) p->SetInfo(std::move(gameSpell), type);
}

void PopupController::ShowEncounterPopup(std::shared_ptr<Encounter> encounter, std::function<void()> onBeforeBattleStart) {
    PlayPopupSound();
    if (auto* p = popupEncounter.get()) p->OverrideOpen(std::move(encounter), std::move(onBeforeBattleStart));
}

void PopupController::HideEncounterPopup() {
    if (auto* p = popupEncounter.get()) p->OverrideClose();
}

void PopupController::ShowGenericItemsPopup(std::vector<std::shared_ptr<PlayerItem>> items,
                                            std::function<void()> onContinue) {
    PlayPopupSound();
    if (auto* p = popupGenericRewards.get()) p->OverrideOpen(std::move(items), std::move(onContinue));
}

void PopupController::ShowHuntingTaskPopup() {
    if (auto* p = popupHuntingTask.get()) p->SetInfo();
}

void PopupController::ShowPopupReward(std::vector<std::shared_ptr<PlayerItem>> rewards) {
    if (auto* p = popupReward.get()) p->SetInfo(std::move(rewards));
}

void PopupController::ShowCraftingRecipePopup(std::shared_ptr<const CraftingRecipeTemplate> recipeTemplate,
                                              std::shared_ptr<PlayerItem> playerItem,
                                              UiInventoryButtonType currentType) {
    if (auto* p = craftingRecipePopup.get()) p->SetInfo(std::move(recipeTemplate), std::move(playerItem), currentType);
}

void PopupController::ShowGuildAssigmentPopup(Guild guild) {
    if (auto* p = guildAssigmentPopup.get()) p->SetInfo(guild);
}

bool PopupController::IsPopupRewardActive() const {
    auto* p = popupReward.get();
    return p && p->gameObject()->activeSelf();
}

void PopupController::ShowSelectItemPopup(std::function<void(PopupSelectItemSelectedItem)> onSelect, bool onlySingleQty) {
    if (auto* p = popupSelectItem.get()) p->SetInfo(std::move(onSelect), onlySingleQty);
}

void PopupController::HideSelectItemPopup() {
    if (auto* p = popupSelectItem.get()) p->OverrideClose();
}

void PopupController::ShowTutorialPopup() {
    if (auto* p = popupTutorial.get()) p->OverrideOpen();
}

void PopupController::ShowTutorialExpeditionPopup() {
    if (auto* p = popupTutorialExpedition.get()) p->OverrideOpen();
}

void PopupController::ShowTutorialClassPopup() {
    if (auto* p = popupTutorialClass.get()) p->OverrideOpen();
}

void PopupController::ShowIdleBattleTimerPopup() {
    if (auto* p = popupIdleBattleTimer.get()) p->OverrideOpen();
}

void PopupController::ShowZanthLifePopup() {
    if (auto* p = popupZanthLife.get()) p->OverrideOpen();
}

void PopupController::ShowChatPopup() {
    if (auto* p = popupChat.get()) p->OverrideOpen();
}

engine::GameObject* PopupControllerPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("PopupController", parent);
    auto* hub = root->AddComponent<PopupController>();
    hub->inventoryItemPopupWidget = BuildPopup<InventoryItemPopupWidget>(root, "inventoryItemPopupWidget");
    hub->popupSpell = BuildPopup<PopupSpell>(root, "popupSpell");
    hub->popupEncounter = BuildPopup<PopupEncounter>(root, "popupEncounter");
    hub->popupGenericRewards = BuildPopup<PopupGenericRewards>(root, "popupGenericRewards");
    hub->popupHuntingTask = BuildPopup<PopupHuntingTask>(root, "popupHuntingTask");
    hub->popupReward = BuildPopup<game::PopupReward>(root, "popupReward");
    hub->popupCollectItemsTask = BuildPopup<game::PopupCollectItemsTask>(root, "popupCollectItemsTask");
    hub->craftingRecipePopup = BuildPopup<CraftingRecipePopup>(root, "craftingRecipePopup");
    hub->guildAssigmentPopup = BuildPopup<PopupGuildAssigment>(root, "guildAssigmentPopup");
    hub->popupChat = BuildPopup<game::PopupChat>(root, "popupChat");
    hub->popupSelectItem = BuildPopup<game::PopupSelectItem>(root, "popupSelectItem");
    hub->popupTutorial = PopupTutorialPrefab(root, "popupTutorial", "Tutorial")->GetComponent<PopupTutorial>();
    hub->popupTutorialExpedition =
        PopupTutorialPrefab(root, "popupTutorialExpedition", "Expeditions")->GetComponent<PopupTutorial>();
    hub->popupTutorialClass = PopupTutorialPrefab(root, "popupTutorialClass", "Classes")->GetComponent<PopupTutorial>();
    hub->popupIdleBattleTimer = BuildPopup<PopupIdleBattleTimer>(root, "popupIdleBattleTimer");
    hub->popupZanthLife = BuildPopup<PopupZanthLife>(root, "popupZanthLife");
    // Last, so that the question of a dialog opened over another popup is drawn above it.
    auto* confirm = PopupConfirmWidgetPrefab(root);
    confirm->SetName("confirmWidget");
    hub->confirmWidget = confirm->GetComponent<PopupConfirmWidget>();
    return root;
}

}  // namespace game
