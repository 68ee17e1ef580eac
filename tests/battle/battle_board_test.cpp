/*
 * Checks the battle's set-up and its text board. The first test reads obstacles, props and spawn
 * from two battles sharing a battle seed and expects them to match whatever the engine's own
 * random stream does. The others compare BoardText, or the board object in the scene, with state
 * they have just changed, and check that a touch lands on the intended cell under any camera
 * position. The scene object follows the state only after a frame has been stepped.
 */
#include "battle/battle_controller.h"
#include "battle/battle_state_controller.h"
#include "battle/battle_status_manager.h"
#include "battle/battle_statuses.h"
#include "battle/character_movement.h"
#include "battle/grid_cell.h"
#include "engine/core/random.h"
#include "engine/input/camera.h"
#include "engine/input/input.h"
#include "model/random_source.h"
#include "tests/support/battle_harness.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace game::testing {
namespace {

// Everything the gameplay stream decides at set-up: obstacles, props (cell and kind) and the
// player's spawn cell.
struct BattleSetUp {
    // Obstacles are a set, so their order does not count. Props are a vector, so two set-ups are
    // equal only if the props were also listed in the same order.
    std::set<std::pair<int, int>> obstacles;
    std::vector<std::tuple<int, int, std::string>> props;
    std::pair<int, int> player;
    friend bool operator==(const BattleSetUp&, const BattleSetUp&) = default;
};

BattleSetUp ReadSetUp(BattleHarness& h) {
    BattleSetUp out;
    GridManager* grid = h.Grid();
    // The walls around the edge are collected too. They are the same for every seed, so they
    // neither help nor spoil a comparison.
    for (int x = 0; x < grid->width; ++x)
        for (int y = 0; y < grid->height; ++y)
            if (!h.Node(x, y)->walkable) out.obstacles.insert({x, y});
    for (auto& ref : grid->cellsWithProps) {
        GridCell* cell = ref.get();
        out.props.emplace_back(cell->node->x, cell->node->y, cell->activePropGo->name());
    }
    const game::Node* player = grid->GetNodeFromWorldPosition(h.Player()->transform().position());
    out.player = {player->x, player->y};
    return out;
}

TEST(BattleDeterminismTest, OneSeedGivesOneGridPropsAndSpawnWhateverElseDraws) {
    std::vector<BattleSetUp> seen;
    for (uint64_t seed : {3u, 41u, 977u}) {
        SCOPED_TRACE(seed);
        // Declared outside the block so that the reading outlives the first harness, which is
        // destroyed before the second one is built.
        BattleSetUp a;
        {
            BattleHarness first({}, 100);
            first.AddMonster("Slime");
            first.SetBattleSeed(seed);
            ASSERT_TRUE(first.StartBattle({"Slime"}));
            a = ReadSetUp(first);
        }
        // Another engine seed, engine draws before the battle: none of it may move the set-up.
        BattleHarness second({}, 200);
        for (int i = 0; i < 17; ++i) EngineRandom().Value();
        second.AddMonster("Slime");
        // The battle seed has to be set before StartBattle, which is where obstacles, props and
        // spawn are drawn.
        second.SetBattleSeed(seed);
        ASSERT_TRUE(second.StartBattle({"Slime"}));
        EXPECT_EQ(ReadSetUp(second), a);
        EXPECT_EQ(second.BattleSeed(), seed);
        seen.push_back(a);
    }
    // The seeds do decide: three of them give three different set-ups.
    EXPECT_FALSE(seen[0] == seen[1] || seen[1] == seen[2] || seen[0] == seen[2]);
}

TEST(BattleBoardTest, ShowsTheTurnTheRowsInPlayAndEveryCombatant) {
    CharacterFixture fixture;
    fixture.hp = 25;
    BattleHarness h(fixture);
    h.AddMonster("Slime", 10);
    h.AddMonster("Rat", 7);
    // With the models held back the battle stays in set-up, so the board can be read in that state
    // before CompleteModel lets it begin.
    h.HoldModels();
    ASSERT_TRUE(h.OpenBattle({"Slime", "Rat"}, "forest"));
    // A plain field: no obstacles inside the border, no props, the player at (4,3).
    h.ClearInnerObstacles();
    for (auto& cell : h.Grid()->cellsWithProps) {
        cell->activePropGo->SetActive(false);
        cell->isActivePropActive = false;
    }
    h.Grid()->cellsWithProps.clear();
    h.Player()->characterMovement->TeleportTo(h.Node(4, 3)->worldPosition);
    h.Block(6, 3);
    h.PlaceProp(1, 1);
    EXPECT_NE(h.BoardText().find("setting up"), std::string::npos) << h.BoardText();

    h.CompleteModel(0);
    h.CompleteModel(1);
    ASSERT_TRUE(h.RunUntil([&] { return h.Battle()->isBattleBegun; }, 1));
    // Range 1 marks the free neighbours of (4,3) with a plus sign. (5,3) is marked, and (6,3)
    // behind it is the blocked cell. The marked red cell (6,8) appears as x in row 8.
    h.Grid()->ShowAccessibleCells(h.Player()->transform().position(), 1);
    h.Node(6, 8)->gridCell->MarkRedColor();
    // A dead enemy keeps its letter on the map and its line below, where it reads HP 0/7 dead.
    h.States()->enemiesBattleStates[1]->currentHp = 0;
    h.States()->enemiesBattleStates[1]->isDead = true;

    const std::string mana = std::to_string(h.Character().currentMana) + "/" + std::to_string(h.Character().GetMaxMana());
    const std::string hp = "25/" + std::to_string(h.Character().GetMaxHp());
    // Rows are printed from the highest y down to 0, so the player at (4,3) is the fifth character
    // of row 3. The greatest health and mana come from the character, so the text holds if those
    // values change.
    EXPECT_EQ(h.BoardText(),
              "turn 1 @ Tester\n"
              "button BaseAttack\n"
              "idle off dash off face-off off loot off heal 40%\n"
              "   0123456789\n"
              " 9 #........#\n"
              " 8 #..ab.x..#\n"
              " 7 #........#\n"
              " 6 #........#\n"
              " 5 #........#\n"
              " 4 #...+....#\n"
              " 3 #..+@+#..#\n"
              " 2 #...+....#\n"
              " 1 #$.......#\n"
              " 0 ##########\n"
              "@ Tester (4,3) HP " + hp + " MP " + mana + "\n"
              "a Slime (3,8) HP 10/10\n"
              "b Rat (4,8) HP 0/7 dead\n"
              "bar 1: [0] - | [1] - | [2] - | [3] - | [4] - | [5] - | [6] - | [7] - | [8] - | [9] -");
}

TEST(BattleBoardTest, TheSceneBoardIsRefreshedAsTheBattleChanges) {
    BattleHarness h;
    h.AddMonster("Slime", 10);
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    h.Step();
    engine::GameObject* board = h.Driver().FindShown("battleBoard");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(h.Driver().Text("battleBoard"), h.BoardText());
    h.States()->enemiesBattleStates[0]->currentHp = 4;
    // The state was written directly, so the scene text catches up only with the next frame.
    h.Step();
    EXPECT_NE(h.Driver().Text("battleBoard").find("a Slime (3,8) HP 4/10"), std::string::npos);
}

TEST(BattleBoardTest, ACombatantLineListsItsOwnStatusesInTheOrderTheyCame) {
    BattleHarness h;
    h.AddMonster("Slime", 10);
    h.AddMonster("Rat", 7);
    ASSERT_TRUE(h.StartBattle({"Slime", "Rat"}));
    BattleStatusManager& statuses = *h.Controller()->battleStatusManager;
    const engine::Ref<BattleCharacter> player = h.States()->playerBattleCharacter;
    const engine::Ref<BattleCharacter> slime = h.States()->enemiesBattleCharacters[0];
    // Set-up may already have sent messages, so the count is taken here and compared as a
    // difference.
    const size_t offered = h.SentToParty().size();
    // The second character is the one who bears the status: the player causes this poison, but it
    // is listed on the Slime's line.
    statuses.RegisterBattleStatus(std::make_shared<PoisonBattleStatus>(player, slime, 5, 2000, std::nullopt), nullptr, false);
    statuses.RegisterBattleStatus(std::make_shared<GuardStatus>(player, player, 5, 2000, std::nullopt), nullptr, true);
    statuses.RegisterBattleStatus(std::make_shared<DodgeStatus>(slime, slime, 5, 2000, std::nullopt, 30), nullptr, true);
    // Only the status not kept local is offered to the party, as a status event.
    ASSERT_EQ(h.SentToParty().size(), offered + 1);
    EXPECT_EQ(h.SentToParty().back().second.type, MultiplayerBattleEventType::BattleStatus);

    const std::string board = h.BoardText();
    // Guard was registered between these two but belongs to the player, so it must not appear on
    // the Slime's line.
    EXPECT_NE(board.find("a Slime (3,8) HP 10/10 Poison Dodge"), std::string::npos) << board;
    EXPECT_NE(board.find("\nb Rat (4,8) HP 7/7\n"), std::string::npos) << board;
    // If the line is missing, npos plus one wraps to 0, which the next check catches.
    const size_t playerLine = board.find("\n@ ") + 1;
    ASSERT_NE(playerLine, 0u);
    // Only the player's own line is searched, so a Guard printed for someone else cannot pass the
    // test.
    EXPECT_NE(board.substr(playerLine, board.find('\n', playerLine) - playerLine).find(" Guard"), std::string::npos)
        << board;
}

TEST(BattleBoardTest, ATappedCellIsTheCellUnderTheTouchWhereverTheCameraIs) {
    BattleHarness h;
    h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    for (engine::Vector3 at : {engine::Vector3(4.5f, 6, -10), engine::Vector3(2, 11.3f, -10), engine::Vector3(7, 20, -10)}) {
        camera->transform().SetPosition(at);
        for (auto [x, y] : {std::pair{4, 7}, std::pair{0, 0}, std::pair{9, 12}}) {
            // The touch is read back before the frame is stepped and turned into a world point by
            // the same camera, so the camera must not move in between. The step afterwards uses up
            // the touch before the next cell is tapped.
            ASSERT_TRUE(h.TapCell(x, y)) << x << "," << y;
            ASSERT_GE(engine::Input::touchCount(), 1);
            engine::Vector2 screen = engine::Input::GetTouch(0).position;
            engine::Vector3 world = camera->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, 0));
            EXPECT_EQ(h.Grid()->GetNodeFromWorldPosition(world), h.Node(x, y)) << x << "," << y;
            h.Step();
        }
    }
}

}  // namespace
}  // namespace game::testing
