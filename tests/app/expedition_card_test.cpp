/*
 * Drives the expedition card, the quest panel and the encounter popup inside a world scene and
 * reads the outcome from widget texts, active flags, toasts and recorded request bodies.
 * ExpeditionCardTest prepares a group, a bag and a weapon before entering the world;
 * QuestPanelTest builds on it and follows a quest from its stage through the popup to the fight.
 * Tests edit the shared character, group or quest data and then call Preview or SetInfo, which
 * refill the widgets from it.
 */
#include "tests/app/world_interface_fixture.h"

#include "economy/monster_label_widget.h"
#include "economy/popup_generic_rewards.h"
#include "economy/popup_reward.h"
#include "engine/testing/log_capture.h"
#include "ui/locked_by_level_widget.h"
#include "ui/popup_confirm_widget.h"
#include "ui/ui_inventory_item.h"
#include "world/dungeon_exploration_grid.h"
#include "world/dungeon_exploration_panel.h"
#include "world/encounter_widget.h"
#include "world/expedition_preview_panel.h"
#include "world/expedition_quest_panel.h"
#include "world/expedition_swipe_world_controller.h"
#include "world/expedition_widget.h"
#include "world/locked_timer_widget.h"
#include "world/popup_encounter.h"

#include <gtest/gtest.h>

namespace world_test {
namespace {

using namespace game::testing::items;

// The tests count the bodies sent here to learn whether, and how often, the bag was saved.
constexpr const char* kInventoryUpdate = "/character/inventory-update";

// Each call returns a distinct expedition, so a test that wants the same one listed twice has to
// reuse the pointer.
std::shared_ptr<ExpeditionTemplate> Expedition(std::vector<ExpeditionMonster> monsters) {
    auto expedition = std::make_shared<ExpeditionTemplate>();
    expedition->possibleMonsters = std::move(monsters);
    return expedition;
}

class ExpeditionCardTest : public WorldTest {
protected:
    ExpeditionCardTest() {
        // This is the world's own group, not a copy, so what a test changes in it is what the next
        // Preview shows.
        group = world.locations[1]->expeditionGroupTemplates[0];
        group->fromLevel = 5;
        // The second number is the amount needed: 2 stones and 1 sword. The bag below has 3 and 1,
        // so the tools suffice, with one stone to spare and no spare sword.
        group->expeditionRequires = {{nullptr, 2, kStone}, {nullptr, 1, kSword}};
        character->playerInventory.inventory = {Stack(kStone, 3), Stack(kSword, 1)};
        // The equipped sword is a stack of its own, apart from the one in the bag. The encounter
        // popup refuses to start a fight without it.
        character->playerInventory.weaponEqItem = Stack(kSword);
        character->currentHp = 100;
        CastleOwner("Frostveil");
        Enter();
        test.RunFor(0.2f);
        // The card is looked up only after entering and running for a while, since it is reached
        // through the controller of the entered world. The pointer does not own the widget.
        card = UiController::currentExpeditionSwipeWorldController->expeditionWidget.get();
    }
    // Reads group at the moment of the call, so a test can point it at another group and preview
    // that one. The step gives the engine one update before anything is checked.
    void Preview() {
        UiController::currentExpeditionSwipeWorldController->PreviewExpedition(group);
        test.Step();
    }
    // Takes the labels in list order whether or not they are active, so a label left over from an
    // earlier fill would show up here.
    std::vector<std::string> LabelTexts() const {
        std::vector<std::string> texts;
        for (auto& label : card->monsterLabelWidgets) texts.push_back(label->label->text());
        return texts;
    }
    bool Shown(const engine::Ref<engine::GameObject>& object) const { return object->activeSelf(); }
    PopupEncounter* Popup() const { return hub->popupEncounter.get(); }

