/*
 * The tests drive an inventory panel through opening, tab switching, look editing and closing, and
 * read the outcome from its slots, tabs, popups and posted requests. The fixture builds a popup
 * hub with a class tutorial first, then a panel that starts inactive, and steps once so both are
 * ready before a test body runs. The bag and the character belong to the player fixture, so a test
 * changes that state and checks how the panel follows it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/battle_bar_widget.h"
#include "economy/inventory_panel.h"
#include "economy/inventory_widget.h"
#include "engine/core/game_object.h"
#include "engine/platform/resources.h"
#include "ui/base_character_avatar.h"
#include "ui/ui_controller.h"
#include "ui/character_creator_controller.h"
#include "ui/popup_controller.h"
#include "ui/popup_tutorial.h"
#include "ui/tab_menu_widget.h"
#include "ui/ui_inventory_item.h"
#include "tests/support/player_fixture.h"

namespace {

using namespace game;
using namespace game::testing::items;

class InventoryPanelTest : public game::testing::PlayerTest {
protected:
    InventoryPanelTest() {
        auto* hubObject = engine::GameObject::Create("PopupController");
        hub = hubObject->AddComponent<PopupController>();
        hub->popupTutorialClass =
            PopupTutorialPrefab(hubObject, "popupTutorialClass", "Classes")->GetComponent<PopupTutorial>();
        // Created inactive, so the activeSelf checks after opening show that the panel switched
        // itself on.
        panelObject = engine::GameObject::Create("inventoryPanel", nullptr, false);
        panel = panelObject->AddComponent<InventoryPanel>();
        BuildInventoryPanelParts(panel);
        test.Step();
    }
    PopupController* hub = nullptr;
    engine::GameObject* panelObject = nullptr;
    InventoryPanel* panel = nullptr;
};

TEST_F(InventoryPanelTest, OpeningShowsTheWornItemsAndTheBag) {
    bag().inventory = {Stack(kSword), Stack(kArrow, 3)};
    // Wearing the sword takes it out of the bag. The arrows are then the first stack left, which
    // is why grid slot 0 is expected to hold them.
    bag().AddToEq(SlotType::OneHanded, bag().inventory[0]);
    panel->Open();
    EXPECT_TRUE(panelObject->activeSelf());
    ASSERT_NE(panel->weaponSlot->GetCurrentPlayerItem(), nullptr);
    EXPECT_EQ(panel->weaponSlot->GetCurrentPlayerItem(), bag().weaponEqItem);
    EXPECT_EQ(panel->weaponSlot->currentType, UiInventoryButtonType::EqSlot);
    EXPECT_EQ(panel->helmetSlot->GetCurrentPlayerItem(), nullptr);
    EXPECT_EQ(panel->inventoryWidget->inventorySlots[0]->GetCurrentPlayerItem()->ItemId(), kArrow);
    // Taking the sword off redraws the slot through the unequip event.
    bag().RemoveFromEq(SlotType::OneHanded);
    EXPECT_EQ(panel->weaponSlot->GetCurrentPlayerItem(), nullptr);
}

TEST_F(InventoryPanelTest, TheBattleTabOpensOnRequestWithTheBattleBarInItsInventoryView) {
    panel->Open();
    EXPECT_EQ(UiController::currentBattleBarWidget.get(), nullptr) << "the bar lives on the hidden battle tab";
    panel->OpenThenShowBattleTab();
    EXPECT_TRUE(panelObject->activeSelf());
    EXPECT_EQ(panel->tabMenuWidget->GetEnabledTabIndex(), 1);
    auto* bar = UiController::currentBattleBarWidget.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->gameObject()->parent(), panel->tabMenuWidget->views[1].get());
    EXPECT_EQ(bar->viewType, BattleBarViewType::InInventory);
}

TEST_F(InventoryPanelTest, TheFigureIsTheCharactersWithItsHairEditorAndClosingUnloadsUnusedAssets) {
    ASSERT_NE(panel->baseCharacterAvatar.get(), nullptr);
    EXPECT_EQ(panel->characterCreatorController.get(), panel->baseCharacterAvatar->characterCreatorController.get());
    ASSERT_NE(panel->characterCreatorController.get(), nullptr);
    // Without this check the two loops over the arrows would pass on an empty list and prove
    // nothing.
    ASSERT_FALSE(panel->characterCreatorController->arrows.empty());
    panel->Open();
    panel->OnEditCharacterTap();
    for (const auto& arrow : panel->characterCreatorController->arrows) EXPECT_TRUE(arrow->activeSelf());
    panel->OnEditCharacterTap();
    for (const auto& arrow : panel->characterCreatorController->arrows) EXPECT_FALSE(arrow->activeSelf());

    // The call counter is read just before closing and compared as a difference, so unloads made
    // earlier in the run do not matter.
    const int unloads = engine::Resources::UnloadUnusedAssetsCalls();
    panel->Close();
    EXPECT_EQ(engine::Resources::UnloadUnusedAssetsCalls(), unloads + 1);
}

TEST_F(InventoryPanelTest, TheClassTutorialShowsOnceAfterTheExpeditionTutorial) {
    // The class tutorial needs this step to appear. Showing it moves the step on, so the second
    // opening no longer meets the condition.
    character->tutorialStep = TutorialStep::TutorialExpeditionWasDisplayed;
    panel->Open();
    EXPECT_TRUE(hub->popupTutorialClass->gameObject()->activeSelf());
    EXPECT_EQ(character->tutorialStep, TutorialStep::TutorialClassWasDisplayed);
    // Closed by hand here, so a popup found active at the end could only come from the second
    // opening.
    hub->popupTutorialClass->OverrideClose();
    panel->Close();
    panel->Open();
    EXPECT_FALSE(hub->popupTutorialClass->gameObject()->activeSelf());
}

TEST_F(InventoryPanelTest, EditingTheLookTwicePostsOnceWithTheHairChosenBetween) {
    // A separate editor replaces the avatar's own one, which lets the test set the chosen indices
    // directly.
    auto* editor = engine::GameObject::Create("editor")->AddComponent<CharacterCreatorController>();
    panel->characterCreatorController = editor;
    panel->Open();
    EXPECT_EQ(panel->editCharacterButtonText->text(), "Edit");
    panel->OnEditCharacterTap();
    EXPECT_TRUE(panel->isCharacterEdit);
    EXPECT_EQ(panel->editCharacterButtonText->text(), "Save");
    // The first tap only enters edit mode; nothing may be posted until the second tap saves.
    EXPECT_TRUE(BodiesOf("/character/base-update").empty());
    // Picked between the two taps. The second tap copies them to the character, so hairIndex
    // becomes 3 and hairColorIndex 7, in a single post.
    editor->currentHairIndex = 3;
    editor->currentColorIndex = 7;
    panel->OnEditCharacterTap();
    EXPECT_FALSE(panel->isCharacterEdit);
    EXPECT_EQ(panel->editCharacterButtonText->text(), "Edit");
    EXPECT_EQ(character->hairIndex, 3);
    EXPECT_EQ(character->hairColorIndex, 7);
    EXPECT_EQ(BodiesOf("/character/base-update").size(), 1u);
}

}  // namespace
