#include "battle/auto_battle_manager.h"
#include "battle/battle_bar_widget.h"
#include "battle/character_base_controller.h"
#include "battle/enemy_ai.h"
#include "battle/turn_battle_manager.h"
#include "engine/testing/log_capture.h"
#include "tests/support/battle_harness.h"
#include "ui/slider_timer_widget.h"
#include "ui/ui_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace game::testing {
namespace {

// The enemy's turn never ends on its own: the watchdog has to pass it on.
void Stall(CharacterBaseController* enemy) { enemy->enemyAi = nullptr; }

// How long an enemy of these tests takes over its turn before it passes.
constexpr float kEnemyPassSeconds = 0.5f;

// The turn indexes the battle passes through, one entry per change, over `seconds`. The enemies
// play no turn of their own here: each passes its turn after a short pause, as a combatant
// whose attack is over would.
std::vector<int> TurnsOver(BattleHarness& h, float seconds, std::vector<float>* startedAt = nullptr) {
    std::vector<int> seen{h.Turns()->currentIndexTurn};
    uint64_t serial = h.Turns()->turnSerial;
    float elapsed = 0;
    float turnStart = 0;
    while (elapsed < seconds) {
        for (auto& enemy : h.Battle()->enemies)
            if (enemy) Stall(enemy.get());
        if (!h.Turns()->IsPlayerTurn() && elapsed - turnStart >= kEnemyPassSeconds - 1e-4f)
            h.Turns()->EndEnemyTurn(serial);
        h.Step();
        elapsed += 1.0f / 60;
        if (h.Turns()->turnSerial != serial) {
            serial = h.Turns()->turnSerial;
            turnStart = elapsed;
            seen.push_back(h.Turns()->currentIndexTurn);
            if (startedAt) startedAt->push_back(elapsed);
        }
    }
    return seen;
}

bool GridShown(BattleHarness& h) { return h.BoardText().find('+') != std::string::npos; }

TEST(TurnOrderTest, ThePlayerThenEachEnemyInOrderThenThePlayerAgain) {
    BattleHarness h;
    h.AddMonster("Slime");
    h.AddMonster("Rat");
    ASSERT_TRUE(h.StartBattle({"Slime", "Rat"}));
    ASSERT_EQ(h.Turns()->currentIndexTurn, 1);
    // The player does nothing: 6 s, then each enemy passes after its pause.
    std::vector<int> seen = TurnsOver(h, 14.5f);
    ASSERT_GE(seen.size(), 7u);
    EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 7), (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_TRUE(h.ErrorReports().empty());
}

TEST(TurnOrderTest, ACompanionJoiningDuringTurnTwoActsAfterTheLastEnemy) {
    BattleHarness h;
    h.AddMonster("Slime");
    h.AddMonster("Rat");
    auto helper = h.AddMonster("Helper");
    ASSERT_TRUE(h.StartBattle({"Slime", "Rat"}));
    ASSERT_TRUE(h.RunUntilTurn(2));
    h.Controller()->RegisterEnemyBattleStatesAfterBattleBegin(*helper, false, 0, "");
    EXPECT_EQ(h.States()->enemiesBattleStates.back()->turnBattleCharacterIndex, 4);
    h.Battle()->SpawnEnemy(helper, 2, h.Node(5, 8)->worldPosition);
    EXPECT_EQ(TurnsOver(h, 3), (std::vector<int>{2, 3, 4, 1}));
    EXPECT_TRUE(h.ErrorReports().empty());
}

TEST(TurnOrderTest, ADeadEnemysTurnPassesAtOnceWithoutItsAi) {
    BattleHarness h;
    h.AddMonster("Slime");
    h.AddMonster("Rat");
    ASSERT_TRUE(h.StartBattle({"Slime", "Rat"}));
    h.States()->enemiesBattleStates[0]->isDead = true;
    Stall(h.Enemy(1));
    h.Turns()->EndPlayerTurn();
    // Turn 2 began and ended within the call: the Rat already has its turn.
    EXPECT_EQ(h.Turns()->currentIndexTurn, 3);
    EXPECT_EQ(TurnsOver(h, kEnemyPassSeconds + 0.1f), (std::vector<int>{3, 1}));
}

TEST(TurnTimerTest, TheManualTurnEndsSixSecondsAfterItStarts) {
    BattleHarness h;
    h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    ASSERT_TRUE(GridShown(h));
    ASSERT_TRUE(UiController::currentBattleBarWidget);
    EXPECT_FALSE(UiController::currentBattleBarWidget->isLocked);
    h.RunFor(5.9f);
    EXPECT_EQ(h.Turns()->currentIndexTurn, 1);
    h.RunFor(0.2f);
    EXPECT_EQ(h.Turns()->currentIndexTurn, 2);
    EXPECT_FALSE(GridShown(h));
    EXPECT_TRUE(UiController::currentBattleBarWidget->isLocked);
}

TEST(TurnTimerTest, TheIdleTurnEndsOneAndAHalfSecondsAfterItsActions) {
    struct Case {
        bool rune;
        float end;
    };
    for (const Case& c : {Case{false, 1.6f}, Case{true, 1.7f}}) {
        SCOPED_TRACE(c.rune);
        CharacterFixture fixture;
        fixture.battleConfig.isAutoAttack = true;
        BattleHarness h(fixture);
        h.AddMonster("Slime");
        ASSERT_TRUE(h.StartBattle({"Slime"}));
        ASSERT_TRUE(h.Idle()->isIdleBattle);
        float start = 0;
        // The idle actions put a rune on the multi-action button; locked, its taps start nothing,
        // so only the routine's own waits count.
        AutoBattleManager* autoBattle = h.Battle()->autoBattleManager.get();
        if (c.rune) autoBattle->SetVariant(BattleMultiActionButtonType::Rune);
        autoBattle->LockBattleMultiActionButton();
        float elapsed = start;
        while (h.Turns()->currentIndexTurn == 1 && elapsed < 5) {
            h.Step();
            elapsed += 1.0f / 60;
        }
        EXPECT_NEAR(elapsed, c.end, 0.05f);
    }
}

TEST(EnemyTurnWatchdogTest, AStuckEnemyTurnIsPassedOnAfterFifteenSecondsAndReportedOnce) {
    BattleHarness h;
    h.AddMonster("Slime");
    h.AddMonster("Rat");
    ASSERT_TRUE(h.StartBattle({"Slime", "Rat"}));
    Stall(h.Enemy(0));
    Stall(h.Enemy(1));
    h.Turns()->EndPlayerTurn();
    ASSERT_EQ(h.Turns()->currentIndexTurn, 2);
    h.RunFor(14.9f);
    EXPECT_EQ(h.Turns()->currentIndexTurn, 2);
    EXPECT_TRUE(h.ErrorReports().empty());
    h.RunFor(0.2f);
    EXPECT_EQ(h.Turns()->currentIndexTurn, 3);
    EXPECT_EQ(h.ErrorReports(), std::vector<std::string>{"SingleEnemyTurnTimer"});
    const auto reports = h.Posts("system/error");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].value("stackTrace", std::string()), "SingleEnemyTurnTimer");
}

