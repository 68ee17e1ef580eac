#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"

#include <vector>

namespace game {

class SwipeWorld;
class MainInterfaceTutorialManager;
class InventoryPanel;
class CraftingPanel;
class MerchantPanel;
class MonsterPanel;
class TavernPanel;
class StorePanel;
class ExpeditionQuestPanel;
class GuildPanel;
class ExpeditionPreviewPanel;
class SkillTreePanel;
class HuntingTasksPanel;
class DungeonExplorationPanel;
class MultiMerchantPanel;
class DailyTasksPanel;
class WorldMapPanel;
class GuildWarPanel;
class DepotPanel;
class AlchemyPanel;
class IdlePanel;
class PopupPvpPlayerCamp;
class PopupWorldDungeon;
class MarketPanel;
class PlayerStorePanel;
class UiBottomBar;
class UiTopBar;
class UiPanel;
class BattleBarWidget;
class ExpeditionSwipeWorldController;

// The main interface's registry: every other part of the client reaches the screens of the
// main interface through it, and calls their own operations. It opens and closes nothing.
//
// The registry of the main scene that started last is `Instance()`; while another scene is
// loaded it reads as absent (its objects are gone), but the two run-time slots below belong to
// the registry's record, which lives for the whole run, and keep working in every scene.
class UiController : public engine::Component, public engine::NewestInstanceWins<UiController> {
public:
    engine::Ref<SwipeWorld> swipeWorld;
    engine::Ref<MainInterfaceTutorialManager> tutorialManager;
    engine::Ref<InventoryPanel> inventoryPanel;
    engine::Ref<CraftingPanel> craftingPanel;
    engine::Ref<MerchantPanel> merchantPanel;
    engine::Ref<MonsterPanel> monsterPanel;
    engine::Ref<TavernPanel> tavernPanel;
    engine::Ref<StorePanel> storePanel;
    engine::Ref<ExpeditionQuestPanel> expeditionQuestPanel;
    engine::Ref<GuildPanel> guildPanel;
    engine::Ref<ExpeditionPreviewPanel> expeditionPreviewPanel;
    engine::Ref<SkillTreePanel> skillTreePanel;
    engine::Ref<HuntingTasksPanel> huntingTasksPanel;
    engine::Ref<DungeonExplorationPanel> dungeonExplorationPanel;
    engine::Ref<MultiMerchantPanel> multiMerchantPanel;
    engine::Ref<DailyTasksPanel> dailyTasksPanel;
    engine::Ref<WorldMapPanel> worldMapPanel;
    engine::Ref<GuildWarPanel> guildWarPanel;
    engine::Ref<DepotPanel> depotPanel;
    engine::Ref<AlchemyPanel> alchemyPanel;
    engine::Ref<IdlePanel> idlePanel;
    engine::Ref<PopupPvpPlayerCamp> popupPvpPlayerCamp;
    engine::Ref<PopupWorldDungeon> popupWorldDungeon;
    engine::Ref<MarketPanel> marketPanel;
    engine::Ref<PlayerStorePanel> playerStorePanel;
    engine::Ref<UiBottomBar> bottomBar;
    engine::Ref<UiTopBar> topBar;
    engine::Ref<engine::GameObject> levelUpPopup;
    // Opened through UiPanel::Open and not yet closed, in opening order.
    std::vector<engine::Ref<UiPanel>> activePanels;

    // The battle bar enabled at the moment, in whichever scene; battle code reads it.
    static inline engine::Ref<BattleBarWidget> currentBattleBarWidget;
    // The expedition view of the location filled last.
    static inline engine::Ref<ExpeditionSwipeWorldController> currentExpeditionSwipeWorldController;

    void ShowPlayerUi();
    void OpenLevelUpPopup();
    void CloseLevelUpPopup();
    void UpdateActivePanelsBottomLabels();

    static constexpr const char* LevelCapText =
        "Congratulations! You've reached the maximum character level in the BETA version! The limit will be fully "
        "removed soon. Join our Discord server to stay updated.";

protected:
    void OnStart() override;
};

}  // namespace game
