/*
 * Checks the registry that owns the main scene's panels: its list of open panels, what opening and
 * closing does to a panel, the two bars, the level-up popup and the change of registry between
 * scenes. Tests set the player's numbers on the shell fixture, act through direct calls or taps by
 * name, and read the widgets back. A registry becomes the current instance only when it starts, so
 * the engine is stepped between building a scene and asking for it. The current battle bar is held
 * apart from any instance and is followed across scenes.
 */
#include "ui/ui_controller.h"

#include "app/popup_controller_prefab.h"
#include "app/ui_bottom_bar.h"
#include "app/ui_controller_prefab.h"
#include "app/ui_top_bar.h"
#include "battle/battle_bar_widget.h"
#include "battle/skill_tree_panel.h"
#include "economy/crafting_panel.h"
#include "economy/inventory_panel.h"
#include "economy/store_panel.h"
#include "engine/ui/scroll_rect.h"
#include "social/guild_panel.h"
#include "tests/support/shell_fixture.h"
#include "ui/panel_bottom_navigation_bar.h"
#include "ui/popup_controller.h"
#include "ui/ui_panel.h"
#include "world/idle_panel.h"
#include "world/world_map_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::UiController;
using game::UiPanel;
using shell_test::ShellTest;

class RegistryTest : public ShellTest {
protected:
    // The main scene: the registry, then the popup hub above it.
    void BuildMainScene() {
        engine::Instantiate(game::UiControllerPrefab);
        engine::Instantiate(game::PopupControllerPrefab);
    }
    // For tests that need no scene change. Those that load scenes hand BuildMainScene to the
    // engine instead, so the objects belong to the scene and go away with it.
    UiController* StartedRegistry() {
        BuildMainScene();
        te.Step();
        return UiController::Instance();
    }
    // Takes a snapshot of plain pointers in list order, so that a whole list can be compared at
    // once; it does not keep the panels alive.
    static std::vector<UiPanel*> Open(const UiController* r) {
        std::vector<UiPanel*> open;
        for (auto& p : r->activePanels) open.push_back(p.get());
        return open;
    }
};

TEST_F(RegistryTest, OpenAppendsAndCloseRemovesTheFirstEntry) {
    auto* r = StartedRegistry();
    ASSERT_NE(r, nullptr);
    UiPanel* inventory = r->inventoryPanel.get();
    UiPanel* crafting = r->craftingPanel.get();
    EXPECT_TRUE(r->activePanels.empty());

    inventory->Open();
    crafting->Open();
    inventory->Open();  // listed twice
    EXPECT_EQ(Open(r), (std::vector<UiPanel*>{inventory, crafting, inventory}));
    // Closing takes out the earlier of the two entries, leaving crafting first. The panel is
    // hidden straight away although one entry for it is still listed.
    inventory->Close();
    EXPECT_EQ(Open(r), (std::vector<UiPanel*>{crafting, inventory}));
    EXPECT_FALSE(inventory->gameObject()->activeSelf());
    inventory->Close();
    crafting->Close();
    EXPECT_TRUE(r->activePanels.empty());

    // The sound manager is added only now, so the clips recorded come from this last close and not
    // from the ones above.
    AddSoundManager();
    crafting->Close();  // not listed: only the sound and the hiding
    EXPECT_TRUE(r->activePanels.empty());
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"ui_close"});
}

TEST_F(RegistryTest, OpeningShowsScrollsToTheTopAndFillsTheBottomNumbers) {
    AddSoundManager();
    auto* r = StartedRegistry();
    r->ShowPlayerUi();
    // The values are set before the panel opens because its bottom numbers are filled at that
    // moment. 1500 gold becomes "1.50K", and capacity is kept in hundredths, so 12345 shows as
    // 123oz.
    shell.gold = 1500;
    shell.freeCapacity = 12345;
    shell.soulPoints = 42;
    auto* panel = r->inventoryPanel.get();
    // Position 1 is the top, so starting at 0.3 shows that opening really scrolls.
    panel->scrollRect->SetNormalizedPosition({0, 0.3f});
    ASSERT_TRUE(ui.Tap("HandleOpenInventory"));
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->scrollRect->normalizedPosition(), (engine::Vector2{0, 1}));
    EXPECT_EQ(panel->bottomNavigationBar->goldText->text(), "1.50K");
    EXPECT_EQ(panel->bottomNavigationBar->capText->text(), "123oz");
    EXPECT_EQ(panel->bottomNavigationBar->soulPointsText->text(), "42");
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"ui_popup"});

    // The path picks the Close button under this panel and not one of the same name elsewhere.
    ASSERT_TRUE(ui.Tap("inventoryPanel/Close"));
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(r->activePanels.empty());
}

