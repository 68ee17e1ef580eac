/*
 * Plays real battles in a BattleHarness and checks what the player's CharacterMovement does with
 * taps and with MoveTo calls. Field starts the battle and puts both sides on a cleared grid; after
 * that a test acts through TapCell or MoveTo, runs engine time forward and reads back position,
 * animation, turn and logs. Taps pass through the highlighted cells and the turn rules, while
 * MoveTo is called directly and reports through its result and its callback. A turn's end is seen
 * as a change of turnSerial, so tests read the serial before they act. Times are engine seconds
 * advanced frame by frame, not wall-clock time.
 */
#include "battle/character_movement.h"

#include "battle/battle_controller.h"
#include "battle/battle_status.h"
#include "battle/battle_status_manager.h"
#include "battle/battle_statuses.h"
#include "battle/character_animator.h"
#include "battle/character_attack_controller.h"
#include "battle/character_base_controller.h"
#include "battle/character_ui_controller.h"
#include "battle/grid_cell.h"
#include "battle/hit_label.h"
#include "battle/turn_battle_manager.h"
#include "engine/core/log.h"
#include "tests/support/battle_harness.h"
#include "ui/object_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace game::testing {
namespace {

// WalkSeconds adds this much for each harness step, so it has to match the step's length or every
// measured walk would be scaled. It is also the unit of the timing tolerances.
constexpr float kFrame = 1.0f / 60;

// A plain field in the player's first turn: no obstacles inside the border, no props, the
// player at (4,3), the Slime at (ex, ey), the player's move range shown from there.
void Field(BattleHarness& h, int ex = 4, int ey = 8) {
    // The order matters: the battle must be running before its grid and characters can be changed,
    // and the highlight comes last because it is computed from where the player stands then.
    // Highlighting before the teleport would leave taps judged against the old position.
    h.AddMonster("Slime", 10);
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    ASSERT_TRUE(h.Turns()->IsPlayerTurn());
    h.ClearInnerObstacles();
    for (auto& cell : h.Grid()->cellsWithProps) {
        cell->activePropGo->SetActive(false);
        cell->isActivePropActive = false;
    }
    // Emptied only after the loop, which is still iterating over this list while it switches the
    // props off.
    h.Grid()->cellsWithProps.clear();
    h.Player()->characterMovement->TeleportTo(h.Node(4, 3)->worldPosition);
    h.Enemy(0)->characterMovement->TeleportTo(h.Node(ex, ey)->worldPosition);
    h.Grid()->ShowAccessibleCells(h.Player()->transform().position(), 0);
}

CharacterMovement* Walker(BattleHarness& h) { return h.Player()->characterMovement.get(); }

bool At(BattleHarness& h, CharacterBaseController* who, int x, int y) {
    // Finding the right node is not enough: the distance check also wants the character within
    // 1e-4 of that node's position, so one that stopped partway into the cell does not count as
    // being there.
    return h.Grid()->GetNodeFromWorldPosition(who->transform().position()) == h.Node(x, y) &&
           engine::Vector3::Distance(who->transform().position(), h.Node(x, y)->worldPosition) < 1e-4f;
}

// Engine seconds until the walk under way ends.
float WalkSeconds(BattleHarness& h) {
    float elapsed = 0;
    // The five-second cap turns a walk that never ends into a failed expectation instead of a hung
    // test. With no walk under way the result is 0, and time that passed before the call is not
    // counted.
    while (Walker(h)->isMoving && elapsed < 5) {
        h.Step();
        elapsed += kFrame;
    }
    return elapsed;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(CharacterMovementTest, ACellTakesItsLengthOverTheSpeed) {
    // A straight cell is 1 long and a diagonal one about 1.414, so at speed 5 they take 1 / 5 =
    // 0.2 s and 1.414 / 5 = 0.283 s. The tolerance of 1.5 frames is 0.025 s, less than the 0.041 s
    // between straight and diagonal at speed 10, so the two cannot be confused.
    struct Case {
        int x, y;
        float speed, seconds;
    } cases[] = {{5, 3, 5, 0.2f}, {5, 4, 5, 0.283f}, {5, 3, 10, 0.1f}, {5, 4, 10, 0.141f}};
    for (const Case& c : cases) {
        BattleHarness h;
        Field(h);
        Walker(h)->moveSpeed = c.speed;
        ASSERT_TRUE(Walker(h)->MoveTo(h.Node(c.x, c.y)->worldPosition, [] {}));
        EXPECT_NEAR(WalkSeconds(h), c.seconds, 1.5f * kFrame) << c.x << "," << c.y << " at " << c.speed;
        EXPECT_TRUE(At(h, h.Player(), c.x, c.y));
    }
}

TEST(CharacterMovementTest, ATapOnAHighlightedCellWalksThereAndEndsTheTurnHalfASecondLater) {
    BattleHarness h;
    Field(h);
    // Only a change of the serial matters, so the test does not depend on whose turn follows.
    uint64_t serial = h.Turns()->turnSerial;
    ASSERT_TRUE(h.TapCell(4, 5));
    EXPECT_TRUE(Walker(h)->isMoving);
    EXPECT_EQ(Walker(h)->tappedCharacter.get(), nullptr);
    EXPECT_EQ(h.Player()->characterAnimator->currentLoop, "Walk");
    // Two straight cells in 0.4 s, which is 5 cells a second at the speed a battle starts with.
    EXPECT_NEAR(WalkSeconds(h), 0.4f, 2 * kFrame);
    EXPECT_TRUE(At(h, h.Player(), 4, 5));
    EXPECT_EQ(h.Player()->characterAnimator->currentLoop, "Idle");
    // The two runs bracket the half second: 0.4 s after the walk the turn still stands, and at 0.4
    // + 0.2 = 0.6 s it is over.
    h.RunFor(0.4f);
    EXPECT_EQ(h.Turns()->turnSerial, serial);
    h.RunFor(0.2f);
    EXPECT_NE(h.Turns()->turnSerial, serial);
    // Not a party battle: nothing offered to the party.
    for (const auto& [type, message] : h.SentToParty()) EXPECT_NE(message.type, MultiplayerBattleEventType::Move);
}

TEST(CharacterMovementTest, TapsThatDoNothing) {
    struct Case {
        const char* what;
        int x, y;
        // Applied after Field, so each case spoils one thing in a battle where a tap on (4,5)
        // would otherwise start a walk. The first three cases spoil nothing and rely on the tapped
        // cell alone.
        std::function<void(BattleHarness&)> before;
    } cases[] = {
        {"the own cell", 4, 3, [](BattleHarness&) {}},
        {"outside the grid", -3, -3, [](BattleHarness&) {}},
        {"a cell not highlighted", 4, 7, [](BattleHarness&) {}},
        {"during the enemy turn", 4, 5, [](BattleHarness& h) { h.Turns()->currentIndexTurn = 2; }},
        {"in idle play", 4, 5, [](BattleHarness& h) { h.Idle()->isIdleBattle = true; }},
        {"with the turn locked", 4, 5, [](BattleHarness& h) { h.Turns()->LockPlayerTurn(); }},
    };
    for (const Case& c : cases) {
        BattleHarness h;
        Field(h);
        c.before(h);
        // TapCell returns true even for a tap that has no effect, so the refusal has to be read
        // from the walker and the position below.
        ASSERT_TRUE(h.TapCell(c.x, c.y)) << c.what;
        // Shorter than the 0.4 s a walk to (4,5) takes, so a walk begun by mistake would still be
        // caught under way.
        h.RunFor(0.3f);
        EXPECT_FALSE(Walker(h)->isMoving) << c.what;
        EXPECT_TRUE(At(h, h.Player(), 4, 3)) << c.what;
    }
}

TEST(CharacterMovementTest, ATapOnAnEnemyInReachAttacksWithoutWalkingAndLeavesTheTurnToTheAttack) {
    BattleHarness h;
    // (5,4) touches the player's (4,3) diagonally, which already counts as within reach.
    Field(h, 5, 4);
    uint64_t serial = h.Turns()->turnSerial;
    // Taken as a baseline, so the check asks for exactly one more attack whatever was played
    // before.
    int attacks = h.Player()->characterAnimator->attackAnimations;
    ASSERT_TRUE(h.TapCell(5, 4));
    EXPECT_FALSE(Walker(h)->isMoving);
    EXPECT_EQ(h.Player()->characterAnimator->attackAnimations, attacks + 1);
    EXPECT_TRUE(h.Turns()->wasPlayerBaseAttackInCurrentTurn);
    // The after-attack pause and window: 0.5 s + 1 s.
    h.RunFor(1.3f);
    EXPECT_EQ(h.Turns()->turnSerial, serial);
    EXPECT_TRUE(At(h, h.Player(), 4, 3));
    // 1.3 s falls short of the 1.5 s that end the turn, and 1.3 + 0.4 = 1.7 s lies beyond them.
    h.RunFor(0.4f);
    EXPECT_NE(h.Turns()->turnSerial, serial);
}

TEST(CharacterMovementTest, AfterTheBaseAttackEnemyTapsDoNothingButCellTapsWalk) {
    BattleHarness h;
    Field(h, 4, 6);
    // Set by hand rather than by attacking, because a real attack would also start the window that
    // ends the turn.
    h.Turns()->wasPlayerBaseAttackInCurrentTurn = true;
    ASSERT_TRUE(h.TapCell(4, 6));
    EXPECT_FALSE(Walker(h)->isMoving);
    ASSERT_TRUE(h.TapCell(3, 3));
    EXPECT_TRUE(Walker(h)->isMoving);
}

TEST(CharacterMovementTest, AnEnemyOutOfReachWithEverySurroundingCellTakenIsNotApproached) {
    BattleHarness h;
    Field(h, 4, 6);
    // Blocks the eight cells around the enemy; the condition spares the enemy's own cell, where dx
    // and dy are both 0.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy) h.Block(4 + dx, 6 + dy);
    ASSERT_TRUE(h.TapCell(4, 6));
    EXPECT_FALSE(Walker(h)->isMoving);
    // The refused approach leaves no enemy remembered.
    EXPECT_EQ(Walker(h)->tappedCharacter.get(), nullptr);
}

TEST(CharacterMovementTest, AWalkReachingTheTappedEnemyMidwayStopsAttacksAndPicksNothingUp) {
    BattleHarness h;
    Field(h, 5, 6);
    // A walk with a tapped enemy stops where that enemy comes within reach: the straight walk
    // up to (4,9) has it in reach at (4,5). (A walk started by code clears the tap, so it is
    // set once the walk is under way.)
    h.PlaceProp(4, 5);
    uint64_t serial = h.Turns()->turnSerial;
    bool ran = false;
    ASSERT_TRUE(Walker(h)->MoveTo(h.Node(4, 9)->worldPosition, [&] { ran = true; }));
    Walker(h)->tappedCharacter = h.Enemy(0);
    WalkSeconds(h);
    // From (4,4) the enemy at (5,6) is still two rows away; (4,5) is the first cell of the path
    // within one cell of it on both axes.
    EXPECT_TRUE(At(h, h.Player(), 4, 5));
    EXPECT_TRUE(h.Turns()->wasPlayerBaseAttackInCurrentTurn);
    // The prop lies on the very cell where the player stands, yet it stays, because the walk was
    // cut short there rather than finished.
    EXPECT_TRUE(h.Node(4, 5)->gridCell->isActivePropActive);
    // The callback belonged to the stopped walk: dropped, not kept for a later one.
    EXPECT_FALSE(ran);
    EXPECT_FALSE(Walker(h)->onMoveDone);
    // No 0.5 s end of a finished walk; the attack's window ends the turn.
    h.RunFor(1.3f);
    EXPECT_EQ(h.Turns()->turnSerial, serial);
    h.RunFor(0.4f);
    EXPECT_NE(h.Turns()->turnSerial, serial);
}

TEST(CharacterMovementTest, AWalkStartedByCodeForgetsTheEnemyTappedBefore) {
    BattleHarness h;
    Field(h, 5, 6);
    // Tapped earlier in the turn; the automatic dash that follows passes it within reach.
    Walker(h)->tappedCharacter = h.Enemy(0);
    // A null callback is accepted, and the walk still starts.
    ASSERT_TRUE(Walker(h)->MoveTo(h.Node(4, 9)->worldPosition, nullptr));
    EXPECT_EQ(Walker(h)->tappedCharacter.get(), nullptr);
    WalkSeconds(h);
    // The path passes (4,5), (4,6) and (4,7), all touching the enemy at (5,6), so arriving at
    // (4,9) shows that none of them stopped the walk.
    EXPECT_TRUE(At(h, h.Player(), 4, 9));
    EXPECT_FALSE(h.Turns()->wasPlayerBaseAttackInCurrentTurn);
}

TEST(CharacterMovementTest, ATapOnAnEnemyOutOfReachWalksBesideItAndAttacks) {
    BattleHarness h;
    Field(h, 4, 6);
    h.PlaceProp(4, 4);
    ASSERT_TRUE(h.TapCell(4, 6));
    // The enemy stays remembered while the player walks; that is how the end of the walk knows
    // whom to attack.
    EXPECT_EQ(Walker(h)->tappedCharacter.get(), h.Enemy(0));
    WalkSeconds(h);
    EXPECT_TRUE(At(h, h.Player(), 4, 5));
    EXPECT_TRUE(h.Turns()->wasPlayerBaseAttackInCurrentTurn);
    // A passed cell keeps its prop.
    EXPECT_TRUE(h.Node(4, 4)->gridCell->isActivePropActive);
}

TEST(CharacterMovementTest, APropIsPickedUpAtTheEndOfTheWalkNotOnPassedCells) {
    BattleHarness h;
    Field(h);
    h.PlaceProp(4, 4);
    h.PlaceProp(4, 5);
    ASSERT_TRUE(h.TapCell(4, 5));
    // At 0.2 s a cell, 0.25 s is past (4,4) but short of (4,5), so this looks at the passed cell
    // while the walk is still going.
    h.RunFor(0.25f);
    EXPECT_TRUE(h.Node(4, 4)->gridCell->isActivePropActive);
    WalkSeconds(h);
    EXPECT_TRUE(h.Node(4, 4)->gridCell->isActivePropActive);
    EXPECT_FALSE(h.Node(4, 5)->gridCell->isActivePropActive);
}

TEST(CharacterMovementTest, ATappedEnemyKilledMidWalkStopsNothingAndTheTurnEndsAfterTheWalk) {
    BattleHarness h;
    Field(h, 4, 6);
    uint64_t serial = h.Turns()->turnSerial;
    ASSERT_TRUE(h.TapCell(4, 6));
    ASSERT_EQ(Walker(h)->tappedCharacter.get(), h.Enemy(0));
    // The state is changed directly, so only the walk's own checks can notice the death; no
    // killing blow or its events take part.
    h.Enemy(0)->battleState->currentHp = 0;
    h.Enemy(0)->battleState->isDead = true;
    WalkSeconds(h);
    EXPECT_TRUE(At(h, h.Player(), 4, 5));
    // The attack is still attempted at the end of the walk and is refused there, so the finished
    // walk has to end the turn itself.
    EXPECT_TRUE(Contains(h.Logs(), "Avoid TryToPlayerAttack target is dead!"));
    h.RunFor(0.6f);
    EXPECT_NE(h.Turns()->turnSerial, serial);
}

TEST(CharacterMovementTest, MoveToRefusalsRunTheCallback) {
    BattleHarness h;
    Field(h);
    int calls = 0;
    // No path: the target cell is blocked.
    h.Block(6, 3);
    // A refusal returns false and still runs the callback, exactly once, so a caller that
    // continues from its callback is not left waiting.
    EXPECT_FALSE(Walker(h)->MoveTo(h.Node(6, 3)->worldPosition, [&] { ++calls; }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Contains(h.Logs(), "MoveTo.noPath"));
    EXPECT_FALSE(Walker(h)->onMoveDone);
}

// The player carries a paralysis (five firings, two seconds apart).
void Paralyze(BattleHarness& h) {
    BattleCharacter* player = h.Player()->battleCharacter.get();
    // Put straight into the manager's list, so the paralysis holds at once, without an attack or a
    // chance roll. The player is passed for both characters.
    h.Controller()->battleStatusManager->battleStatusList.push_back(
        std::make_shared<ParalyzeStatus>(player, player, 5, 2000, std::nullopt));
}

std::vector<std::string> LabelTexts(CharacterBaseController* who) {
    std::vector<std::string> out;
    // Reads the labels now in use by the character's pool, skipping references that hold no
    // object, objects without a HitLabel and ones switched off.
    for (auto& ref : who->characterUiController->hitLabelObjectPool->GetActiveObjects()) {
        engine::GameObject* object = ref.get();
        HitLabel* label = object ? object->GetComponent<HitLabel>() : nullptr;
        if (label && object->activeSelf()) out.push_back(label->label->text());
    }
    return out;
}

TEST(CharacterMovementTest, AParalysedPlayerNeitherTapsNorMovesAWalk) {
    BattleHarness h;
    Field(h);
    Paralyze(h);
    ASSERT_TRUE(h.TapCell(4, 5));
    EXPECT_FALSE(Walker(h)->isMoving);
    // The tap is refused before any path is stored, so nothing is left for a later frame to walk.
    EXPECT_TRUE(Walker(h)->path.empty());
    EXPECT_TRUE(Contains(h.Toasts(), "You are paralyzed!"));

    int calls = 0;
    // The two ways in refuse differently: the tap shows a toast, while MoveTo runs its callback
    // and puts a label on the character.
    EXPECT_FALSE(Walker(h)->MoveTo(h.Node(4, 5)->worldPosition, [&] { ++calls; }));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Walker(h)->isMoving);
    EXPECT_TRUE(Contains(LabelTexts(h.Player()), "Paralyze!"));
    h.RunFor(0.3f);
    EXPECT_TRUE(At(h, h.Player(), 4, 3));
}

TEST(CharacterMovementTest, APartyWalkOffersTheMoveWithThePath) {
    BattleHarness h;
    Field(h);
    // The battle is started as an ordinary one and turned into a party battle afterwards, before
    // the walk that has to be offered.
    h.CurrentEncounter()->isMultiplayerBattle = true;
    h.Player()->battleState->multiplayerId = "me";
    ASSERT_TRUE(Walker(h)->MoveTo(h.Node(4, 5)->worldPosition, [] {}));
    std::vector<BattleMessage> moves;
    // Other kinds of messages may have gone to the party too, so only the moves are collected and
    // counted.
    for (const auto& [type, message] : h.SentToParty())
        if (message.type == MultiplayerBattleEventType::Move) {
            EXPECT_EQ(type, MultiplayerMessageType::BattleMessage);
            moves.push_back(message);
        }
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].instigatorId, "me");
    const auto& path = moves[0].objectValue["path"];
    // A walk of two cells gives two entries, so the starting cell is not part of the path. The
    // assertion also stops the test before an entry that does not exist is read.
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(path[1]["x"].get<int>(), 4);
    EXPECT_EQ(path[1]["y"].get<int>(), 5);
}