TEST(EnemyTurnWatchdogTest, ATurnEndedInTimeSendsNoReportEvenWhenThePlayersNextTurnIsLong) {
    BattleHarness h;
    h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    h.Turns()->EndPlayerTurn();
    ASSERT_EQ(TurnsOver(h, kEnemyPassSeconds + 0.1f), (std::vector<int>{2, 1}));
    // The player starts an action that takes long: the countdown is off.
    h.Turns()->ForceCancelSliderTimer();
    h.RunFor(30);
    EXPECT_EQ(h.Turns()->currentIndexTurn, 1);
    EXPECT_TRUE(h.ErrorReports().empty());
}

TEST(EnemyTurnWatchdogTest, AfterTheBattleHasEndedNoTurnStartsAndNoReportIsSent) {
    BattleHarness h;
    h.AddMonster("Slime");
    h.AddMonster("Rat");
    ASSERT_TRUE(h.StartBattle({"Slime", "Rat"}));
    Stall(h.Enemy(0));
    h.Turns()->EndPlayerTurn();
    ASSERT_EQ(h.Turns()->currentIndexTurn, 2);
    h.Controller()->StopBattle();
    h.RunFor(20);
    EXPECT_EQ(h.Turns()->currentIndexTurn, 2);
    EXPECT_TRUE(h.ErrorReports().empty());
    // A late end finds the battle over.
    h.Turns()->EndEnemyTurn();
    EXPECT_EQ(h.Turns()->currentIndexTurn, 2);
}