TEST_F(RegistryTest, CapacityShowsWholeOuncesWithTheThousandsForm) {
    struct Case {
        int hundredths;
        const char* shown;
    };
    // Hundredths are cut off, not rounded: 12345 gives 123 and 99 gives 0. From a thousand ounces
    // on the short form applies: 250000 is 2500 ounces, shown as 2.50K, and 100000 is exactly
    // 1000, shown as 1K without decimals.
    for (const Case& c : {Case{12345, "123oz"}, Case{250000, "2.50Koz"}, Case{99, "0oz"}, Case{100000, "1Koz"}}) {
        EXPECT_EQ(UiPanel::CapacityText(c.hundredths), c.shown) << c.hundredths;
    }
}

TEST_F(RegistryTest, APanelWithoutAScrollViewOpensAndClosesNormally) {
    auto* r = StartedRegistry();
    auto* panel = r->storePanel.get();
    engine::Destroy(panel->scrollRect.get());
    // The step lets the destruction take effect; the assert then makes sure the panel really has
    // no scroll view before it is used.
    te.Step();
    ASSERT_FALSE(panel->scrollRect);
    panel->Open();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(Open(r), std::vector<UiPanel*>{panel});
    panel->ScrollToBottom();
    panel->Close();
    EXPECT_TRUE(r->activePanels.empty());
}

TEST_F(RegistryTest, TheTopBarsRefreshUpdatesTheOpenPanelsOnly) {
    auto* r = StartedRegistry();
    r->ShowPlayerUi();
    auto* inventory = r->inventoryPanel.get();
    auto* crafting = r->craftingPanel.get();
    auto* store = r->storePanel.get();
    // Three states are prepared: crafting is open, inventory was opened and closed again, and the
    // store was never opened. After the refresh crafting shows 777, inventory keeps the "0" from
    // its opening and the store's label is still empty.
    inventory->Open();
    crafting->Open();
    inventory->Close();
    shell.gold = 777;
    r->topBar->UpdateGoldLabel();
    EXPECT_EQ(r->topBar->totalGoldText->text(), "777");
    EXPECT_EQ(crafting->bottomNavigationBar->goldText->text(), "777");
    EXPECT_EQ(inventory->bottomNavigationBar->goldText->text(), "0");
    EXPECT_EQ(store->bottomNavigationBar->goldText->text(), "");
}

TEST_F(RegistryTest, ShowPlayerUiShowsBothBars) {
    auto* r = StartedRegistry();
    EXPECT_FALSE(ui.IsShown("topBar"));
    EXPECT_FALSE(ui.IsShown("bottomBar"));
    r->ShowPlayerUi();
    EXPECT_TRUE(ui.IsShown("topBar"));
    EXPECT_TRUE(ui.IsShown("bottomBar"));
}

TEST_F(RegistryTest, ALevelUpInBattleShowsThePopupOnceAtTheNextStartOfTheMainScene) {
    te.engine().RegisterScene("MainInterfaceScene", [this] { BuildMainScene(); });
    // Set before the scene is loaded, because the flag is read when the main scene starts. Showing
    // the popup clears it, so the second load below stays quiet.
    game::GlobalVariables::shouldShowLevelUpPopupAfterMainInterfaceStart = true;
    te.engine().LoadScene("MainInterfaceScene");
    te.Step();
    EXPECT_TRUE(ui.IsShown("levelUpPopup"));
    EXPECT_FALSE(game::GlobalVariables::shouldShowLevelUpPopupAfterMainInterfaceStart);
    EXPECT_FALSE(ui.IsShown("confirmWidget"));  // below the level cap: no dialog
    ASSERT_TRUE(ui.Tap("CloseLevelUpPopup"));
    EXPECT_FALSE(ui.IsShown("levelUpPopup"));

    te.engine().LoadScene("MainInterfaceScene");
    te.Step();
    EXPECT_FALSE(ui.IsShown("levelUpPopup"));
}

