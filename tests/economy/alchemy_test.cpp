// The cauldron's payout formula and the alchemy panel's dissolve.
#include "economy/alchemy_manager.h"
#include "economy/alchemy_panel.h"
#include "economy/embed_item_widget.h"
#include "economy/popup_select_item_selected_item.h"
#include "economy/use_item_events.h"
#include "engine/core/game_object.h"
#include "tests/support/player_fixture.h"
#include "ui/build_panel.h"
#include "ui/stepper_step_widget.h"
#include "ui/stepper_widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace alchemy_test {
namespace {

using namespace game;
using namespace game::testing::items;
using engine::ToastType;
using Result = AlchemyManager::DissolveResult;

// Sets just the three inputs that the payout tests vary and leaves the rest of the GameItem at its
// defaults.
GameItem Item(int quality, bool usable, int serverPrice) {
    GameItem item;
    item.quality = quality;
    item.isUsable = usable;
    item.serverPrice = serverPrice;
    return item;
}

// The rows agree with a base of 5 per quality point, 10 more for a usable item and a twentieth of
// the price, but at least 1. Gold is base times quantity, and experience is gold times 1.2 times
// the level. For the last row, 25 + 10 + 50 = 85, ten items give 850 gold, and 850 * 1.2 * 40 =
// 40800 experience.
TEST(AlchemyManagerTest, WorkedRowsComeOutExactly) {
    // Result lists gold, experience and scrolls in that order, while the panel's labels below
    // start with the experience.
    struct Row {
        int quality;
        bool usable;
        int serverPrice, qty, level, base;
        Result result;
    };
    const Row rows[] = {
        {0, false, 0, 1, 1, 1, {1, 1, 0}},        {0, false, 10, 1, 1, 1, {1, 1, 0}},
        {1, false, 30, 3, 5, 7, {21, 126, 0}},    {2, true, 100, 1, 10, 25, {25, 300, 0}},
        {3, false, 50, 2, 25, 17, {34, 1020, 1}}, {5, true, 1000, 10, 40, 85, {850, 40800, 8}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "quality " << row.quality << ", price " << row.serverPrice);
        const GameItem item = Item(row.quality, row.usable, row.serverPrice);
        EXPECT_EQ(AlchemyManager::CalculateItemBaseValue(item), row.base);
        EXPECT_EQ(AlchemyManager::CalculateDissolveReward(item, row.qty, row.level), row.result);
    }
}

// The term is the price divided by 20: 30 gives 1.5 and 50 gives 2.5, and both become 2. Rounding
// halves up would turn 10, 50 and 90 into 1, 3 and 5.
TEST(AlchemyManagerTest, PriceTermRoundsHalvesToEven) {
    // Quality 1 gives 5, so a term of 0 still shows.
    const std::pair<int, int> terms[] = {{10, 0}, {30, 2}, {50, 2}, {70, 4}, {90, 4}};
    for (const auto& [price, term] : terms)
        EXPECT_EQ(AlchemyManager::CalculateItemBaseValue(Item(1, false, price)), 5 + term) << price;
}

// A plain item has base 1, so the quantity is also the gold. 375 * 1.2 is exactly 450 and earns no
// scroll; 376 * 1.2 is 451.2, which is paid as 451 and earns one.
TEST(AlchemyManagerTest, LevelOneGetsAScrollOnlyAbove450Experience) {
    const GameItem plain = Item(0, false, 0);
    EXPECT_EQ(AlchemyManager::CalculateDissolveReward(plain, 375, 1), (Result{375, 450, 0}));
    EXPECT_EQ(AlchemyManager::CalculateDissolveReward(plain, 376, 1), (Result{376, 451, 1}));
}

TEST(AlchemyManagerTest, HugePayoutsSaturate) {
    // A twentieth of INT_MAX is about 107 million, so a thousand items are worth about 107 billion
    // gold, far beyond an int, even before the level multiplies the experience.
    const GameItem priceless = Item(0, false, INT_MAX);
    const Result result = AlchemyManager::CalculateDissolveReward(priceless, 1000, 60);
    EXPECT_EQ(result.gold, INT_MAX);
    EXPECT_EQ(result.exp, INT_MAX);
    // A scroll count worked out from a wrapped experience value could come out as zero or
    // negative.
    EXPECT_GT(result.scrolls, 0);
}

constexpr int kRelic = 7101, kBarred = 7102, kFeather = 7103;

// Opens an alchemy panel over the player fixture with three extra items in the database. Relic and
// feather have the same quality, use and price, so both have base 85; they differ in weight, which
// matters when the coins must fit. The idol is barred from alchemy.
class AlchemyPanelTest : public game::testing::PlayerTest {
protected:
    AlchemyPanelTest() {
        auto relic = game::testing::MakeItem(kRelic, "Old Relic", 100);
        relic->quality = 5;
        relic->isUsable = true;
        relic->serverPrice = 1000;
        database.items.push_back(relic);
        auto barred = game::testing::MakeItem(kBarred, "Sealed Idol", 100);
        barred->excludeFromAlchemy = true;
        database.items.push_back(barred);
        auto feather = game::testing::MakeItem(kFeather, "Feather", 1);
        feather->quality = 5;
        feather->isUsable = true;
        feather->serverPrice = 1000;
        database.items.push_back(feather);

        panel = BuildPanel<AlchemyPanel>(nullptr, "alchemyPanel");
        BuildAlchemyPanelParts(panel);
        test.Step();
        panel->Open();
        test.Step();
    }

