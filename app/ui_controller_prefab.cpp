/*
 * Builds the object tree of the main interface under one UiController and fills that registry's
 * fields, through which button handlers reach the panels. Many panels take two steps: BuildPanel
 * creates the object for its field, then a second call adds the parts; others come whole from
 * their own prefab function. The order matters where one piece is passed to another: the
 * expedition card goes to the swipe world, and the swipe world to the world map panel. The sizes
 * of the monster and quest panels are measured from the world database.
 */
#include "app/ui_controller_prefab.h"

#include "app/ui_bottom_bar.h"
#include "app/ui_top_bar.h"
#include "battle/skill_tree_panel.h"
#include "economy/alchemy_panel.h"
#include "economy/crafting_panel.h"
#include "economy/depot_panel.h"
#include "economy/inventory_panel.h"
#include "economy/market_panel.h"
#include "economy/merchant_panel.h"
#include "economy/multi_merchant_panel.h"
#include "economy/player_store_panel.h"
#include "economy/store_panel.h"
#include "engine/ui/button.h"
#include "social/chat_secondary_button_widget.h"
#include "model/editor_content.h"
#include "social/guild_panel.h"
#include "social/guild_war_panel.h"
#include "social/mini_chat_widget.h"
#include "ui/build_panel.h"
#include "ui/game_popup.h"
#include "ui/main_interface_tutorial_manager.h"
#include "ui/popup_controller.h"
#include "ui/translate_component.h"
#include "ui/ui_controller.h"
#include "ui/ui_panel.h"
#include "world/daily_tasks_panel.h"
#include "world/dungeon_exploration_panel.h"
#include "world/expedition_preview_panel.h"
#include "world/expedition_quest_panel.h"
#include "world/hunting_tasks_panel.h"
#include "world/idle_panel.h"
#include "world/monster_panel.h"
#include "world/popup_pvp_player_camp.h"
#include "world/popup_world_dungeon.h"
#include "world/swipe_world.h"
#include "world/tavern_panel.h"
#include "world/world_map_panel.h"
#include "world/expedition_widget.h"
#include "world/swipe_world_database.h"

#include <algorithm>

namespace game {

namespace {

// The two counts that ExpeditionQuestPanelPrefab takes; both stay zero when there is no database
// or no quest.
struct QuestPanelSize {
    int monsters = 0;
    int stages = 0;
};

// The quest panel holds a label for each monster of the longest stage and a step mark for
// each stage of the longest quest of the world.
QuestPanelSize LongestQuest() {
    // The two maxima are taken apart and may come from different quests: one with 3 stages of up
    // to 5 monsters and one with 6 stages of up to 2 give 6 stages and 5 monsters, enough for
    // either.
    QuestPanelSize size;
    const SwipeWorldDatabase* database = SwipeWorldDatabase::Instance();
    if (!database) return size;
    for (const auto& location : database->templates) {
        // Empty locations, empty groups and groups with no quest chest are skipped, as the loops
        // read through these pointers.
        if (!location) continue;
        for (const auto& group : location->expeditionGroupTemplates) {
            if (!group || !group->questChest) continue;
            size.stages = std::max(size.stages, static_cast<int>(group->questChest->stages.size()));
            for (const auto& stage : group->questChest->stages)
                size.monsters = std::max(size.monsters, static_cast<int>(stage.monsterNames.size()));
        }
    }
    return size;
}

// Room for the longest loot list of the monster file.
constexpr int kMonsterPanelLootSlots = 8;

// The monster panel has a row for each location of the world, so a monster met everywhere
// lists every place.
int LocationCount() {
    const SwipeWorldDatabase* database = SwipeWorldDatabase::Instance();
    // Counts the raw list, so an empty entry that LongestQuest skips still adds a row here.
    return database ? static_cast<int>(database->templates.size()) : 0;
}

}  // namespace

engine::GameObject* UiControllerPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("UiController", parent);
    auto* registry = root->AddComponent<UiController>();
    // The prefab returns the card and hands back the preview panel through this pointer. Both are
    // needed: the panel for the registry, the card for the swipe world and for the cancel button
    // below.
    ExpeditionPreviewPanel* preview = nullptr;
    ExpeditionWidget* card = ExpeditionPreviewPanelPrefab(root, &preview);
    registry->expeditionPreviewPanel = preview;
    registry->swipeWorld = SwipeWorldPrefab(root, card);
    registry->tutorialManager =
        engine::GameObject::Create("tutorialManager", root)->AddComponent<MainInterfaceTutorialManager>();
    registry->topBar = UiTopBarPrefab(root)->GetComponent<UiTopBar>();
    // Replaces the prefab's own name "UiTopBar", so that the object is named after its field like
    // the others.
    registry->topBar->gameObject()->SetName("topBar");
    registry->bottomBar = UiBottomBarPrefab(root)->GetComponent<UiBottomBar>();
    registry->bottomBar->gameObject()->SetName("bottomBar");
    ChatSecondaryButtonWidgetPrefab(root)->SetName("chatButton");
    MiniChatWidgetPrefab(root, 4)->SetName("miniChat");

