/*
 * Plays the auto battle button in a simulated battle and checks which taps count, which enemy is
 * picked, and how attack, rune, loot and dash move the player and end the turn. A test builds a
 * harness, lets Field clear the board, changes battle state directly, then taps and steps frames.
 * The turn serial has to be read before the action, because the end of a turn is recognised by
 * that number changing. Delays are measured from the call of ExpectTurnEndsAfter, so a walk is
 * first run out with RunUntilArrived.
 */
#include "battle/auto_battle_manager.h"

#include "battle/battle_events_manager.h"
#include "battle/battle_multi_action_button.h"
#include "battle/battle_status_manager.h"
#include "battle/battle_statuses.h"
#include "battle/character_attack_controller.h"
#include "battle/character_movement.h"
#include "battle/enemy_ai.h"
#include "battle/grid_cell.h"
#include "engine/ui/toast_feed.h"
#include "tests/support/battle_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace game::testing {
namespace {

constexpr float kFrame = 1.0f / 60;

// A plain field in the player's first turn: no obstacles inside the border, no props, the
// player at (4,3) and one Slime per given cell.
void Field(BattleHarness& h, const std::vector<std::pair<int, int>>& enemyCells) {
    // Enemy k stands on the k-th cell given. A failing ASSERT below leaves only Field, and the
    // calling test goes on with a half-built board.
    std::vector<std::string> names(enemyCells.size(), "Slime");
    h.AddMonster("Slime", 10);
    ASSERT_TRUE(h.StartBattle(names));
    ASSERT_TRUE(h.Turns()->IsPlayerTurn());
    h.ClearInnerObstacles();
    // The list is the way to reach the props, so it is cleared only after each object and its flag
    // are off. A prop left over could be looted and change where the player walks.
    for (auto& cell : h.Grid()->cellsWithProps) {
        cell->activePropGo->SetActive(false);
        cell->isActivePropActive = false;
    }
    h.Grid()->cellsWithProps.clear();
    h.Player()->characterMovement->TeleportTo(h.Node(4, 3)->worldPosition);
    for (size_t k = 0; k < enemyCells.size(); ++k)
        h.Enemy(k)->characterMovement->TeleportTo(h.Node(enemyCells[k].first, enemyCells[k].second)->worldPosition);
}

AutoBattleManager* Auto(BattleHarness& h) { return h.Battle()->autoBattleManager.get(); }
BattleMultiActionButton* Button(BattleHarness& h) { return Auto(h)->BattleMultiActionButton(); }
CharacterMovement* Walker(BattleHarness& h) { return h.Player()->characterMovement.get(); }

// The node alone is too coarse, since a character still walking through the cell maps to it as
// well. The distance check demands that it stands on the cell's centre point.
bool At(BattleHarness& h, CharacterBaseController* who, int x, int y) {
    return h.Grid()->GetNodeFromWorldPosition(who->transform().position()) == h.Node(x, y) &&
           engine::Vector3::Distance(who->transform().position(), h.Node(x, y)->worldPosition) < 1e-4f;
}

void RunUntilArrived(BattleHarness& h) {
    // Five simulated seconds is the limit, so a walk that never finishes cannot hang the test.
    // Running out of time is not reported here; callers check the arrival cell with At.
    float elapsed = 0;
    while (Walker(h)->isMoving && elapsed < 5) {
        h.Step();
        elapsed += kFrame;
    }
}

int LogCount(BattleHarness& h, const std::string& line) {
    std::vector<std::string> logs = h.Logs();
    return static_cast<int>(std::count(logs.begin(), logs.end(), line));
}

int ToastCount(uint64_t cursor, const std::string& text, engine::ToastType type) {
    int n = 0;
    // The cursor comes from ToastFeed::NextSeq just before the action, which keeps toasts raised
    // during set-up out of the count.
    for (const engine::Toast& toast : engine::ToastFeed::Since(cursor))
        if (toast.text == text && toast.type == type) ++n;
    return n;
}

// Every cell within Manhattan distance `reach` of (x, y) but (x, y) itself becomes an obstacle.
void BlockAround(BattleHarness& h, int x, int y, int reach) {
    // With reach 3 this blocks 24 cells, which is every cell the player could walk to in one move.
    // Around (4,3) they span x 1 to 7 and y 0 to 6, so they stay inside the grid.
    for (int dx = -reach; dx <= reach; ++dx)
        for (int dy = -reach; dy <= reach; ++dy)
            if ((dx || dy) && std::abs(dx) + std::abs(dy) <= reach) h.Block(x + dx, y + dy);
}

void KillQuietly(BattleHarness& h, size_t k) {
    // The state is written directly instead of dealing damage. Both fields are set so that a check
    // on either one sees a dead enemy.
    h.States()->enemiesBattleStates[k]->currentHp = 0;
    h.States()->enemiesBattleStates[k]->isDead = true;
}

// Whether the player's turn that was current at `serial` is over `seconds` from now, checked
// just before and just after.
void ExpectTurnEndsAfter(BattleHarness& h, uint64_t serial, float seconds) {
    // For 0.2 s the turn must still be open at about 0.167 s and be over at about 0.233 s, two
    // frames to either side. A delay of one frame or less has no earlier moment to look at, so
    // only the second check runs.
    if (seconds > kFrame) {
        h.RunFor(seconds - 2 * kFrame);
        EXPECT_EQ(h.Turns()->turnSerial, serial) << "ended before " << seconds;
    }
    h.RunFor(4 * kFrame);
    EXPECT_NE(h.Turns()->turnSerial, serial) << "still open after " << seconds;
}

// ---- The button ----

TEST(BattleMultiActionButtonTest, TapsThatStartNothing) {
    struct Case {
        const char* what;
        std::function<void(BattleHarness&)> before;
    } cases[] = {
        {"during an enemy turn", [](BattleHarness& h) { h.Turns()->currentIndexTurn = 2; }},
        {"while locked", [](BattleHarness& h) { Auto(h)->LockBattleMultiActionButton(); }},
        {"after the battle's end", [](BattleHarness& h) { h.Controller()->isBattleEnd = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleHarness h;
        Field(h, {{4, 8}});
        // No living enemy: an accepted base-attack tap says so and nothing else.
        KillQuietly(h, 0);
        // Each case is arranged after Field, because Field itself asserts that the battle started
        // and that it is the player's turn.
        c.before(h);
        Button(h)->OnTap();
        EXPECT_EQ(LogCount(h, "AutoBattleManager No Target"), 0);
        EXPECT_FALSE(Button(h)->wasTapped);
    }
}

TEST(BattleMultiActionButtonTest, OneTapPerVariantAndEverySetVariantTakesAnotherAndShowsIt) {
    BattleHarness h;
    Field(h, {{4, 8}});
    KillQuietly(h, 0);
    Button(h)->OnTap();
    Button(h)->OnTap();
    EXPECT_EQ(LogCount(h, "AutoBattleManager No Target"), 1);
    EXPECT_TRUE(Button(h)->wasTapped);
    EXPECT_NE(h.BoardText().find("button BaseAttack tapped\n"), std::string::npos) << h.BoardText();

    // Setting the variant that is already shown still clears wasTapped, which is what lets the
    // next tap through and brings the log count to 2.
    Auto(h)->SetVariant(BattleMultiActionButtonType::BaseAttack);
    EXPECT_FALSE(Button(h)->wasTapped);
    Button(h)->OnTap();
    EXPECT_EQ(LogCount(h, "AutoBattleManager No Target"), 2);

    // BaseAttack comes last on purpose: its icon is the one still showing when the configs are
    // cleared below.
    struct Look {
        BattleMultiActionButtonType type;
        const char* label;
        const char* icon;
    } looks[] = {{BattleMultiActionButtonType::Rune, "Rune", "multi_action_rune"},
                 {BattleMultiActionButtonType::RunOut, "RunOut", "multi_action_run_out"},
                 {BattleMultiActionButtonType::BaseAttack, "BaseAttack", "multi_action_base_attack"}};
    for (const Look& look : looks) {
        Auto(h)->SetVariant(look.type);
        EXPECT_EQ(Button(h)->CurrentType(), look.type);
        EXPECT_EQ(Button(h)->variantLabel->text(), look.label);
        EXPECT_EQ(Button(h)->icon->sprite(), look.icon);
        EXPECT_EQ(h.Driver().Text("variantLabel"), look.label);
    }
    // A variant without a configured icon keeps the one shown.
    Button(h)->uiConfigs.clear();
    Auto(h)->SetVariant(BattleMultiActionButtonType::Rune);
    EXPECT_EQ(Button(h)->icon->sprite(), "multi_action_base_attack");

    Auto(h)->LockBattleMultiActionButton();
    EXPECT_FLOAT_EQ(Button(h)->canvasGroup->alpha(), 0.7f);
    EXPECT_NE(h.BoardText().find("button Rune locked\n"), std::string::npos) << h.BoardText();
    Auto(h)->UnlockBattleMultiActionButton();
    EXPECT_FLOAT_EQ(Button(h)->canvasGroup->alpha(), 1);
}

// A prop lies one step away at (4,2), looting is on and dashing is off, yet the tap must still
// dash because idle play is not switched on. From the Slime at (4,5) to (3,1) is one column and
// four rows, the square root of 17 or 4.123, while the prop's cell is only 3 away.
TEST(BattleMultiActionButtonTest, RunOutDashesInManualPlayWhateverTheIdleOptions) {
    BattleHarness h;
    Field(h, {{4, 5}});
    h.PlaceProp(4, 2);
    h.Idle()->useLoot = true;
    h.Idle()->useRunOut = false;
    Auto(h)->SetVariant(BattleMultiActionButtonType::RunOut);
    ASSERT_TRUE(h.Tap("battleMultiActionButton").ok);
    ASSERT_TRUE(Walker(h)->isMoving);
    engine::Vector3 goal = Walker(h)->path.back()->worldPosition;
    EXPECT_NE(goal, h.Node(4, 2)->worldPosition);
    // The farthest cell from the Slime within three steps: (3,1) or (5,1), not the prop's (4,2).
    EXPECT_NEAR(engine::Vector3::Distance(goal, h.Enemy(0)->transform().position()), 4.123f, 0.001f);
}

// ---- The nearest target ----

TEST(NearestTargetTest, TheNearestLivingEnemyThatIsNoCompanionOrTheSummonsLivingSummoner) {
    // Every case starts from the same three living enemies, and arrange changes only what the case
    // is about. Expected is compared by identity with that enemy's battleCharacter, so picking
    // another Slime with equal values fails.
    struct Case {
        const char* what;
        std::function<void(BattleHarness&)> arrange;
        int expected;  // the enemy's index, -1 for none
    } cases[] = {
        {"the nearest", [](BattleHarness&) {}, 0},
        {"a dead one skipped", [](BattleHarness& h) { KillQuietly(h, 0); }, 1},
        {"a companion skipped", [](BattleHarness& h) { h.States()->enemiesBattleStates[0]->isAlly = true; }, 1},
        {"equal distance keeps the earlier",
         [](BattleHarness& h) { h.Enemy(1)->characterMovement->TeleportTo(h.Node(4, 5)->worldPosition); }, 0},
        {"equal distance keeps the earlier, in list order",
         [](BattleHarness& h) { h.Enemy(0)->characterMovement->TeleportTo(h.Node(6, 3)->worldPosition); }, 0},
        {"a summon gives its living summoner",
         [](BattleHarness& h) {
             // A summon points to its owner by turn index, not by its place in the enemy list.
             // Enemy 0 is still the nearest, but the answer moves to its owner, enemy 2 at
             // distance 5, past enemy 1 at distance 3.
             h.States()->enemiesBattleStates[0]->isSummon = true;
             h.States()->enemiesBattleStates[0]->summonOwnerTurnIndex =
                 h.States()->enemiesBattleStates[2]->turnBattleCharacterIndex;
         },
         2},
        {"a summon with a dead summoner stays",
         [](BattleHarness& h) {
             h.States()->enemiesBattleStates[0]->isSummon = true;
             h.States()->enemiesBattleStates[0]->summonOwnerTurnIndex =
                 h.States()->enemiesBattleStates[2]->turnBattleCharacterIndex;
             KillQuietly(h, 2);
         },
         0},
        {"none left",
         [](BattleHarness& h) {
             for (size_t k = 0; k < 3; ++k) KillQuietly(h, k);
         },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleHarness h;
        // Distances from (4,3): 2, 3 and 5.
        Field(h, {{4, 5}, {4, 6}, {4, 8}});
        c.arrange(h);
        BattleCharacter* nearest = Auto(h)->GetNearestTargetToPlayer();
        if (c.expected < 0) {
            EXPECT_EQ(nearest, nullptr);
        } else {
            EXPECT_EQ(nearest, h.Enemy(static_cast<size_t>(c.expected))->battleCharacter.get());
        }
    }
}

// ---- The base attack ----

TEST(AutoAttackTest, AnEnemyFiveCellsAwayIsApproachedAsFarAsTheMoveGoesAndAttackedWhenThenInReach) {
    // One move covers three cells, so both walks end at (4,6). An enemy at (4,8) is then two cells
    // off and is not attacked; one at (4,7) is adjacent and is hit on arrival.
    struct Case {
        int enemyY;
        int arrivalY;
        bool attacks;
    } cases[] = {{8, 6, false}, {7, 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enemyY);
        BattleHarness h;
        Field(h, {{4, c.enemyY}});
        uint64_t serial = h.Turns()->turnSerial;
        ASSERT_TRUE(h.Tap("battleMultiActionButton").ok);
        ASSERT_TRUE(Walker(h)->isMoving);
        RunUntilArrived(h);
        EXPECT_TRUE(At(h, h.Player(), 4, c.arrivalY));
        EXPECT_EQ(h.Turns()->wasPlayerBaseAttackInCurrentTurn, c.attacks);
        // The walk is already over here, so the 0.2 s count from the arrival and not from the tap.
        if (!c.attacks) ExpectTurnEndsAfter(h, serial, 0.2f);
    }
}

TEST(AutoAttackTest, NoCellBesideTheTargetOrNoReachableCellEndsTheTurnAfterAFifthOfASecond) {
    // The two cases fail at different points. In the first all eight cells around the Slime are
    // blocked, so there is no cell to aim for. In the second those cells are free, since (4,7) is
    // four steps from the player, but nothing within the player's own three steps can be entered.
    // The logs are matched as whole lines, so the spelling must stay as it is.
    struct Case {
        const char* log;
        std::vector<std::pair<int, int>> blocked;
    } cases[] = {
        {"closestMoveNode is null. Retrun", {{3, 7}, {4, 7}, {5, 7}, {3, 8}, {5, 8}, {3, 9}, {4, 9}, {5, 9}}},
        {"No accessible node, turn end", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        BattleHarness h;
        Field(h, {{4, 8}});
        for (auto [x, y] : c.blocked) h.Block(x, y);
        if (c.blocked.empty()) BlockAround(h, 4, 3, 3);
        uint64_t serial = h.Turns()->turnSerial;
        ASSERT_TRUE(h.Tap("battleMultiActionButton").ok);
        EXPECT_EQ(LogCount(h, c.log), 1);
        EXPECT_FALSE(Walker(h)->isMoving);
        ExpectTurnEndsAfter(h, serial, 0.2f);
    }
}

TEST(AutoAttackTest, AParalysedPlayersRefusedMoveRunsTheFollowUpAtOnce) {
    BattleHarness h;
    Field(h, {{4, 8}});
    BattleCharacter* player = h.Player()->battleCharacter.get();
    // The status goes straight into the list, without the registration call that can also offer it
    // to the party. The player is both its source and its bearer.
    h.Controller()->battleStatusManager->battleStatusList.push_back(
        std::make_shared<ParalyzeStatus>(player, player, 5, 2000, std::nullopt));
    uint64_t serial = h.Turns()->turnSerial;
    ASSERT_TRUE(h.Tap("battleMultiActionButton").ok);
    EXPECT_FALSE(Walker(h)->isMoving);
    // No walk starts, so the follow-up cannot wait for an arrival. The Slime is still five cells
    // away, so the turn closes 0.2 s after the tap.
    EXPECT_TRUE(At(h, h.Player(), 4, 3));
    ExpectTurnEndsAfter(h, serial, 0.2f);
}

// The walk to (4,6) ends beside the first Slime, where a living target would be attacked. Being
// dead by then, it must be skipped and the turn closed. The second Slime at (8,12) keeps a living
// enemy in the battle.
TEST(AutoAttackTest, ATargetThatDiesDuringTheWalkEndsTheTurnInsteadOfLeavingItOpen) {
    BattleHarness h;
    Field(h, {{4, 7}, {8, 12}});
    uint64_t serial = h.Turns()->turnSerial;
    ASSERT_TRUE(h.Tap("battleMultiActionButton").ok);
    ASSERT_TRUE(Walker(h)->isMoving);
    // A poison tick on the way.
    KillQuietly(h, 0);
    RunUntilArrived(h);
    EXPECT_TRUE(At(h, h.Player(), 4, 6));
    EXPECT_FALSE(h.Turns()->wasPlayerBaseAttackInCurrentTurn);
    ExpectTurnEndsAfter(h, serial, 0.2f);
}

// ---- Rune, loot and dash ----

TEST(RuneAttackTest, NoTargetGivesTheErrorToast) {
    BattleHarness h;
    Field(h, {{4, 8}});
    KillQuietly(h, 0);
    // Read after the set-up and before the tap, so only toasts caused by the tap are counted.
    const uint64_t cursor = engine::ToastFeed::NextSeq();
    Auto(h)->SetVariant(BattleMultiActionButtonType::Rune);
    ASSERT_TRUE(h.Tap("battleMultiActionButton").ok);
    EXPECT_EQ(ToastCount(cursor, "No target in attack range.", engine::ToastType::Error), 1);
}

// From (4,3) the props are three, one and four steps away. The nearest, at (5,3), is taken and the
// one at (6,2) stays. The handler is called directly, so the variant shown on the button plays no
// part.
TEST(LootTest, APropInReachIsWalkedToAndPickedUpAndTheTurnEndsHalfASecondAfterArrival) {
    BattleHarness h;
    Field(h, {{4, 8}});
    h.PlaceProp(6, 2);
    h.PlaceProp(5, 3);
    h.PlaceProp(4, 7);
    uint64_t serial = h.Turns()->turnSerial;
    Button(h)->HandleTryToLoot();
    ASSERT_TRUE(Walker(h)->isMoving);
    RunUntilArrived(h);
    EXPECT_TRUE(At(h, h.Player(), 5, 3));
    EXPECT_FALSE(h.Node(5, 3)->gridCell->isActivePropActive);
    EXPECT_TRUE(h.Node(6, 2)->gridCell->isActivePropActive);
    ExpectTurnEndsAfter(h, serial, 0.5f);
}

TEST(LootTest, IdleLootTapsWithoutAPropInReachDashOnlyWhenTheDashOptionIsOn) {
    for (bool dash : {false, true}) {
        SCOPED_TRACE(dash);
        BattleHarness h;
        Field(h, {{4, 5}});
        // Ten steps from the player, far beyond one move, so looting finds nothing and only the
        // dash option decides whether the player walks.
        h.PlaceProp(8, 9);
        h.Idle()->isIdleBattle = true;
        h.Idle()->useLoot = true;
        h.Idle()->useRunOut = dash;
        uint64_t serial = h.Turns()->turnSerial;
        Auto(h)->SetVariant(BattleMultiActionButtonType::RunOut);
        Button(h)->InvokeOnTap();
        EXPECT_EQ(Walker(h)->isMoving, dash);
        // Nothing ends the turn: the running countdown does.
        EXPECT_EQ(h.Turns()->turnSerial, serial);
    }
}

TEST(LootTest, AfterAnIdleAttackTheWindowTapsOnlyWithDashOrLootAndALootTapWithoutAPropLeavesTheEndToIt) {
    struct Case {
        const char* what;
        bool dash, loot;
        bool tapped, walks;
    } cases[] = {{"both off", false, false, false, false},
                 {"loot without a prop in reach", false, true, true, false},
                 {"dash", true, false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleHarness h;
        Field(h, {{4, 4}});
        h.Enemy(0)->enemyAi = nullptr;
        h.Idle()->isIdleBattle = true;
        h.Idle()->useRunOut = c.dash;
        h.Idle()->useLoot = c.loot;
        uint64_t serial = h.Turns()->turnSerial;
        h.Player()->characterAttackController->TryToPlayerAttack(h.Enemy(0));
        // The window opens at 0.1 s, so 0.12 s is just after the automatic tap, if there is one.
        // It closes at 0.35 s: the turn must still be open at 0.32 s and be over at 0.42 s.
        h.RunFor(0.12f);
        EXPECT_EQ(Button(h)->CurrentType(), BattleMultiActionButtonType::RunOut);
        EXPECT_EQ(Button(h)->wasTapped, c.tapped);
        EXPECT_EQ(Walker(h)->isMoving, c.walks);
        if (!c.walks) {
            // The window's 0.25 s from its opening at 0.1 s.
            h.RunFor(0.2f);
            EXPECT_EQ(h.Turns()->turnSerial, serial);
            h.RunFor(0.1f);
            EXPECT_NE(h.Turns()->turnSerial, serial);
        }
    }
}

// The first half has no living enemy and checks only the toast: one warning in manual play, and no
// toast of any kind in idle play. The text is compared exactly, spelling included.
TEST(RunOutTest, NoEnemyWarnsInManualPlayOnlyAndNoEscapeCellEndsTheTurn) {
    for (bool idle : {false, true}) {
        SCOPED_TRACE(idle);
        BattleHarness h;
        Field(h, {{4, 8}});
        KillQuietly(h, 0);
        h.Idle()->isIdleBattle = idle;
        const uint64_t cursor = engine::ToastFeed::NextSeq();
        Button(h)->HandleRunOut();
        EXPECT_EQ(ToastCount(cursor, "No enemy aroud you. No need to run.", engine::ToastType::Warning), idle ? 0 : 1);
        EXPECT_EQ(engine::ToastFeed::Since(cursor).size(), idle ? 0u : 1u);
        EXPECT_FALSE(Walker(h)->isMoving);
    }
    // Here the Slime lives, but every cell within three steps is blocked. The dash has nowhere to
    // go, and the turn must end by itself instead of waiting for a walk.
    BattleHarness h;
    Field(h, {{4, 8}});
    BlockAround(h, 4, 3, 3);
    uint64_t serial = h.Turns()->turnSerial;
    Button(h)->HandleRunOut();
    EXPECT_FALSE(Walker(h)->isMoving);
    ExpectTurnEndsAfter(h, serial, 0.2f);
}

}  // namespace
}  // namespace game::testing
