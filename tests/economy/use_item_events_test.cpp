/*
 * Checks what using an item from the bag does to food time, toasts, scripts, health and mana bars,
 * the bag and the requests sent. The fixture adds five items to the database, and UseFromBag puts
 * a stack in the bag and hands one piece of it to UseItemEvents::HandleUseItem. The tests then
 * read the character, the bag, the recorded toasts and the recorded request paths. Toasts and food
 * time carry over from one use to the next within a test, so a test with several uses resets what
 * it compares.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/use_item_events.h"
#include "engine/core/game_object.h"
#include "model/global_variables.h"
#include "model/hp_mana_bar.h"
#include "model/hp_mana_regen_manager.h"
#include "model/on_after_item_use_script.h"
#include "tests/support/player_fixture.h"

namespace {

using namespace game;
using namespace game::testing::items;

constexpr int kBread = 7300, kBigMeal = 7301, kFightingBook = 8015, kScrollWithFood = 7302, kTrinket = 7303;

// Counts its runs, to see that a script ran and on what.
class CountingScript : public OnAfterItemUseScript {
public:
    void Exec(std::shared_ptr<PlayerItem> playerItem) override { used.push_back(playerItem); }
    // One entry per run, so the size is the number of runs.
    std::vector<std::shared_ptr<PlayerItem>> used;
};

class UseItemEventsTest : public game::testing::PlayerTest {
protected:
    UseItemEventsTest() {
        auto add = [&](int id, const std::string& name, int feedTime) {
            auto item = game::testing::MakeItem(id, name, 20);
            item->feedTime = feedTime;
            database.items.push_back(item);
        };
        add(kBread, "Bread", 100);
        add(kBigMeal, "Big Meal", 200);
        add(kFightingBook, "Book of Blades", 0);
        add(kScrollWithFood, "Sweet Scroll", 10);
        add(kTrinket, "Trinket", 0);
    }

    // One piece of a bag stack of `qty`, as the use button passes it.
    std::shared_ptr<PlayerItem> UseFromBag(int itemId, int qty = 1) {
        // The bag keeps the stack while a single piece of it is used. The stack is returned, not
        // the piece, so that a caller can check what is left: the trinket test starts with 3 and
        // finds 2.
        auto stack = Stack(itemId, qty);
        bag().inventory.push_back(stack);
        auto piece = stack->GetSinglePlayerItem();
        UseItemEvents::HandleUseItem(piece);
        return stack;
    }
};

TEST_F(UseItemEventsTest, FoodFillsTheReserveUpToItsCap) {
    struct Case {
        int reserve, food;
        int after;
        const char* toast;
    };
    // 150 + 200 = 350 is cut to 300 and gives the "full" toast. 200 + 100 = 300 lands exactly on
    // the cap and still counts as a normal meal. 0 + 100 = 100 stays below it.
    for (const Case& c : {Case{150, kBigMeal, 300, "You are full."}, Case{200, kBread, 300, "You have eat something good."},
                          Case{0, kBread, 100, "You have eat something good."}}) {
        SCOPED_TRACE(c.reserve);
        // Without this reset the toasts of earlier cases would still be in the list, which is
        // compared as a whole.
        ForgetToasts();
        bag().inventory.clear();
        character->feedTime = c.reserve;
        UseFromBag(c.food);
        EXPECT_EQ(character->feedTime, c.after);
        EXPECT_EQ(ToastTexts(), std::vector<std::string>{c.toast});
        EXPECT_TRUE(bag().inventory.empty()) << "the food is eaten either way";
    }
}

// Writes down what the ticker asked of it.
class RecordingBar : public HpManaBar {
public:
    // The value is part of the text, so a test checks the new total and not only that a call came.
    void ShowFeedTime(int feedTime) override { calls.push_back("feed " + std::to_string(feedTime)); }
    void RefreshWithPlayerCharacterState() override { calls.push_back("character"); }
    void RefreshWithBattleState() override { calls.push_back("battle"); }
    std::vector<std::string> calls;
};

TEST_F(UseItemEventsTest, FoodShowsTheNewFoodTimeAndAPotionRedrawsTheBarsOutsideBattle) {
    constexpr int kPotion = 7618;
    database.items.push_back(game::testing::MakeItem(kPotion, "Life Potion", 20));
    auto* regen = engine::GameObject::Create("hpManaRegenManager")->AddComponent<HpManaRegenManager>();
    // This frame runs before the bar is registered and none is stepped afterwards, so the recorded
    // calls come from the item uses and not from a frame.
    test.Step();
    RecordingBar bar;
    regen->RegisterHpManaWidget(&bar);
    character->feedTime = 20;
    UseFromBag(kBread);
    // 20 + 100 = 120. Comparing the whole list also shows that registering the bar made no call
    // and that eating does not redraw the other bars.
    EXPECT_EQ(bar.calls, std::vector<std::string>{"feed 120"});

    bar.calls.clear();
    UseFromBag(kPotion);
    EXPECT_EQ(bar.calls, std::vector<std::string>{"character"});

    bar.calls.clear();
    // The battle flags are static, so they are put back right after the use; left on, they could
    // reach later tests.
    GlobalVariables::isInBattle = true;
    GlobalVariables::isInBattleAndFighting = true;
    UseFromBag(kPotion);
    GlobalVariables::isInBattle = false;
    GlobalVariables::isInBattleAndFighting = false;
    EXPECT_TRUE(bar.calls.empty()) << "the battle redraws its own bars";
    // The bar is a local variable and the manager was given its address, so it must be taken out
    // before the test returns.
    regen->UnregisterHpManaWidget(&bar);
}

TEST_F(UseItemEventsTest, TheFightingBookWithoutAWeaponWarnsAndIsStillUsed) {
    UseFromBag(kFightingBook);
    EXPECT_EQ(Toasts(), (std::vector<std::pair<std::string, engine::ToastType>>{
                            {"You don't have weapon equipped, no skill reward this time.", engine::ToastType::Warning}}));
    EXPECT_TRUE(bag().inventory.empty());
    // The skills are posted once even though no reward was given.
    EXPECT_EQ(BodiesOf("/character/skills-update").size(), 1u);
}

TEST_F(UseItemEventsTest, AScriptAndFoodBothApplyAndOnlyTheFirstMatchingScriptRuns) {
    auto first = std::make_shared<CountingScript>();
    first->itemName = "Sweet Scroll";
    auto second = std::make_shared<CountingScript>();
    second->itemName = "Sweet Scroll";
    auto other = std::make_shared<CountingScript>();
    other->itemName = "sweet scroll";
    // The order matters: `other` stands first but differs in letter case and is passed over,
    // `first` matches and runs, and `second` has the same name but comes too late.
    database.onAfterItemUseScripts = {other, first, second};
    UseFromBag(kScrollWithFood);
    // 0 + 10 = 10, so a matching script does not replace the food effect.
    EXPECT_EQ(character->feedTime, 10);
    EXPECT_EQ(first->used.size(), 1u);
    EXPECT_TRUE(second->used.empty());
    EXPECT_TRUE(other->used.empty()) << "names match exactly";
}

TEST_F(UseItemEventsTest, AnItemWithoutEffectIsRemovedSavedAndTheBaseDataPosted) {
    auto stack = UseFromBag(kTrinket, 3);
    EXPECT_EQ(stack->qty, 2);
    EXPECT_TRUE(ToastTexts().empty());
    auto paths = Paths();
    // These are counted one by one, so other requests may be in the list, but each of these two
    // must go out exactly once.
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/character/inventory-update"), 1);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/character/base-update"), 1);
}

TEST_F(UseItemEventsTest, ACopyTheBagDoesNotHoldAppliesNothing) {
    auto script = std::make_shared<CountingScript>();
    script->itemName = "Bread";
    database.onAfterItemUseScripts = {script};
    // Unlike in UseFromBag, the piece is not put in the bag. Bread is food and the script matches
    // its name, so either effect would show if the use were applied.
    auto piece = Stack(kBread, 1);
    UseItemEvents::HandleUseItem(piece);
    EXPECT_EQ(character->feedTime, 0);
    EXPECT_TRUE(script->used.empty());
    EXPECT_TRUE(ToastTexts().empty());
    EXPECT_TRUE(Paths().empty());
}

}  // namespace
