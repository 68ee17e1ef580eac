/*
 * Builds the popups under one root and opens them on request. PopupControllerPrefab creates the
 * hub, stores a reference to each popup in it and puts the confirm dialog last. A Show call then
 * finds its popup through that reference and hands it the records to display; without the popup
 * nothing opens. Sibling order decides which popup covers which, so both the order of creation and
 * the raising at run time matter.
 */
#include "app/popup_controller_prefab.h"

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
#include "ui/popup_controller.h"
#include "ui/popup_tutorial.h"
#include "world/popup_collect_items_task.h"
#include "world/popup_encounter.h"
#include "world/popup_hunting_task.h"

namespace game {

namespace {

// The hub of the game: it fills every subsystem's popup with that subsystem's records.
class GameHub final : public PopupController {
public:
    // The sound comes before the popup is looked up, so it plays even when the reference is empty.
    // The spell, encounter and generic item popups do the same.
    void ShowInventoryItemPopup(std::shared_ptr<PlayerItem> playerItem, UiInventoryButtonType type) override {
        PlayPopupSound();
        if (auto* p = inventoryItemPopupWidget.get()) {
            // Slots of the picker, the chest and the other popups open it over themselves.
            RaiseAboveOtherPopups(*p->gameObject());
            // Called after the raise, so the popup already has its place when it is filled.
            p->SetInfo(std::move(playerItem), type);
        }
    }
    void ShowSpellPopup(std::shared_ptr<const GameSpell> gameSpell, PopupSpellType type) override {
        PlayPopupSound();
        if (auto* p = popupSpell.get()) p->SetInfo(std::move(gameSpell), type);
    }
    void ShowEncounterPopup(std::shared_ptr<Encounter> encounter, std::function<void()> onBeforeBattleStart) override {
        PlayPopupSound();
        if (auto* p = popupEncounter.get()) p->OverrideOpen(std::move(encounter), std::move(onBeforeBattleStart));
    }
    void ShowGenericItemsPopup(std::vector<std::shared_ptr<PlayerItem>> items,
                               std::function<void()> onContinue) override {
        PlayPopupSound();
        if (auto* p = popupGenericRewards.get()) p->OverrideOpen(std::move(items), std::move(onContinue));
    }
    // No sound is played by the hub for this popup, nor for the reward, recipe, guild and item
    // selection popups below.
    void ShowHuntingTaskPopup() override {
        if (auto* p = popupHuntingTask.get()) p->SetInfo();
    }
    void ShowPopupReward(std::vector<std::shared_ptr<PlayerItem>> rewards) override {
        if (auto* p = popupReward.get()) p->SetInfo(std::move(rewards));
    }
    void ShowCraftingRecipePopup(std::shared_ptr<const CraftingRecipeTemplate> recipeTemplate,
                                 std::shared_ptr<PlayerItem> playerItem, UiInventoryButtonType currentType) override {
        if (auto* p = craftingRecipePopup.get())
            p->SetInfo(std::move(recipeTemplate), std::move(playerItem), currentType);
    }
    void ShowGuildAssigmentPopup(Guild guild) override {
        if (auto* p = guildAssigmentPopup.get()) p->SetInfo(guild);
    }
    void ShowSelectItemPopup(std::function<void(PopupSelectItemSelectedItem)> onSelect, bool onlySingleQty) override {
        if (auto* p = popupSelectItem.get()) {
            // The item popup's embed slot opens it over the item popup.
            RaiseAboveOtherPopups(*p->gameObject());
            // The callback is moved into the popup, which from then on holds it; the hub keeps no
            // record of who asked.
            p->SetInfo(std::move(onSelect), onlySingleQty);
        }
    }

private:
    // Moves a popup just below the confirm dialog, so it and the dim it opens with cover every
    // other popup, while the dialog it may ask still covers it.
    void RaiseAboveOtherPopups(engine::GameObject& popup) {
        // Without a dialog there is no upper limit to place the popup under, so the order stays as
        // it is.
        auto* confirm = confirmWidget.get();
        if (confirm == nullptr) return;
        const int at = popup.GetSiblingIndex();
        const int dialog = confirm->gameObject()->GetSiblingIndex();
        // Taking out a popup that stands before the dialog moves the dialog down by one, hence the
        // two cases. With the dialog at 10, a popup at 3 goes to 9 and the dialog ends at 10
        // again; a popup at 12 goes to 10 and pushes the dialog to 11. A popup raised earlier
        // slides below the newly raised one, so the last one opened is on top.
        popup.SetSiblingIndex(at < dialog ? dialog - 1 : dialog);
    }

protected:
    // Needs popupChat to be set by the time it runs: with an empty reference the initialisation is
    // skipped, and nothing here tries again.
    void OnRegistered() override {
        if (auto* chat = popupChat.get()) chat->Initialize();
    }
};

}  // namespace

// The hub component is added first and its references are filled in afterwards, so they are empty
// until the matching line below has run. Children are created in drawing order; a new popup
// belongs before the two reorderings at the end.
engine::GameObject* PopupControllerPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("PopupController", parent);
    auto* hub = root->AddComponent<GameHub>();
    hub->inventoryItemPopupWidget = InventoryItemPopupWidgetPrefab(root, "inventoryItemPopupWidget");
    hub->popupSpell = PopupSpellPrefab(root, "popupSpell");
    hub->popupEncounter = PopupEncounterPrefab(root, "popupEncounter");
    hub->popupGenericRewards = PopupGenericRewardsPrefab(root, "popupGenericRewards");
    hub->popupHuntingTask = PopupHuntingTaskPrefab(root, "popupHuntingTask");
    hub->popupReward = PopupRewardPrefab(root, "popupReward");
    hub->popupCollectItemsTask = PopupCollectItemsTaskPrefab(root, "popupCollectItemsTask");
    hub->craftingRecipePopup = CraftingRecipePopupPrefab(root, "craftingRecipePopup");
    hub->guildAssigmentPopup = PopupGuildAssigmentPrefab(root, "guildAssigmentPopup");
    hub->popupChat = PopupChatPrefab(root, "popupChat");
    hub->popupSelectItem = PopupSelectItemPrefab(root, "popupSelectItem");
    // The three tutorials share one prefab and differ in object name and third argument. It
    // returns the object, so the component has to be fetched from it.
    hub->popupTutorial = PopupTutorialPrefab(root, "popupTutorial", "Tutorial")->GetComponent<PopupTutorial>();
    hub->popupTutorialExpedition =
        PopupTutorialPrefab(root, "popupTutorialExpedition", "Expeditions")->GetComponent<PopupTutorial>();
    hub->popupTutorialClass = PopupTutorialPrefab(root, "popupTutorialClass", "Classes")->GetComponent<PopupTutorial>();
    hub->popupIdleBattleTimer = PopupIdleBattleTimerPrefab(root, "popupIdleBattleTimer");
    hub->popupZanthLife = PopupZanthLifePrefab(root, "popupZanthLife");
    // The item popup opens over the picker's and the reward chest's grids: after them.
    hub->inventoryItemPopupWidget->gameObject()->SetAsLastSibling();
    // Last, so that the question of a dialog opened over another popup is drawn above it.
    auto* confirm = PopupConfirmWidgetPrefab(root);
    // This prefab takes no name, unlike the others, so the object is named after its field here.
    confirm->SetName("confirmWidget");
    // RaiseAboveOtherPopups takes its upper limit from this reference; while it is empty no popup
    // is raised.
    hub->confirmWidget = confirm->GetComponent<PopupConfirmWidget>();
    return root;
}

}  // namespace game