    std::shared_ptr<ExpeditionGroupTemplate> group;
    ExpeditionWidget* card = nullptr;
};

TEST_F(ExpeditionCardTest, MonstersBossAndToolsAreListedInTheirOrder) {
    auto shared = Expedition({{"Rat", 30, 0}, {"Bug", 12.5f, 0}});
    // The shared expedition stands first and last, to be counted once. Bug in the middle one is a
    // different entry with the same name and so keeps its own label, at 5% beside the 12.5% one.
    group->expeditionTemplates = {shared, Expedition({{"Bug", 5, 0}, {"Ghost", 1, 0}}), shared};
    group->bossStage = {true, "Rat", {"Bug", "Nobody"}, 30};
    group->expeditionRequires.push_back({nullptr, 4, 424242});
    engine::testing::LogCapture logs;
    Preview();
    // An entry shared by two expeditions is listed once; unknown names make no label.
    EXPECT_EQ(LabelTexts(), (std::vector<std::string>{"Rat (30%)", "Bug (12.5%)", "Bug (5%)", "Rat (100%)",
                                                      "Bug (100%)"}));
    // Three ordinary labels take indexes 0 to 2, so index 3 is the first of the boss stage and
    // must hang under its wrapper.
    EXPECT_EQ(card->monsterLabelWidgets[3]->gameObject()->parent(), card->bossStageWrapper.get());
    EXPECT_TRUE(Shown(card->bossStageWrapper));
    // One warning for each thing that cannot be found: the monsters Ghost and Nobody, and the item
    // 424242.
    EXPECT_EQ(logs.Count(engine::LogType::Warning), 3);
    // The group now lists three requirements, but the unknown item gets no widget.
    ASSERT_EQ(card->requiredItems.size(), 2u);
    // The amount needed comes first and the amount in the bag follows in brackets.
    EXPECT_EQ(card->requiredItems[0]->amountText->text(), "2 (3)");
    EXPECT_EQ(card->requiredItems[1]->amountText->text(), "1 (1)");
    EXPECT_EQ(card->locationNameText->text(), "Vale");
    EXPECT_EQ(card->fromLevelText->text(), "5");
    EXPECT_TRUE(registry->expeditionPreviewPanel->gameObject()->activeSelf());

    // The next fill starts over.
    group->bossStage.isBossStage = false;
    group->expeditionTemplates = {Expedition({{"Bug", 50, 0}})};
    Preview();
    EXPECT_EQ(LabelTexts(), (std::vector<std::string>{"Bug (50%)"}));
    EXPECT_FALSE(Shown(card->bossStageWrapper));
}

TEST_F(ExpeditionCardTest, TheQuestChestButtonAndItsCompletedMark) {
    Preview();
    EXPECT_TRUE(Shown(card->questChestButton));
    EXPECT_FALSE(Shown(card->completedQuestWidget));
    // The entry {1, 99} is what claiming the chest of quest 1 adds to the log; won stages are
    // logged as {1, 1} to {1, 3}.
    character->questLog.completedQuests = {{1, 99}};
    Preview();
    EXPECT_TRUE(Shown(card->completedQuestWidget));
    group = world.locations[1]->expeditionGroupTemplates[1];
    Preview();
    EXPECT_FALSE(Shown(card->questChestButton));
}

TEST_F(ExpeditionCardTest, TheButtonsFollowTheRunningExploration) {
    struct Case {
        const char* what;
        bool active;
        const char* id;
        bool start, open, cancel, warn;
        float progress;
    };
    // Five path cells make four moves, so step index 2 gives 2 / 4 = 0.5. The loop sets the same
    // path and step in each case, which leaves the active flag and the id as the only cause of a
    // difference: a run of another group must leave the slider at 0.
    const Case cases[] = {
        {"no run", false, "", true, false, false, false, 0},
        {"this group's run", true, "1_1", false, true, true, false, 2.0f / 4},
        {"another group's run", true, "1_2", false, false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        character->dungeonExplore.isActive = c.active;
        character->dungeonExplore.id = c.id;
        character->dungeonExplore.currentStepIndex = 2;
        character->dungeonExplore.currentPath = {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}};
        Preview();
        EXPECT_EQ(Shown(card->startButton), c.start);
        EXPECT_EQ(Shown(card->openButton), c.open);
        EXPECT_EQ(Shown(card->cancelButton), c.cancel);
        EXPECT_EQ(Shown(card->anotherExpeditionAlreadyActiveWarn), c.warn);
        EXPECT_FLOAT_EQ(card->progressSlider->fraction(), c.progress);
    }
}

TEST_F(ExpeditionCardTest, TheExpeditionButtonRefusesInItsOrder) {
    auto* confirm = hub->confirmWidget.get();
    // Old toasts are dropped first, so the returned list holds just what this one press caused.
    // The card is refilled before the click to pick up the data changed since the last press.
    auto press = [&] {
        ForgetToasts();
        Preview();
        card->OnExpeditionButtonClicked();
        test.Step();
        return ToastTexts();
    };
    // Cooling down: nothing at all.
    character->timer.SetTime("1_1", engine::DateTime::Now().AddSeconds(600));
    EXPECT_TRUE(press().empty());
    // The cooldown has to go, or it would silently swallow the later presses too.
    character->timer.serializableTimes.clear();
    // Below the group's level.
    character->exp = ExpOfLevel(4);
    // The group asks for level 5 and the character has the experience of level 4, one short.
    EXPECT_EQ(press(), (std::vector<std::string>{"You level is too low."}));
    // Another group's run: nothing.
    character->exp = ExpOfLevel(8);
    // Assigning an empty value clears the whole exploration state, so nothing of an earlier run
    // mixes into this one.
    character->dungeonExplore = {};
    character->dungeonExplore.isActive = true;
    character->dungeonExplore.id = "1_2";
    EXPECT_TRUE(press().empty());
    EXPECT_FALSE(registry->dungeonExplorationPanel->gameObject()->activeSelf());
    character->dungeonExplore = {};

    // A tool short: below level 5 the crafting offer too.
    character->playerInventory.inventory = {Stack(kStone, 1), Stack(kSword, 1)};
    // With the limit left at 5 a level 4 character would be stopped by the level toast and never
    // reach the tool check. Lowering it to 1 lets levels 4 and 5 both get there, which shows the
    // edge of the crafting offer: 4 gets it, 5 does not.
    group->fromLevel = 1;
    character->exp = ExpOfLevel(4);
    EXPECT_EQ(press(), (std::vector<std::string>{"Not enough items to start the expedition."}));
    EXPECT_TRUE(confirm->gameObject()->activeSelf());
    EXPECT_EQ(confirm->confirmText->text(), ExpeditionWidget::CraftingOfferText);
    // Closed by hand, so that finding it inactive after the next press proves the press did not
    // open it.
    confirm->gameObject()->SetActive(false);
    character->exp = ExpOfLevel(5);
    EXPECT_EQ(press(), (std::vector<std::string>{"Not enough items to start the expedition."}));
    EXPECT_FALSE(confirm->gameObject()->activeSelf());
    // Covers all the presses above: a refused start neither takes tools nor saves the bag.
    EXPECT_TRUE(BodiesOf(kInventoryUpdate).empty());
}

TEST_F(ExpeditionCardTest, StartingTakesExactlyTheToolsAndSavesTheBagOnce) {
    // Three stones less 2 leave 1. One sword less 1 leaves none, and its stack is removed instead
    // of staying at 0, so the coins, which are no tool, move up to index 1.
    character->playerInventory.inventory = {Stack(kStone, 3), Stack(kSword, 1), Stack(kGoldCoin, 10)};
    Preview();
    card->OnExpeditionButtonClicked();
    test.Step();
    const auto& bag = character->playerInventory.inventory;
    ASSERT_EQ(bag.size(), 2u);
    EXPECT_EQ(bag[0]->gameItem()->id, kStone);
    EXPECT_EQ(bag[0]->qty, 1);
    EXPECT_EQ(bag[1]->gameItem()->id, kGoldCoin);
    // Two kinds of tool were taken, yet the bag goes out in a single request.
    EXPECT_EQ(BodiesOf(kInventoryUpdate).size(), 1u);
    EXPECT_EQ(registry->dungeonExplorationPanel->dungeonExplorationGrid->currentExpeditionGroupTemplate, group);
    EXPECT_FALSE(registry->expeditionPreviewPanel->gameObject()->activeSelf());
}

class QuestPanelTest : public ExpeditionCardTest {
protected:
    ExpeditionQuestPanel* Panel() const { return registry->expeditionQuestPanel.get(); }
    // Inactive labels are skipped, so the result is what the panel displays, whatever else the
    // list still holds.
    std::vector<std::string> ShownLabels() const {
        std::vector<std::string> texts;
        for (auto& label : Panel()->monsterLabelWidgets)
            if (label->gameObject()->activeSelf()) texts.push_back(label->label->text());
        return texts;
    }
};

TEST_F(QuestPanelTest, AThreeStageQuestOffersEachStageInTurn) {
    // Stages 1 and 2 of quest 1 are won, so the panel offers stage 3 and the slider stands at 2 /
    // 3.
    character->questLog.completedQuests = {{1, 1}, {1, 2}};
    Preview();
    card->OpenQuestChestPanel();
    EXPECT_TRUE(Panel()->gameObject()->activeSelf());
    EXPECT_EQ(Panel()->soulPointsCostText->text(), "4");
    EXPECT_EQ(ShownLabels(), (std::vector<std::string>{"Rat", "Bug", "Rat"}));
    EXPECT_FALSE(Panel()->completedBadge->activeSelf());
    EXPECT_FLOAT_EQ(Panel()->progressSlider->fraction(), 2.0f / 3);

    Panel()->HandlePlayBattle();
    auto encounter = Popup()->currentEncounter;
    ASSERT_TRUE(encounter);
    EXPECT_TRUE(Popup()->gameObject()->activeSelf());
    // Stages count from 1, as in the quest log, while the quest's stages vector is indexed from 0.
    EXPECT_EQ(encounter->expeditionQuestStage->stageIndex, 3);
    EXPECT_EQ(encounter->expeditionQuestTemplate, world.quest1);
    EXPECT_EQ(encounter->soulPointsCost, 4);
    EXPECT_EQ(encounter->gridBackground, "cave");
    ASSERT_EQ(encounter->monsters.size(), 3u);
    EXPECT_EQ(encounter->monsters[1]->name, "Bug");
    EXPECT_EQ(Popup()->soulPointsCost->text(), "4");
    // Three monsters fill widgets 0 to 2, and the next one must stay off.
    EXPECT_TRUE(Popup()->encounterWidgets[2]->gameObject()->activeSelf());
    EXPECT_FALSE(Popup()->encounterWidgets[3]->gameObject()->activeSelf());
    // Hidden again, so that the last check of this test can tell that a finished quest opens no
    // popup.
    hub->HideEncounterPopup();

    // With all three stages won there is no stage left to price or list, and the completed badge
    // shows even before the chest is claimed.
    character->questLog.completedQuests.push_back({1, 3});
    Panel()->SetInfo(world.quest1);
    EXPECT_EQ(Panel()->soulPointsCostText->text(), "---");
    EXPECT_TRUE(Panel()->completedBadge->activeSelf());
    EXPECT_TRUE(ShownLabels().empty());
    ForgetToasts();
    Panel()->HandlePlayBattle();
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{ExpeditionQuestPanel::ClaimNowText}));
    EXPECT_FALSE(Popup()->gameObject()->activeSelf());
}