    // Drops `qty` of the bag's stack into the cauldron, as the picker hands it over.
    void Embed(const std::shared_ptr<PlayerItem>& stack, int qty) {
        // Embedding leaves the stack in the bag. The panel holds the chosen stack and quantity,
        // and the items go only when RunAlchemy succeeds.
        panel->embedItemWidget->HandleSelected(PopupSelectItemSelectedItem{stack, qty});
    }
    // Hands back the same pointer it gave to the bag, so a test can embed that stack or look it up
    // again.
    std::shared_ptr<PlayerItem> BagStack(int itemId, int qty) {
        auto stack = Stack(itemId, qty);
        bag().AddToInventory(stack, true);
        return stack;
    }
    std::vector<std::string> Labels() const {
        return {panel->expRewardText->text(), panel->goldRewardText->text(), panel->scrollsRewardText->text()};
    }
    // Each shown step as "done", "todo", with "*" for the current one.
    std::vector<std::string> Steps() const {
        // Hidden steps are left out, so the length of the list is also the number of steps shown.
        // A step counts as done when its icon is its completeIcon sprite.
        std::vector<std::string> out;
        for (const auto& step : panel->stepperWidget->stepWidgets) {
            if (!step->gameObject()->activeSelf()) continue;
            std::string mark = step->icon->sprite() == step->completeIcon ? "done" : "todo";
            if (step->activeBadge->activeSelf()) mark += "*";
            out.push_back(mark);
        }
        return out;
    }
    // The level follows from the experience, so this overwrites exp. Call it before Embed, which
    // already works out the payout shown, and before noting exp for a later comparison.
    void LevelTo(int level) { character->exp = game::testing::ExpOfLevel(level); }

    AlchemyPanel* panel = nullptr;
};

TEST_F(AlchemyPanelTest, EmbeddingShowsThePayoutAndEmptyingByHandResetsIt) {
    EXPECT_EQ(Labels(), (std::vector<std::string>{"+0", "+0", "0x"}));
    EXPECT_EQ(Steps(), (std::vector<std::string>{"todo", "todo*", "todo"}));
    LevelTo(40);
    // The payout counts the 10 embedded pieces and not the 12 in the bag: 85 * 10 = 850 gold.
    Embed(BagStack(kRelic, 12), 10);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"+40800", "+850", "8x"}));
    EXPECT_EQ(Steps(), (std::vector<std::string>{"done", "done", "todo"}));

    panel->gameObject()->Find("embedItemWidget/Clear")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"+0", "+0", "0x"}));
    // The stored result has to be cleared along with the labels, or the panel would keep a payout
    // for an item that is gone.
    EXPECT_EQ(panel->currentResult, Result{});
}

TEST_F(AlchemyPanelTest, RefusedItemWarnsAndThenDissolvingAsksForAnItem) {
    auto idol = BagStack(kBarred, 1);
    Embed(idol, 1);
    EXPECT_EQ(panel->embedItemWidget->currentPlayerItem->qty, 1) << "the item stays shown";
    EXPECT_EQ(Labels(), (std::vector<std::string>{"+0", "+0", "0x"}));
    // The refused idol is still displayed, yet the panel treats the cauldron as empty and asks for
    // an item.
    panel->RunAlchemy();
    EXPECT_EQ(Toasts(), (std::vector<std::pair<std::string, ToastType>>{
                            {"This item cannot be used in alchemy.", ToastType::Warning},
                            {"First, throw an item into the cauldron", ToastType::Error}}));
    EXPECT_EQ(bag().GetItemQty(*idol), 1);
}

TEST_F(AlchemyPanelTest, UsedUpStackIsDestroyedAndNothingIsRemoved) {
    auto relic = BagStack(kRelic, 1);
    relic->isUsedByCharges = true;
    Embed(relic, 1);
    // Drops whatever embedding announced, so the list below holds just the toasts of the dissolve.
    ForgetToasts();
    panel->RunAlchemy();
    EXPECT_EQ(Toasts(), (std::vector<std::pair<std::string, ToastType>>{{"This item is destroyed", ToastType::Error}}));
    EXPECT_EQ(bag().GetItemQty(*relic), 1);
    EXPECT_TRUE(Paths().empty());
}

