#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/popup_spell_type.h"
#include "economy/ui_inventory_button_type.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "model/guild.h"

namespace game {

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
    void SelectAmount(int minValue, int maxValue, std::function<void(int)> onConfirm, const std::string& optionalText);
    // Right after SelectAmount: a badge with the amount times `eachValue` in gold.
    void EnableGoldBadge(int eachValue);
    void ShowInventoryItemPopup(std::shared_ptr<PlayerItem> playerItem, UiInventoryButtonType type);
    void ShowSpellPopup(std::shared_ptr<const GameSpell> gameSpell, PopupSpellType type);
    void ShowEncounterPopup(std::shared_ptr<Encounter> encounter, std::function<void()> onBeforeBattleStart);
    void HideEncounterPopup();
    void ShowGenericItemsPopup(std::vector<std::shared_ptr<PlayerItem>> items, std::function<void()> onContinue);
    void ShowHuntingTaskPopup();
    void ShowPopupReward(std::vector<std::shared_ptr<PlayerItem>> rewards);
    void ShowCraftingRecipePopup(std::shared_ptr<const CraftingRecipeTemplate> recipeTemplate,
                                 std::shared_ptr<PlayerItem> playerItem, UiInventoryButtonType currentType);
    void ShowGuildAssigmentPopup(Guild guild);
    bool IsPopupRewardActive() const;
    void ShowSelectItemPopup(std::function<void(PopupSelectItemSelectedItem)> onSelect, bool onlySingleQty);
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
};

// The hub with every popup (hidden), each object named after its field. Build it after the
// screens it serves: a popup's dim background covers what comes before it.
engine::GameObject* PopupControllerPrefab(engine::GameObject* parent);

}  // namespace game