TEST_F(QuestPanelTest, TheChestIsClaimedOnceAllStagesAreWon) {
    // The unknown reward sits in the middle on purpose: leaving it out moves Stone from index 2 to
    // index 1, and the loot has 2 entries instead of 3.
    world.quest1->rewards = {{"Gold Coin", 50}, {"Unknown Relic", 1}, {"Stone", 2}};
    character->questLog.completedQuests = {{1, 1}, {1, 2}};
    Panel()->SetInfo(world.quest1);
    auto* preview = hub->popupGenericRewards.get();
    ForgetToasts();
    // The preview opens even with a stage still missing; the stages are checked when the player
    // continues from it.
    Panel()->HandleClaimChest();
    ASSERT_TRUE(preview->gameObject()->activeSelf());
    preview->OnContinue();
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{ExpeditionQuestPanel::CompleteAllStagesText}));
    EXPECT_TRUE(BodiesOf("/character/quest-log-update").empty());

    character->questLog.completedQuests.push_back({1, 3});
    Panel()->HandleClaimChest();
    // The unknown reward is left out of the preview.
    EXPECT_EQ(preview->uiInventoryItems[1]->currentPlayerItem->gameItem()->name, "Stone");
    preview->OnContinue();
    auto* chest = hub->popupReward.get();
    EXPECT_TRUE(chest->gameObject()->activeSelf());
    ASSERT_EQ(chest->loot.size(), 2u);
    EXPECT_EQ(chest->loot[0]->qty, 50);
    // The claim is recorded as one more entry in the quest log, and that log is sent once.
    EXPECT_EQ(character->questLog.completedQuests.back(), (CompletedQuest{1, 99}));
    EXPECT_EQ(BodiesOf("/character/quest-log-update").size(), 1u);
    EXPECT_FALSE(Panel()->gameObject()->activeSelf());

    ForgetToasts();
    // A claimed chest is refused at once, without a continue from the preview.
    Panel()->HandleClaimChest();
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"This quest is already completed."}));
}