TEST_F(AlchemyPanelTest, KnightDissolvingEightScrollsGainsEightFightingBookUsesAndOneToast) {
    // The scrolls train the fighting skill of the weapon in hand, so a sword is equipped to make
    // the gain show up in sword and swordHits.
    auto sword = BagStack(kSword, 1);
    bag().AddToEq(SlotType::OneHanded, sword);
    LevelTo(40);
    const int expBefore = character->exp;
    const PlayerSkills skillsBefore = character->skills;
    auto relic = BagStack(kRelic, 10);
    Embed(relic, 10);
    ForgetToasts();
    panel->RunAlchemy();

    EXPECT_EQ(character->exp, expBefore + 44880) << "the 40800 paid, with the character's own 10 %";
    EXPECT_EQ(bag().GetTotalGold(), 850);
    EXPECT_EQ(bag().GetItemQty(*Stack(kRelic)), 0);
    const PlayerSkills skillsAfter = character->skills;
    // The expected gain is not written out as numbers: the skills are put back and the eight book
    // uses are replayed from the same start, with the sword still equipped.
    character->skills = skillsBefore;
    for (int i = 0; i < 8; ++i) UseItemEvents::UseFightingMasteryBook(true);
    EXPECT_EQ(skillsAfter.sword, character->skills.sword);
    EXPECT_EQ(skillsAfter.swordHits, character->skills.swordHits);
    // Guards against a match in which neither the dissolve nor the replay changed the skill.
    EXPECT_NE(skillsAfter.swordHits + 100 * skillsAfter.sword, skillsBefore.swordHits + 100 * skillsBefore.sword);

    // The toasts are read after the replay, so a count of 1 also requires that the eight direct
    // calls add no such toast.
    auto texts = ToastTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Your fighting skill is rising!"), 1);
    // The toast names the payout before the character's 10 % is added.
    EXPECT_EQ(texts.front(), "+40800 exp!");
    // The posts are not awaited, so they may arrive in any order.
    auto paths = Paths();
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"/character/base-update", "/character/inventory-update",
                                               "/character/skills-update"}));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"+0", "+0", "0x"})) << "the cauldron is emptied";
    EXPECT_EQ(panel->embedItemWidget->currentPlayerItem, nullptr);
}

TEST_F(AlchemyPanelTest, DissolveShowsTheEffectForTwoSeconds) {
    Embed(BagStack(kRelic, 1), 1);
    panel->RunAlchemy();
    EXPECT_TRUE(panel->effectObject->activeSelf());
    test.RunFor(2.1f);
    EXPECT_FALSE(panel->effectObject->activeSelf());
}

TEST_F(AlchemyPanelTest, StackGoneFromTheBagMeanwhilePaysNothing) {
    auto relic = BagStack(kRelic, 3);
    Embed(relic, 3);
    // Three pieces stay embedded while the bag holds only two, so the dissolve must find the
    // shortage itself.
    bag().RemoveFromInventory(Stack(kRelic, 1));
    const int expBefore = character->exp;
    ForgetToasts();
    panel->RunAlchemy();
    EXPECT_EQ(Toasts(), (std::vector<std::pair<std::string, ToastType>>{
                            {"Ops, you don't have this item in your inventory!", ToastType::Warning}}));
    EXPECT_EQ(character->exp, expBefore);
    EXPECT_EQ(bag().GetTotalGold(), 0);
    // No part of the payout is made for the two pieces that are still there.
    EXPECT_EQ(bag().GetItemQty(*relic), 2);
    EXPECT_EQ(panel->embedItemWidget->currentPlayerItem, nullptr);
    EXPECT_TRUE(Paths().empty());
}

TEST_F(AlchemyPanelTest, CoinsThatWouldNotFitChangeNothing) {
    auto feathers = BagStack(kFeather, 10);
    // Full but for less than the 58 coins of 850 gold weigh, even with the feathers gone.
    const int stoneWeight = Stack(kStone)->gameItem()->GetWeight();
    // The division rounds down, so the capacity left over is less than the weight of one stone.
    bag().AddToInventory(Stack(kStone, character->GetCap() / stoneWeight), true);
    // Checks the setup: 850 gold is 8 coins of 100 and 50 single ones, 58 in all, and the 10
    // stands for the weight the ten feathers would free.
    ASSERT_LT(character->GetCap() + 10, 58 * Stack(kGoldCoin)->gameItem()->GetWeight());
    LevelTo(1);
    Embed(feathers, 10);
    const int expBefore = character->exp;
    ForgetToasts();
    panel->RunAlchemy();
    EXPECT_EQ(Toasts(),
              (std::vector<std::pair<std::string, ToastType>>{{"This item is too heavy.", ToastType::Error}}));
    EXPECT_EQ(character->exp, expBefore);
    EXPECT_EQ(bag().GetItemQty(*feathers), 10);
    EXPECT_TRUE(Paths().empty());
}

}  // namespace
}  // namespace alchemy_test