    // The field is set first because the parts call takes the panel back out of it, so the two
    // lines of such a pair can't be swapped.
    registry->inventoryPanel = BuildPanel<InventoryPanel>(root, "inventoryPanel");
    BuildInventoryPanelParts(registry->inventoryPanel.get());
    registry->craftingPanel = BuildPanel<CraftingPanel>(root, "craftingPanel");
    BuildCraftingPanelParts(registry->craftingPanel.get());
    registry->merchantPanel = BuildPanel<MerchantPanel>(root, "merchantPanel");
    BuildMerchantPanelParts(registry->merchantPanel.get());
    // The counts are passed once, here, so the world database has to be loaded before this runs;
    // without it the panel is asked for 0 location rows.
    registry->monsterPanel = MonsterPanelPrefab(root, "monsterPanel", kMonsterPanelLootSlots, LocationCount());
    registry->tavernPanel = BuildPanel<TavernPanel>(root, "tavernPanel");
    BuildTavernPanelParts(registry->tavernPanel.get());
    registry->storePanel = BuildPanel<StorePanel>(root, "storePanel");
    // The store's parts are built from the content's token store; without loaded content the panel
    // exists but doesn't get them.
    if (auto content = EditorContent::Current()) BuildStorePanelParts(registry->storePanel.get(), content->tokenStore);
    const QuestPanelSize questSize = LongestQuest();
    registry->expeditionQuestPanel = ExpeditionQuestPanelPrefab(root, questSize.monsters, questSize.stages);
    registry->guildPanel = GuildPanelPrefab(root, "guildPanel");
    registry->skillTreePanel = BuildPanel<SkillTreePanel>(root, "skillTreePanel");
    BuildSkillTreePanelParts(registry->skillTreePanel.get());
    registry->huntingTasksPanel = BuildPanel<HuntingTasksPanel>(root, "huntingTasksPanel");
    BuildHuntingTasksPanelParts(registry->huntingTasksPanel.get());
    auto* exploration = DungeonExplorationPanelPrefab(root, "dungeonExplorationPanel");
    registry->dungeonExplorationPanel = exploration;
    // The card shows the cancel of its group's run; the run belongs to the exploration panel.
    if (auto* cancel = card->cancelButton.get()) {
        // The panel is looked up through a Ref at click time, so a click after it is gone does
        // nothing. The cancel object must already have its Button, as the result of GetComponent
        // is used directly.
        engine::Ref<DungeonExplorationPanel> panel(exploration);
        cancel->GetComponent<engine::Button>()->onClick.AddListener([panel] {
            if (auto* p = panel.get()) p->HandleCancelDungeonExploration();
        });
    }
    registry->multiMerchantPanel = BuildPanel<MultiMerchantPanel>(root, "multiMerchantPanel");
    BuildMultiMerchantPanelParts(registry->multiMerchantPanel.get(), 3);
    registry->dailyTasksPanel = BuildPanel<DailyTasksPanel>(root, "dailyTasksPanel");
    BuildDailyTasksPanelParts(registry->dailyTasksPanel.get());
    // Needs the swipeWorld field set above; moved ahead of that line, the call would get null.
    registry->worldMapPanel = WorldMapPanelPrefab(root, registry->swipeWorld.get());
    registry->guildWarPanel = GuildWarPanelPrefab(root, "guildWarPanel");
    registry->depotPanel = BuildPanel<DepotPanel>(root, "depotPanel");
    BuildDepotPanelGrids(registry->depotPanel.get());
    registry->alchemyPanel = BuildPanel<AlchemyPanel>(root, "alchemyPanel");
    BuildAlchemyPanelParts(registry->alchemyPanel.get());
    registry->idlePanel = BuildPanel<IdlePanel>(root, "idlePanel");
    BuildIdlePanelAlchemyButton(registry->idlePanel.get());
    BuildIdlePanelTavernParts(registry->idlePanel.get());
    BuildIdlePanelBattleTimer(registry->idlePanel.get());
    registry->marketPanel = BuildPanel<MarketPanel>(root, "marketPanel");
    BuildMarketPanelParts(registry->marketPanel.get());
    registry->playerStorePanel = BuildPanel<PlayerStorePanel>(root, "playerStorePanel");
    BuildPlayerStorePanelParts(registry->playerStorePanel.get());

    registry->popupPvpPlayerCamp = PopupPvpPlayerCampPrefab(root);
    registry->popupWorldDungeon = PopupWorldDungeonPrefab(root);

    // Starts hidden, with its text and close button inside. The button goes through the registry's
    // CloseLevelUpPopup and doesn't hide the object itself.
    auto* levelUp = engine::GameObject::Create("levelUpPopup", root, false);
    AddTranslatedText(engine::GameObject::Create("text", levelUp), "You have advanced to a new level!");
    engine::Ref<UiController> self(registry);
    engine::GameObject::Create("CloseLevelUpPopup", levelUp)
        ->AddComponent<engine::Button>()
        ->onClick.AddListener([self] {
            if (auto* r = self.get()) r->CloseLevelUpPopup();
        });
    registry->levelUpPopup = levelUp;
    return root;
}

}  // namespace game
