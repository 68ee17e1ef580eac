// The food regeneration and the two boost countdowns on the engine's clock.
#include "engine/core/game_object.h"
#include "model/exp_boost_manager.h"
#include "model/expedition_time_boost_manager.h"
#include "model/global_variables.h"
#include "model/hp_mana_bar.h"
#include "model/hp_mana_regen_manager.h"
#include "tests/support/player_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace game::testing {
namespace {

// Records what the managers tell a bar to show, so the tests can read plain fields. feedValue
// starts at -1 to tell a bar that was never given a food time from one that was given 0.
class IconBar : public HpManaBar {
public:
    void ShowFeedTime(int feedTime) override {
        feedShown = true;
        feedValue = feedTime;
    }
    void HideFeedTime() override { feedShown = false; }
    void ShowExpBoostIcon(bool shown) override { expBoost = shown; }
    void ShowExpeditionTimeBoostIcon(bool shown) override { expeditionBoost = shown; }
    void RefreshWithPlayerCharacterState() override { ++characterRedraws; }
    void RefreshWithBattleState() override { ++battleRedraws; }

    bool feedShown = false, expBoost = false, expeditionBoost = false;
    int feedValue = -1, characterRedraws = 0, battleRedraws = 0;
};

// Puts the three tickers on children of one root and gives the character 1 HP and 1 mana, so that
// gains have room below the maximum.
class CharacterTickersTest : public PlayerTest {
protected:
    CharacterTickersTest() {
        auto* root = engine::GameObject::Create("tickers");
        regen = engine::GameObject::Create("regen", root)->AddComponent<HpManaRegenManager>();
        expBoost = engine::GameObject::Create("expBoost", root)->AddComponent<ExpBoostManager>();
        expeditionBoost = engine::GameObject::Create("expeditionBoost", root)->AddComponent<ExpeditionTimeBoostManager>();
        test.Step();
        // Registered on the regeneration manager alone, yet the boost tests read their icons from
        // the same bar, so this one registration serves all three tickers.
        regen->RegisterHpManaWidget(&bar);
        character->currentHp = 1;
        character->currentMana = 1;
    }
    ~CharacterTickersTest() override {
        // The manager was given the address of a fixture member, so the bar is taken off before it
        // dies. The callback and the battle flags are static and would carry over into the next
        // test; the callback also captures a test's locals by reference.
        regen->UnregisterHpManaWidget(&bar);
        HpManaRegenManager::incrementPlayerInBattle = nullptr;
        GlobalVariables::isInBattle = false;
        GlobalVariables::isInBattleAndFighting = false;
    }
    // Starts a ticker half way into its first period, so later ticks fall between whole runs
    // of the clock and the few frames a post takes to settle move none of them.
    void Start(CharacterTicker* ticker) {
        ticker->Initialize();
        test.RunFor(CharacterTicker::kTickSeconds / 2);
    }
    // Runs `n` whole ticks of the 3 s clock.
    void Ticks(int n) { test.RunFor(n * CharacterTicker::kTickSeconds); }
    // Counts all base updates posted so far, so later checks in a test compare running totals, not
    // new posts.
    long BaseUpdates() {
        auto paths = Paths();
        return std::count(paths.begin(), paths.end(), "/character/base-update");
    }