TEST_F(RegistryTest, AtTheLevelCapTheConfirmDialogComesOnTopAndConfirmingOpensTheCommunity) {
    shell.levelGap = true;
    auto* r = StartedRegistry();
    r->OpenLevelUpPopup();
    EXPECT_TRUE(ui.IsShown("levelUpPopup"));
    EXPECT_EQ(ui.Text("confirmText"), UiController::LevelCapText);
    // Declining closes only the dialog on top; the popup beneath stays and the community is not
    // opened.
    ASSERT_TRUE(ui.Tap("confirmWidget/OverrideClose"));  // declining
    EXPECT_TRUE(ui.IsShown("levelUpPopup"));
    EXPECT_EQ(shell.discordOpened, 0);

    // The dialog was declined, so the popup is opened again to bring it back for the confirming
    // path.
    r->OpenLevelUpPopup();
    ASSERT_TRUE(ui.Tap("HandleConfirm"));
    EXPECT_EQ(shell.discordOpened, 1);
}

TEST_F(RegistryTest, ANewMainSceneTakesOverWithAnEmptyListAndTheBattleBarSlotOutlivesIt) {
    te.engine().RegisterScene("MainInterfaceScene", [this] { BuildMainScene(); });
    // This scene has a battle bar but no registry, which is what separates the two lifetimes:
    // Instance becomes null while the bar's slot is filled.
    te.engine().RegisterScene("MainBattleScene", [] {
        engine::GameObject::Create("battleBarWidget")->AddComponent<game::BattleBarWidget>()->viewType =
            game::BattleBarViewType::InBattle;
    });
    te.engine().LoadScene("MainInterfaceScene");
    te.Step();
    auto* first = UiController::Instance();
    ASSERT_NE(first, nullptr);
    first->inventoryPanel->Open();

    // Loading this scene removes the one that first belongs to, so that pointer must not be used
    // from here on.
    te.engine().LoadScene("MainBattleScene");
    te.Step();
    EXPECT_EQ(UiController::Instance(), nullptr);  // its scene is gone
    auto* bar = UiController::currentBattleBarWidget.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->viewType, game::BattleBarViewType::InBattle);

    te.engine().LoadScene("MainInterfaceScene");
    te.Step();
    auto* second = UiController::Instance();
    ASSERT_NE(second, nullptr);
    // A panel was left open in the first scene, so an empty list shows that nothing is carried
    // over.
    EXPECT_TRUE(second->activePanels.empty());
    EXPECT_EQ(UiController::currentBattleBarWidget.get(), nullptr);  // the battle bar went with its scene
}

TEST_F(RegistryTest, TheNewestStartedRegistryIsTheInstance) {
    // The older registry is not destroyed, so both exist at the end and the name tells which of
    // them became the instance.
    engine::Instantiate(game::UiControllerPrefab)->SetName("older");
    te.Step();
    engine::Instantiate(game::UiControllerPrefab)->SetName("newer");
    te.Step();
    ASSERT_NE(UiController::Instance(), nullptr);
    EXPECT_EQ(UiController::Instance()->gameObject()->name(), "newer");
}

TEST_F(RegistryTest, BottomBarButtonsOpenTheirPanels) {
    auto* r = StartedRegistry();
    r->ShowPlayerUi();
    struct Case {
        const char* button;
        UiPanel* panel;
    };
    for (const Case& c :
         {Case{"HandleOpenInventory", r->inventoryPanel.get()}, Case{"HandleOpenCrafting", r->craftingPanel.get()},
          Case{"HandleOpenIdlePanel", r->idlePanel.get()}, Case{"HandleOpenSpellbook", r->skillTreePanel.get()},
          Case{"HandleOpenGuild", r->guildPanel.get()}, Case{"HandleWorldMap", r->worldMapPanel.get()},
          Case{"HandleOpenStore", r->storePanel.get()}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(ui.Tap(c.button));
        EXPECT_TRUE(c.panel->gameObject()->activeSelf());
        // Each panel is closed before the next case. This matters most for the world map: left
        // open, the first of the two taps below would close it and the second would open it again.
        c.panel->Close();
    }
    ASSERT_TRUE(ui.Tap("HandleWorldMap"));
    ASSERT_TRUE(ui.Tap("HandleWorldMap"));  // the map button toggles
    EXPECT_FALSE(r->worldMapPanel->gameObject()->activeSelf());
}

}  // namespace