TEST_F(QuestPanelTest, AStageOfUnknownMonstersOpensNoFight) {
    // Neither name belongs to a known monster, so the offered stage has nobody to fight.
    world.quest1->stages[0].monsterNames = {"Ghost", "Wraith"};
    Panel()->SetInfo(world.quest1);
    EXPECT_TRUE(ShownLabels().empty());
    Panel()->HandlePlayBattle();
    EXPECT_FALSE(Popup()->gameObject()->activeSelf());
}

TEST_F(QuestPanelTest, TheEncounterPopupTakesTheSoulPointsAndStartsTheFight) {
    Panel()->SetInfo(world.quest1);
    Panel()->HandlePlayBattle();
    // Kept for the end of the test, where the started fight must be this same encounter.
    auto encounter = Popup()->currentEncounter;
    int calls = 0;
    // Sets the callback only; the encounter chosen by HandlePlayBattle stays in place. The lambda
    // refers to a local counter, so it must not run after this test.
    Popup()->SetInfo([&calls] { ++calls; });

    // Without a weapon nothing happens, the callback neither.
    character->playerInventory.weaponEqItem.reset();
    Popup()->StartEncounter();
    EXPECT_EQ(calls, 0);
    character->playerInventory.weaponEqItem = Stack(kSword);

    // Short of points: the callback has run once, the popup stays.
    character->soulPoints = 1;
    ForgetToasts();
    Popup()->StartEncounter();
    // The callback runs before the points are checked, so a start that fails for lack of points
    // still uses it up. The successful start further down therefore leaves the count at 1.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"Not enough Soul Points!"}));
    EXPECT_TRUE(Popup()->gameObject()->activeSelf());
    EXPECT_FALSE(encounters->currentEncounter);

    character->soulPoints = 5;
    Popup()->StartEncounter();
    EXPECT_EQ(calls, 1);
    // The first stage costs 2 points: 5 - 2 = 3. The single point held before was too little.
    EXPECT_EQ(character->soulPoints, 3);
    EXPECT_FALSE(Popup()->gameObject()->activeSelf());
    EXPECT_EQ(encounters->currentEncounter, encounter);
}

}  // namespace
}  // namespace world_test