    IconBar bar;
    HpManaRegenManager* regen = nullptr;
    ExpBoostManager* expBoost = nullptr;
    ExpeditionTimeBoostManager* expeditionBoost = nullptr;
};

TEST_F(CharacterTickersTest, TheLastUnitOfFoodShowsThenGainsThenTheIconGoes) {
    character->feedTime = 1;
    // Called directly, not through Start, because the edge of the first period matters here: 2.9 s
    // is before the first tick and 3.1 s after it.
    regen->Initialize();
    test.RunFor(2.9f);
    EXPECT_EQ(character->feedTime, 1) << "the first tick comes 3 s after the start";
    test.RunFor(0.2f);
    EXPECT_TRUE(bar.feedShown);
    EXPECT_EQ(bar.feedValue, 1) << "the value before the tick's use";
    // A tick normally takes two units of food, but a last single unit ends at 0, not -1. It still
    // earns the full gain of 10 HP (1 to 11) and 4 mana (1 to 5).
    EXPECT_EQ(character->feedTime, 0);
    EXPECT_EQ(character->currentHp, 11);
    EXPECT_EQ(character->currentMana, 5);
    EXPECT_EQ(bar.characterRedraws, 1);
    Ticks(1);
    EXPECT_FALSE(bar.feedShown);
    EXPECT_EQ(character->currentHp, 11) << "no food, no gain";
}

TEST_F(CharacterTickersTest, FullHpAndManaStillUseFoodAndStayAtTheMaximum) {
    character->currentHp = character->GetMaxHp();
    character->currentMana = character->GetMaxMana();
    character->feedTime = 10;
    Start(regen);
    Ticks(2);
    EXPECT_EQ(character->feedTime, 6);
    EXPECT_EQ(character->currentHp, character->GetMaxHp());
    EXPECT_EQ(character->currentMana, character->GetMaxMana());
}

TEST_F(CharacterTickersTest, ThirtyOneFedTicksPostTheBaseDataOnce) {
    character->feedTime = 300;
    Start(regen);
    Ticks(30);
    EXPECT_EQ(BaseUpdates(), 0);
    Ticks(1);
    EXPECT_EQ(BaseUpdates(), 1);
    EXPECT_EQ(regen->playerSaveStacks, 0);
}

TEST_F(CharacterTickersTest, ABattleTickStartsTheCountAgainAndGainsGoToTheBattle) {
    int battleHp = 0, battleMana = 0;
    HpManaRegenManager::incrementPlayerInBattle = [&](int hp, int mana) {
        battleHp += hp;
        battleMana += mana;
    };
    character->feedTime = 300;
    Start(regen);
    // Thirty ticks bring the count one short of a post. The battle ticks that follow clear it, so
    // the 30 after the battle fall one short again.
    Ticks(30);
    const int hpBeforeBattle = character->currentHp;
    GlobalVariables::isInBattle = true;
    Ticks(1);
    EXPECT_EQ(battleHp, 0) << "between fights nothing is gained";
    GlobalVariables::isInBattleAndFighting = true;
    Ticks(1);
    EXPECT_EQ(battleHp, 10);
    EXPECT_EQ(battleMana, 4);
    EXPECT_EQ(bar.battleRedraws, 1);
    EXPECT_EQ(character->currentHp, hpBeforeBattle) << "the character itself gains nothing in battle";
    GlobalVariables::isInBattle = false;
    GlobalVariables::isInBattleAndFighting = false;
    Ticks(30);
    EXPECT_EQ(BaseUpdates(), 0);
    // 30 + 1 + 1 + 30 = 62 ticks took two units each, so food is used up in battle too, even
    // between fights: 300 - 124 = 176.
    EXPECT_EQ(character->feedTime, 300 - 2 * 62);
}

// One unit goes per tick, and a battle neither stops the countdown nor clears its count, unlike
// with the food ticker: the 36th tick falls in a battle and still posts.
TEST_F(CharacterTickersTest, TheExperienceBoostPostsEveryThirtySixTicksThroughBattles) {
    character->expBoostTime = 200;
    Start(expBoost);
    Ticks(35);
    EXPECT_TRUE(bar.expBoost);
    EXPECT_EQ(BaseUpdates(), 0);
    GlobalVariables::isInBattle = true;
    GlobalVariables::isInBattleAndFighting = true;
    Ticks(1);
    EXPECT_EQ(BaseUpdates(), 1);
    Ticks(36);
    EXPECT_EQ(BaseUpdates(), 2);
    Ticks(200 - 72);
    EXPECT_EQ(character->expBoostTime, 0);
    EXPECT_EQ(BaseUpdates(), 5) << "after ticks 36, 72, 108, 144 and 180";
    EXPECT_EQ(expBoost->playerSaveStacks, 200 - 180);
    Ticks(1);
    EXPECT_FALSE(bar.expBoost);
    EXPECT_EQ(expBoost->playerSaveStacks, 20) << "an idle tick counts nothing";
    // The 20 ticks left over and these 16 make 36, which brings the sixth post.
    character->expBoostTime = 16;
    Ticks(16);
    EXPECT_EQ(BaseUpdates(), 6) << "the next boost goes on from the count left over";
}

TEST_F(CharacterTickersTest, TheExpeditionBoostPostsEveryThirtyOneTicks) {
    character->expeditionBoostTime = 40;
    Start(expeditionBoost);
    // The post comes on the 31st tick, five sooner than for the experience boost, and 40 - 31
    // leaves 9 units.
    Ticks(31);
    EXPECT_TRUE(bar.expeditionBoost);
    EXPECT_FALSE(bar.expBoost);
    EXPECT_EQ(BaseUpdates(), 1);
    EXPECT_EQ(character->expeditionBoostTime, 9);
}

TEST_F(CharacterTickersTest, ASecondInitializeLeavesTheRunningTickerAlone) {
    character->feedTime = 300;
    Start(regen);
    Ticks(5);
    regen->Initialize();
    EXPECT_EQ(regen->playerSaveStacks, 5);
    Ticks(1);
    // Six ticks at two units each take 12; a second routine would have taken more in the last of
    // them.
    EXPECT_EQ(character->feedTime, 300 - 12) << "one routine, one use a tick";
}

}  // namespace
}  // namespace game::testing