TEST(CharacterMovementTest, ATapOnAMonsterAnywhereMakesItThePlayersTargetInAnyTurn) {
    BattleHarness h;
    h.AddMonster("Slime", 10);
    h.AddMonster("Rat", 10);
    ASSERT_TRUE(h.StartBattle({"Slime", "Rat"}));
    h.ClearInnerObstacles();
    h.Player()->characterMovement->TeleportTo(h.Node(4, 3)->worldPosition);
    h.Enemy(0)->characterMovement->TeleportTo(h.Node(2, 8)->worldPosition);
    h.Enemy(1)->characterMovement->TeleportTo(h.Node(7, 9)->worldPosition);
    // The highlight is not refreshed after the teleports, and choosing a target must not depend on
    // it.
    BattleState* player = h.Player()->battleState.get();
    // Far outside the move range, and in an enemy turn.
    h.Turns()->currentIndexTurn = 2;
    ASSERT_TRUE(h.TapCell(7, 9));
    EXPECT_EQ(player->currentTarget.get(), h.Enemy(1)->battleCharacter.get());
    // The second tap shows that a target already set is replaced, not kept.
    ASSERT_TRUE(h.TapCell(2, 8));
    EXPECT_EQ(player->currentTarget.get(), h.Enemy(0)->battleCharacter.get());
    EXPECT_FALSE(Walker(h)->isMoving);
}

