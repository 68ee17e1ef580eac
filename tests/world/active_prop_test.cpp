// The battle grid's pick-up props in a real battle: each takes effect once and is removed.
#include "battle/battle_controller.h"
#include "battle/battle_spell_effects_manager.h"
#include "battle/battle_status_manager.h"
#include "battle/battle_statuses.h"
#include "battle/idle_battle_timer_rewards_manager.h"
#include "engine/core/game_object.h"
#include "tests/support/battle_harness.h"
#include "ui/object_pool.h"
#include "world/gold_sack_active_prop.h"
#include "world/heal_rock_active_prop.h"
#include "world/paralyze_rock.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// The player's cell with a prop of kind T shown on it, as the grid would place it.
template <class T>
T* PropOnPlayerCell(BattleHarness& h) {
    // Searches the variants that already sit on the cell and switches on the first that has a T.
    // The object, the cell's pointer and its flag are set together, because taking a prop and
    // ExpectRemoved depend on them agreeing.
    GridCell* cell = h.Node(4, 3)->gridCell.get();
    for (const auto& variant : cell->activePropsObjects) {
        if (T* prop = variant->GetComponent<T>()) {
            variant->SetActive(true);
            cell->activePropGo = variant;
            cell->isActivePropActive = true;
            return prop;
        }
    }
    // No variant of this kind on the cell: nothing has been switched on and the cell is unchanged.
    return nullptr;
}

// Counts the effects currently out of the pool, so a test expecting 1 relies on no other shimmer
// being active in its battle.
size_t Shimmers(BattleHarness& h) {
    return h.Controller()->battleSpellEffectsManager->blueshimmerObjectPool->GetActiveObjects().size();
}

// Matches by identity of the battle character, so two enemies with equal data are still told
// apart.
std::vector<std::shared_ptr<BattleStatus>> StatusesOn(BattleHarness& h, CharacterBaseController* who) {
    std::vector<std::shared_ptr<BattleStatus>> out;
    for (const auto& status : h.Controller()->battleStatusManager->battleStatusList)
        if (status->target.get() == who->battleCharacter.get()) out.push_back(status);
    return out;
}

// Needs an earlier PropOnPlayerCell. Removal hides the prop but leaves the cell's pointer set,
// which is why the object can still be read here.
void ExpectRemoved(BattleHarness& h) {
    GridCell* cell = h.Node(4, 3)->gridCell.get();
    EXPECT_FALSE(cell->isActivePropActive);
    EXPECT_FALSE(cell->activePropGo->activeSelf());
}

// Ten minutes are 600 seconds: a rate of 0.02 gives 12 and 1.0 gives 600. A rate of 0.01 would
// give 6, which is under 10, so a handful from 5 to 10 is drawn instead; it is random, hence the
// fifty tries.
TEST(GoldSackTest, TenMinutesOfTheIdleGoldRateOrAFewCoins) {
    EXPECT_EQ(GoldSackActiveProp::GoldFor(0.02f), 12);
    for (int k = 0; k < 50; ++k) {
        const int drawn = GoldSackActiveProp::GoldFor(0.01f);
        EXPECT_GE(drawn, 5);
        EXPECT_LE(drawn, 10);
    }
    EXPECT_EQ(GoldSackActiveProp::GoldFor(1.0f), 600);
}

TEST(GoldSackTest, TakingItAddsTheGoldSavesTheBagAndShimmers) {
    BattleHarness h;
    h.AddMonster("Slime", 100);
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    const int before = h.Character().playerInventory.GetTotalGold();
    // Settling first lets requests from the battle's start finish, so they fall into the baseline
    // count and not into the sack's.
    h.Settle();
    const size_t saves = h.Posts("character/inventory-update").size();

    auto* sack = PropOnPlayerCell<GoldSackActiveProp>(h);
    ASSERT_NE(sack, nullptr);
    h.Node(4, 3)->gridCell->TryToGetActiveProp();
    h.Settle();

    // Ten minutes of the character's idle gold rate, or a drawn handful when that is below 10.
    const int gained = h.Character().playerInventory.GetTotalGold() - before;
    // The cast drops the fraction, as 9.8 becomes 9, so "more than 9" below means ten or more
    // whole coins.
    const int tenMinutes = static_cast<int>(IdleBattleTimerRewardsManager::GetRewardPerSecond().gold * 600);
    if (tenMinutes > 9) {
        EXPECT_EQ(gained, tenMinutes);
    } else {
        EXPECT_GE(gained, 5);
        EXPECT_LE(gained, 10);
    }
    // Exactly one more save: taking the sack must neither skip the inventory update nor send it
    // twice.
    EXPECT_EQ(h.Posts("character/inventory-update").size(), saves + 1);
    EXPECT_EQ(h.Toasts().back(), "+" + std::to_string(gained) + " gold.");
    EXPECT_EQ(Shimmers(h), 1u);
    ExpectRemoved(h);

    // Taken once: a second step on the cell gives nothing more.
    h.Node(4, 3)->gridCell->TryToGetActiveProp();
    EXPECT_EQ(h.Character().playerInventory.GetTotalGold() - before, gained);
}

