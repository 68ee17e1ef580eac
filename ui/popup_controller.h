#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "model/guild.h"
#include "ui/translated_text.h"
#include "ui/ui_inventory_button_type.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

enum class PopupSpellType : int;
class PopupConfirmWidget;
class InventoryItemPopupWidget;
class PopupSpell;
class PopupEncounter;
class PopupGenericRewards;
class PopupHuntingTask;
class PopupReward;
class PopupCollectItemsTask;
class CraftingRecipePopup;
class PopupGuildAssigment;
class PopupChat;
class PopupSelectItem;
class PopupTutorial;
class PopupIdleBattleTimer;
class PopupZanthLife;
class PlayerItem;
struct GameSpell;
struct Encounter;
struct CraftingRecipeTemplate;
struct PopupSelectItemSelectedItem;

// The hub through which every screen opens the shared dialogs: callers never hold a popup, they
// call the hub with the data the popup needs and the popup fills itself and opens.
//
// The hub belongs to the shell, but most of its popups belong to the subsystems above it: it
// knows them by name only. It opens and closes them through `GamePopup`; the operations that
// fill a subsystem's popup with that subsystem's records are virtual, and the application's hub
// (`PopupControllerPrefab`) fills them in. Here they only play the popup sound where opening
// one does.
class PopupController : public engine::Component, public engine::FirstLivingInstanceWins<PopupController> {
public:
    engine::Ref<PopupConfirmWidget> confirmWidget;
    engine::Ref<InventoryItemPopupWidget> inventoryItemPopupWidget;
    engine::Ref<PopupSpell> popupSpell;
    engine::Ref<PopupEncounter> popupEncounter;
    engine::Ref<PopupGenericRewards> popupGenericRewards;
    engine::Ref<PopupHuntingTask> popupHuntingTask;
    engine::Ref<game::PopupReward> popupReward;
    engine::Ref<game::PopupCollectItemsTask> popupCollectItemsTask;
    engine::Ref<CraftingRecipePopup> craftingRecipePopup;
    engine::Ref<PopupGuildAssigment> guildAssigmentPopup;
    engine::Ref<game::PopupChat> popupChat;
    engine::Ref<game::PopupSelectItem> popupSelectItem;
    engine::Ref<PopupTutorial> popupTutorial;
    engine::Ref<PopupTutorial> popupTutorialExpedition;
    engine::Ref<PopupTutorial> popupTutorialClass;
    engine::Ref<PopupIdleBattleTimer> popupIdleBattleTimer;
    engine::Ref<PopupZanthLife> popupZanthLife;

    // The confirm dialog; `onConfirm` runs once when the player confirms, nothing on cancel.
    void Confirm(const std::string& text, std::function<void()> onConfirm);
    // The same with a question its caller composed from translated pieces.
    void Confirm(TranslatedText text, std::function<void()> onConfirm);
    void SelectAmount(int minValue, int maxValue, std::function<void(int)> onConfirm, const std::string& optionalText);
    // Right after SelectAmount: a badge with the amount times `eachValue` in gold.
    void EnableGoldBadge(int eachValue);
    virtual void ShowInventoryItemPopup(std::shared_ptr<PlayerItem> playerItem, UiInventoryButtonType type);
    virtual void ShowSpellPopup(std::shared_ptr<const GameSpell> gameSpell, PopupSpellType type);
    virtual void ShowEncounterPopup(std::shared_ptr<Encounter> encounter, std::function<void()> onBeforeBattleStart);
    void HideEncounterPopup();
    virtual void ShowGenericItemsPopup(std::vector<std::shared_ptr<PlayerItem>> items,
                                       std::function<void()> onContinue);
    virtual void ShowHuntingTaskPopup();
    virtual void ShowPopupReward(std::vector<std::shared_ptr<PlayerItem>> rewards);
    virtual void ShowCraftingRecipePopup(std::shared_ptr<const CraftingRecipeTemplate> recipeTemplate,
                                         std::shared_ptr<PlayerItem> playerItem, UiInventoryButtonType currentType);
    virtual void ShowGuildAssigmentPopup(Guild guild);
    bool IsPopupRewardActive() const;
    virtual void ShowSelectItemPopup(std::function<void(PopupSelectItemSelectedItem)> onSelect, bool onlySingleQty);
    void HideSelectItemPopup();
    void ShowTutorialPopup();
    void ShowTutorialExpeditionPopup();
    void ShowTutorialClassPopup();
    void ShowIdleBattleTimerPopup();
    void ShowZanthLifePopup();
    void ShowChatPopup();

    game::PopupReward* PopupReward() const { return popupReward.get(); }
    game::PopupCollectItemsTask* PopupCollectItemsTask() const { return popupCollectItemsTask.get(); }
    game::PopupChat* PopupChat() const { return popupChat.get(); }
    game::PopupSelectItem* PopupSelectItem() const { return popupSelectItem.get(); }

protected:
    // Registers at start, not at wake: code running while the scene wakes cannot reach it yet.
    void OnStart() override;
    // Right after the hub became the instance.
    virtual void OnRegistered() {}
    static void PlayPopupSound();
};

}  // namespace game