TEST(CharacterMovementTest, SetCharacterDirectionFacesTheDominantAxis) {
    // The table gives the rule: sideways only when |dx| is greater than |dy|, otherwise up for a
    // positive dy and down for the rest. So the tie (1,1) faces up, and (0,0), with no direction
    // at all, faces down.
    struct Case {
        float dx, dy;
        engine::Vector2 facing;
    } cases[] = {{1, 0, {1, 0}},   {-1, 0, {-1, 0}}, {0, 1, {0, 1}}, {0, -1, {0, -1}},  {2, 1, {1, 0}},
                 {-2, 1, {-1, 0}}, {1, 2, {0, 1}},   {1, 1, {0, 1}}, {-1, -1, {0, -1}}, {0, 0, {0, -1}}};
    BattleHarness h;
    Field(h);
    CharacterMovement* walker = Walker(h);
    // A loose node that does not belong to the grid, so the offset from the player can be
    // anything.
    game::Node target;
    for (const Case& c : cases) {
        target.worldPosition = h.Player()->transform().position() + engine::Vector3(c.dx, c.dy, 0);
        walker->path = {&target};
        walker->currentPathIndex = 0;
        // No case expects this facing, so a call that changed nothing would fail.
        h.Player()->characterAnimator->currentDirection = {9, 9};
        walker->SetCharacterDirection();
        engine::Vector2 got = h.Player()->characterAnimator->currentDirection;
        EXPECT_EQ(got.x, c.facing.x) << c.dx << "," << c.dy;
        EXPECT_EQ(got.y, c.facing.y) << c.dx << "," << c.dy;
    }
    // The path points at a local node that is destroyed before the harness, so it must not still
    // be there when the battle is torn down.
    walker->path.clear();
}

}  // namespace
}  // namespace game::testing