TEST(HealRockTest, HpAndManaBackToFullCappedAtTheMaximum) {
    struct Case {
        const char* what;
        bool full;
    } cases[] = {{"worn down", false}, {"already full", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new battle for each case gives the cell an unused prop and starts the shimmer count
        // from nothing.
        BattleHarness h;
        h.AddMonster("Slime", 100);
        ASSERT_TRUE(h.StartBattle({"Slime"}));
        BattleState& player = *h.States()->playerBattleState;
        // The full case guards the cap: healing on top of the maximum must leave both values at
        // it.
        player.currentHp = c.full ? player.maxHp : 1;
        player.currentMana = c.full ? player.maxMana : 0;
        PropOnPlayerCell<HealRockActiveProp>(h);
        h.Node(4, 3)->gridCell->TryToGetActiveProp();
        EXPECT_EQ(player.currentHp, player.maxHp);
        EXPECT_EQ(player.currentMana, player.maxMana);
        EXPECT_EQ(Shimmers(h), 1u);
        ExpectRemoved(h);
    }
}

// One enemy is alive and visible, one is dead and one is hidden, so exactly the first may receive
// the status.
TEST(ParalyzeRockTest, StandingShownEnemiesFreezeTwoSecondsApartWithoutBroadcast) {
    BattleHarness h;
    h.AddMonster("Slime", 100);
    h.AddMonster("Rat", 100);
    h.AddMonster("Bat", 100);
    ASSERT_TRUE(h.StartBattle({"Slime", "Rat", "Bat"}));
    h.Enemy(1)->battleCharacter->battleState->isDead = true;
    h.Enemy(2)->gameObject()->SetActive(false);
    // Remembers how many events had been sent before the prop is taken, so the loop below looks at
    // later ones alone.
    const size_t sent = h.SentToParty().size();

    PropOnPlayerCell<ParalyzeRock>(h);
    h.Node(4, 3)->gridCell->TryToGetActiveProp();

    auto frozen = StatusesOn(h, h.Enemy(0));
    ASSERT_EQ(frozen.size(), 1u);
    EXPECT_EQ(frozen[0]->type, BattleStatusType::Paralyze);
    EXPECT_EQ(frozen[0]->interval, ParalyzeRock::kIntervalMs);
    // The player is recorded as the source of the freeze, not the rock.
    EXPECT_EQ(frozen[0]->instigator.get(), h.Player()->battleCharacter.get());
    EXPECT_TRUE(StatusesOn(h, h.Enemy(1)).empty());
    EXPECT_TRUE(StatusesOn(h, h.Enemy(2)).empty());
    // Other kinds of event may still go to the party; just a battle status among the new ones
    // fails the test.
    for (size_t k = sent; k < h.SentToParty().size(); ++k)
        EXPECT_NE(h.SentToParty()[k].second.type, MultiplayerBattleEventType::BattleStatus);
    EXPECT_EQ(Shimmers(h), 1u);
    ExpectRemoved(h);
}

TEST(ActivePropTest, BeforeTheBattleHasBegunAPropGivesNothingAndIsRemoved) {
    BattleHarness h;
    h.AddMonster("Slime", 100);
    // Holding the models back keeps the opened battle from beginning, which the assertion on
    // isBattleBegun confirms before anything is taken.
    h.HoldModels();
    ASSERT_TRUE(h.OpenBattle({"Slime"}));
    ASSERT_FALSE(h.Battle()->isBattleBegun);
    const int gold = h.Character().playerInventory.GetTotalGold();
    BattleState& player = *h.States()->playerBattleState;
    player.currentHp = 1;
    // Both kinds use the same cell in turn; each placement sets the cell's flag again after the
    // previous removal.
    for (int kind = 0; kind < 2; ++kind) {
        if (kind == 0) PropOnPlayerCell<GoldSackActiveProp>(h);
        else PropOnPlayerCell<HealRockActiveProp>(h);
        h.Node(4, 3)->gridCell->TryToGetActiveProp();
        ExpectRemoved(h);
    }
    EXPECT_EQ(h.Character().playerInventory.GetTotalGold(), gold);
    EXPECT_EQ(player.currentHp, 1);
    // No baseline is needed here: not one inventory save may have been sent since the harness was
    // created.
    EXPECT_TRUE(h.Posts("character/inventory-update").empty());
}

}  // namespace
}  // namespace game::testing