TEST(PartyTurnsTest, ThePlayerIndexStaysBetweenTurnsWithTheGridHiddenTheBarLockedAndNoWatchdog) {
    BattleHarness h;
    h.AddMonster("Slime");
    auto encounter = std::make_shared<Encounter>();
    encounter->isMultiplayerBattle = true;
    encounter->multiplayerMonsters.push_back({"m1", "Slime"});
    ASSERT_TRUE(h.StartBattle(encounter));
    EXPECT_TRUE(h.Turns()->IsPlayerTurn());
    EXPECT_TRUE(UiController::currentBattleBarWidget->isLocked);
    EXPECT_FALSE(GridShown(h));

    h.Turns()->StartPlayerTurnOnMultiplayerBattle();
    EXPECT_TRUE(GridShown(h));
    EXPECT_FALSE(UiController::currentBattleBarWidget->isLocked);
    h.RunFor(6.1f);
    EXPECT_TRUE(h.Turns()->IsPlayerTurn());
    EXPECT_TRUE(UiController::currentBattleBarWidget->isLocked);
    EXPECT_FALSE(GridShown(h));
    auto logs = h.Logs();
    EXPECT_NE(std::find(logs.begin(), logs.end(), "StartPlayerTurnOnMultiplayerBattle"), logs.end());
    EXPECT_NE(std::find(logs.begin(), logs.end(), "SetNextCharacterTurn"), logs.end());

    // A monster this client controls takes its turn: no watchdog ends it.
    h.Turns()->BeginControlledTurn();
    h.Turns()->OnEnemyTurn();
    EXPECT_FALSE(h.Turns()->_singleEnemyTurnTimer);
    h.RunFor(20);
    EXPECT_TRUE(h.ErrorReports().empty());
}

TEST(TurnSerialTest, AnEnemyTurnEndArrivingAfterTheWatchdogEndsNothing) {
    BattleHarness h;
    h.AddMonster("Slime");
    h.AddMonster("Rat");
    ASSERT_TRUE(h.StartBattle({"Slime", "Rat"}));
    Stall(h.Enemy(0));
    Stall(h.Enemy(1));
    h.Turns()->EndPlayerTurn();
    uint64_t stuck = h.Turns()->turnSerial;
    h.RunFor(15.05f);
    ASSERT_EQ(h.Turns()->currentIndexTurn, 3);
    // The stuck attack routine finally ends "its" turn: the Rat's turn goes on.
    h.Turns()->EndEnemyTurn(stuck);
    EXPECT_EQ(h.Turns()->currentIndexTurn, 3);
    EXPECT_TRUE(h.LogEntries().AnyContains("EndEnemyTurn of turn"));
}

TEST(TurnSerialTest, ADelayedEndOfThePreviousPlayerTurnLeavesTheNewOneRunning) {
    BattleHarness h;
    h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    h.Turns()->DelayedEndPlayerTurn(3);
    h.Turns()->EndPlayerTurn();
    std::vector<float> startedAt;
    std::vector<int> seen = TurnsOver(h, 6.8f, &startedAt);
    // The Slime passes after its pause, the new player turn runs its whole 6 s.
    ASSERT_EQ(seen, (std::vector<int>{2, 1, 2}));
    EXPECT_NEAR(startedAt[1] - startedAt[0], TurnBattleManager::ManualTurnSeconds, 0.05f);
}

}  // namespace
}  // namespace game::testing
