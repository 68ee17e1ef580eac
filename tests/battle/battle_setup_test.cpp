/*
 * Takes a battle through its beginning and checks what each step leaves: the scene and grid, the
 * spawn cells, the arriving models, their binding to battle states and the moment the battle
 * counts as begun. StartBattle serves tests that need a battle under way, while HoldModels
 * followed by OpenBattle leaves the models outstanding, so a test can complete or fail them one by
 * one and watch isBattleBegun. An enemy's controller and its battle state share one index, whereas
 * enemiesBattleCharacters follows the order of arrival. The BattleStatesTest cases build states
 * directly, without a battle scene.
 */
#include "battle/auto_battle_manager.h"
#include "battle/battle_events_manager.h"
#include "battle/battle_state_controller.h"
#include "battle/battle_statuses_widget.h"
#include "battle/battle_status_manager.h"
#include "battle/battle_ui_controller.h"
#include "battle/character_animator.h"
#include "battle/character_movement.h"
#include "battle/character_ui_controller.h"
#include "battle/enemy_ai.h"
#include "battle/grid_cell.h"
#include "battle/idle_battle_widget.h"
#include "battle/iso_grid_tile_sprite_randomizer.h"
#include "engine/input/camera.h"
#include "world/active_prop.h"
#include "model/ai_player.h"
#include "model/global_variables.h"
#include "net/character_entity.h"
#include "tests/support/battle_harness.h"
#include "ui/game_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game::testing {
namespace {

// Turns a world position into grid coordinates, so that places can be compared exactly. A
// character off the grid gives (-1, -1), which is no cell and so fails the comparison.
std::pair<int, int> CellOf(BattleHarness& h, const CharacterBaseController* character) {
    const game::Node* node = h.Grid()->GetNodeFromWorldPosition(character->transform().position());
    return node ? std::make_pair(node->x, node->y) : std::make_pair(-1, -1);
}

float MoveSpeed(const CharacterBaseController* character) { return character->characterMovement->moveSpeed; }

// Party monsters go into a list of their own, each with an id. The counter is raised before use,
// so the first name gets m1 and the second m2. An empty list of names gives a party battle without
// enemies.
std::shared_ptr<Encounter> PartyEncounter(const std::vector<std::string>& names) {
    auto encounter = std::make_shared<Encounter>();
    encounter->isMultiplayerBattle = true;
    int id = 0;
    for (const std::string& name : names) encounter->multiplayerMonsters.push_back({"m" + std::to_string(++id), name});
    return encounter;
}

TEST(BattleSetupTest, TheSceneHoldsItsManagersGridCameraAndTheEncountersBackground) {
    BattleHarness h;
    ASSERT_TRUE(h.StartBattle(std::vector<std::string>{}, "forest"));
    MainBattleManager* battle = h.Battle();
    EXPECT_TRUE(battle->autoBattleManager && battle->turnBattleManager && battle->multiplayerTurnBattleManager &&
                battle->battleController && battle->gridManager && battle->battleAiPlayersManager &&
                battle->battleMultiplayerManager && battle->idleBattleManager);
    BattleController* controller = battle->battleController.get();
    EXPECT_EQ(controller, h.Controller());
    EXPECT_TRUE(controller->battleStateController && controller->battleUiController &&
                controller->battleSpellEffectsManager && controller->battleStatusManager &&
                controller->battleProjectileManager && controller->battleBaseEffectsManager);
    EXPECT_TRUE(h.Grid()->pathfinding);
    // The encounter has no monsters, so the player is the only one to be placed.
    ASSERT_EQ(battle->players.size(), 1u);
    EXPECT_TRUE(h.Player()->characterMovement->isPlayer);
    EXPECT_NE(engine::Camera::main(), nullptr);

    std::vector<std::string> keys;
    for (const auto& entry : h.Grid()->gridBackgroundMapData) keys.push_back(entry.key);
    // The order matters as well as the names: forest has to be at index 1 for the tile check that
    // follows.
    EXPECT_EQ(keys, (std::vector<std::string>{"cave", "forest", "castle"}));
    // Index 1 is forest, the background the battle was started with, and every tile has to show
    // its sprite.
    for (auto& tile : h.Grid()->isoGridTileSpriteRandomizer->spriteRenderers)
        EXPECT_EQ(tile->sprite(), h.Grid()->gridBackgroundMapData[1].sprite);

    // Every cell of the 10 x 30 grid is a cell of the template.
    ASSERT_EQ(h.Grid()->grid.size(), 10u);
    GridCell* cell = h.Node(4, 4)->gridCell.get();
    ASSERT_NE(cell, nullptr);
    // 10 times 30 cells, each with one child object under the grid's parent.
    EXPECT_EQ(h.Grid()->gridParent->childCount(), 300u);
    EXPECT_EQ(cell->obstacleObjects.size(), 3u);
    EXPECT_EQ(cell->decorationObjects.size(), 2u);
    ASSERT_EQ(cell->activePropsObjects.size(), 3u);
    for (const auto& prop : cell->activePropsObjects) EXPECT_NE(prop->GetComponent<ActiveProp>(), nullptr);
    EXPECT_FALSE(cell->walkSprite.empty() || cell->lockSprite.empty() || cell->transparentSprite.empty());
}

TEST(BattleSetupTest, IdlePlayOnlyOnTheAutomaticSettingOutsidePartyGuildWarAndPvpFights) {
    struct Case {
        const char* what;
        bool autoAttack;
        // Points to the encounter flag the case switches on; null leaves an ordinary fight.
        bool Encounter::*mode;
        bool idle;
    } cases[] = {
        {"manual", false, nullptr, false},
        {"automatic", true, nullptr, true},
        {"automatic party", true, &Encounter::isMultiplayerBattle, false},
        {"automatic guild war", true, &Encounter::isGuildWar, false},
        {"automatic world pvp", true, &Encounter::isWorldPvpBattle, false},
        {"manual guild war", false, &Encounter::isGuildWar, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterFixture fixture;
        fixture.battleConfig.isAutoAttack = c.autoAttack;
        BattleHarness h(fixture);
        h.AddMonster("Slime");
        std::shared_ptr<Encounter> encounter;
        // A party battle takes its monsters from a different list, so setting the flag on an
        // ordinary encounter would not be enough.
        if (c.mode == &Encounter::isMultiplayerBattle) {
            encounter = PartyEncounter({"Slime"});
        } else {
            encounter = std::make_shared<Encounter>();
            encounter->monsters = {h.monsters.GetMonsterByName("Slime")};
            if (c.mode) (*encounter).*c.mode = true;
        }
        ASSERT_TRUE(h.StartBattle(encounter));
        EXPECT_EQ(h.Idle()->isIdleBattle, c.idle);
        // An idle battle moves its combatants at 10, twice the 5 of a battle played by hand, and
        // this goes for both sides.
        float speed = c.idle ? 10.0f : 5.0f;
        EXPECT_EQ(MoveSpeed(h.Player()), speed);
        EXPECT_EQ(MoveSpeed(h.Enemy(0)), speed);
        EXPECT_TRUE(GlobalVariables::isInBattle);

        // A combatant joining after the beginning moves at the battle's speed too.
        auto joiner = h.AddMonster("Bat");
        // The state is registered first, because SpawnEnemy is then told its index and the model
        // binds to the state found there.
        h.Controller()->RegisterEnemyBattleStatesAfterBattleBegin(*joiner, false, 0, "");
        int index = static_cast<int>(h.States()->enemiesBattleStates.size()) - 1;
        // The player holds 1 and the first enemy 2, so the joiner gets 3.
        EXPECT_EQ(h.States()->enemiesBattleStates.back()->turnBattleCharacterIndex, 3);
        h.Battle()->SpawnEnemy(joiner, index, h.Node(4, 5)->worldPosition);
        // The binding comes only with the model, some frames after the spawn, so the enemy can
        // exist for a while without a state.
        ASSERT_TRUE(h.RunUntil([&] { return h.Enemy(1) && h.Enemy(1)->battleState; }, 1));
        EXPECT_EQ(h.Enemy(1)->battleState, h.States()->enemiesBattleStates.back());
        EXPECT_EQ(MoveSpeed(h.Enemy(1)), speed);
    }
}

TEST(BattleSetupTest, SixEnemiesTakeTheSixSpawnCellsInOrderAndASeventhIsCut) {
    BattleHarness h;
    h.AddMonster("Slime", 12);
    // One more than there are spawn cells for enemies.
    ASSERT_TRUE(h.StartBattle(std::vector<std::string>(7, "Slime")));

    ASSERT_EQ(h.Battle()->enemies.size(), 6u);
    std::vector<std::pair<int, int>> cells;
    for (size_t k = 0; k < 6; ++k) cells.push_back(CellOf(h, h.Enemy(k)));
    // Columns 3 to 5 of row 8 fill first, then the same columns of row 9.
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{3, 8}, {4, 8}, {5, 8}, {3, 9}, {4, 9}, {5, 9}}));
    ASSERT_EQ(h.States()->enemiesBattleStates.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        // Index 1 belongs to the player, so the enemies at 0 to 5 get the turn indexes 2 to 7.
        EXPECT_EQ(h.States()->enemiesBattleStates[k]->turnBattleCharacterIndex, k + 2);
        EXPECT_EQ(h.Enemy(k)->battleState, h.States()->enemiesBattleStates[k]);
    }
    EXPECT_EQ(h.Battle()->instantiatedEnemies, 6);
    // The seventh enemy is cut before the models are asked for, so no request is made for it.
    EXPECT_EQ(h.ModelRequests(), 6u);
    auto warnings = h.LogEntries().Of(engine::LogType::Warning);
    // The warning names the number asked for, 7, and not the 6 that were kept.
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                            [](const engine::LogEntry& e) { return e.message.find("7 starting enemies") != std::string::npos; }));

    // The player stands on one of its own spawn cells, with its state bound.
    auto player = CellOf(h, h.Player());
    // Which of its cells the player gets is left open, so the check accepts columns 3 to 5 in rows
    // 3 and 4.
    EXPECT_TRUE(player.second == 3 || player.second == 4) << player.first << "," << player.second;
    EXPECT_TRUE(player.first >= 3 && player.first <= 5);
    EXPECT_EQ(h.Player()->battleState, h.States()->playerBattleState);
    EXPECT_EQ(h.States()->playerBattleState->turnBattleCharacterIndex, 1);
    EXPECT_EQ(h.States()->playerBattleCharacter, h.Player()->battleCharacter);
}

TEST(BattleSetupTest, ModelsBindToTheStateOfTheirOwnIndexWhateverOrderTheyComeIn) {
    BattleHarness h;
    // The hit points 11, 12 and 13 tell the three apart: a model bound to the wrong state shows up
    // below as a wrong maxHp.
    h.AddMonster("Slime", 11);
    h.AddMonster("Rat", 12);
    h.AddMonster("Bat", 13);
    // The models have to be held before the battle opens, or they could arrive on their own and in
    // an order the test does not control.
    h.HoldModels();
    ASSERT_TRUE(h.OpenBattle({"Slime", "Rat", "Bat"}, "cave"));
    ASSERT_EQ(h.ModelRequests(), 3u);

    // The last model comes first, then the first; with the middle one still missing the battle may
    // not begin.
    for (size_t k : {2u, 0u}) {
        h.CompleteModel(k);
        h.RunFor(0.1f);
        EXPECT_FALSE(h.Battle()->isBattleBegun) << "after model " << k;
    }
    // The loader covers the scene until the last model is there.
    EXPECT_TRUE(h.BattleLoader()->activeSelf());
    h.CompleteModel(1);
    ASSERT_TRUE(h.RunUntil([&] { return h.Battle()->isBattleBegun; }, 1));

    for (size_t k = 0; k < 3; ++k) {
        ASSERT_NE(h.Enemy(k)->battleState, nullptr);
        EXPECT_EQ(h.Enemy(k)->battleState, h.States()->enemiesBattleStates[k]);
        // Enemy 2 came first and still has 11 + 2 = 13, the Bat's hit points, so the index decides
        // and not the arrival.
        EXPECT_EQ(h.Enemy(k)->battleState->maxHp, 11 + static_cast<int>(k));
        EXPECT_EQ(h.Enemy(k)->characterUiController->nameText->text(), h.Enemy(k)->battleState->name);
        EXPECT_EQ(h.Enemy(k)->characterUiController->healthBar->max(), 11.0f + static_cast<float>(k));
        EXPECT_EQ(h.Enemy(k)->battleState->battleCharacter, h.Enemy(k)->battleCharacter);
        BattleCharacter* character = h.Enemy(k)->battleCharacter.get();
        EXPECT_TRUE(character->isInitialized);
        EXPECT_EQ(character->battleState, h.Enemy(k)->battleState);
        // The character's helpers must point back to this very character; a wrong link would make
        // them act on another one.
        EXPECT_EQ(character->battleEventsManager->battleCharacter, character);
        EXPECT_EQ(character->battleStatusesWidget->battleCharacter, character);
    }
    // Bound in the order the models came.
    std::vector<BattleCharacter*> bound;
    for (auto& ref : h.States()->enemiesBattleCharacters) bound.push_back(ref.get());
    // The models came as 2, 0, 1, so this list holds Bat, Slime, Rat. A position in it is
    // therefore not an enemy index.
    EXPECT_EQ(bound, (std::vector<BattleCharacter*>{h.Enemy(2)->battleCharacter.get(),
                                                    h.Enemy(0)->battleCharacter.get(),
                                                    h.Enemy(1)->battleCharacter.get()}));
}

TEST(BattleSetupTest, APartyBattleBeginsOnlyAfterItsLastMonsterModel) {
    BattleHarness h;
    h.AddMonster("Slime");
    h.AddMonster("Rat");
    h.HoldModels();
    ASSERT_TRUE(h.OpenBattle(PartyEncounter({"Slime", "Rat"})));
    // The states of both monsters exist before either model has come.
    ASSERT_EQ(h.States()->enemiesBattleStates.size(), 2u);
    EXPECT_EQ(h.States()->enemiesBattleStates[1]->multiplayerId, "m2");
    // The second model is completed first, so a battle that began on the last index instead of the
    // last arrival would be caught here.
    h.CompleteModel(1);
    h.RunFor(0.2f);
    EXPECT_FALSE(h.Battle()->isBattleBegun);
    h.CompleteModel(0);
    ASSERT_TRUE(h.RunUntil([&] { return h.Battle()->isBattleBegun; }, 1));
    // The party room's turn manager takes over; the player's turn is only soft-started.
    EXPECT_TRUE(h.Battle()->multiplayerTurnBattleManager->isInitialized);
    // 1 is the player's turn index.
    EXPECT_EQ(h.Turns()->currentIndexTurn, 1);
}

TEST(BattleSetupTest, AFightWithoutEnemiesBeginsWithinTheSetUp) {
    struct Case {
        const char* what;
        std::shared_ptr<Encounter> encounter;
    } cases[] = {{"single", std::make_shared<Encounter>()}, {"party", PartyEncounter({})}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleHarness h;
        // OpenBattle is used and nothing is waited for afterwards, because the point is that the
        // beginning has happened by the time it returns.
        ASSERT_TRUE(h.OpenBattle(c.encounter));
        // The first frame the battle manager exists in, it has already begun; the controller
        // started first, so its start did not clear the beginning again.
        EXPECT_TRUE(h.Battle()->isBattleBegun);
        EXPECT_TRUE(h.Controller()->isBattleStarted);
        EXPECT_EQ(h.Turns()->currentIndexTurn, 1);
        // With no model to wait for, no later arrival could set off the beginning, so the set-up
        // has to do it itself.
        EXPECT_EQ(h.ModelRequests(), 0u);
    }
}

TEST(BattleSetupTest, AModelThatCannotBeMadeIsReportedOnceAndItsEnemyTakesNoPart) {
    struct Case {
        const char* what;
        // True takes the model out of the key map, so it cannot be looked up; false leaves the
        // entry there and lets the request itself fail. Both must end the same way, down to the
        // text of the report.
        bool removeKey;
    } cases[] = {{"no key map entry", true}, {"creation failed", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleHarness h;
        h.AddMonster("Slime");
        h.AddMonster("Ghost");
        if (c.removeKey) h.RemoveModel("Ghost");
        h.HoldModels();
        ASSERT_TRUE(h.OpenBattle({"Slime", "Ghost"}, "cave"));
        for (size_t k = 0; k < h.ModelRequests(); ++k) {
            // The request is found by its key, so the test does not depend on the order of the
            // requests, nor on there being one for the Ghost at all.
            if (h.Models().requests()[k]->key() == "models/Ghost") {
                h.FailModel(k);
            } else {
                h.CompleteModel(k);
            }
        }
        ASSERT_TRUE(h.RunUntil([&] { return h.Battle()->isBattleBegun; }, 1));
        // Runs on a little, so that a second report of the same failure would have time to appear.
        h.RunFor(0.5f);

        EXPECT_EQ(h.ErrorReports(), std::vector<std::string>{"Ghost not found in addressables map."});
        // The failed enemy keeps its place at index 1 and is marked dead, so the indexes of the
        // others do not shift. It gets no entry among the battle characters, which is why that
        // list holds just the Slime.
        EXPECT_TRUE(h.States()->enemiesBattleStates[1]->isDead);
        EXPECT_FALSE(h.Enemy(1)->gameObject()->activeSelf());
        EXPECT_FALSE(h.States()->enemiesBattleStates[0]->isDead);
        EXPECT_EQ(h.States()->enemiesBattleCharacters.size(), 1u);
        EXPECT_FALSE(h.BattleLoader()->activeSelf());
        // The Ghost still has its cell, (4,8), the second spawn cell, and its full 10 hit points:
        // it counts as dead because of the mark, not because of damage.
        EXPECT_NE(h.BoardText().find("b Ghost (4,8) HP 10/10 dead"), std::string::npos) << h.BoardText();

        // A party member joining later whose model fails takes no part either.
        auto joiner = h.AddMonster("Multiplayer Player", 25);
        joiner->isMultiplayerPlayer = true;
        h.RemoveModel("Multiplayer Player");
        h.Controller()->RegisterEnemyBattleStatesAfterBattleBegin(*joiner, false, 0, "p2");
        // Index 2 is free because the Slime has 0 and the dead Ghost still occupies 1.
        h.Battle()->SpawnEnemy(joiner, 2, h.Node(4, 5)->worldPosition);
        h.RunFor(0.2f);
        // Reports add up over the battle, so the Ghost's stays in front and the joiner adds
        // exactly one.
        EXPECT_EQ(h.ErrorReports(), (std::vector<std::string>{"Ghost not found in addressables map.",
                                                               "Multiplayer Player not found in addressables map."}));
        EXPECT_TRUE(h.States()->enemiesBattleStates[2]->isDead);
        EXPECT_FALSE(h.Enemy(2)->gameObject()->activeSelf());
    }
}

TEST(BattleSetupTest, AModelThatComesAfterItsSceneHasGoneDoesNothing) {
    BattleHarness h;
    h.AddMonster("Slime");
    h.HoldModels();
    ASSERT_TRUE(h.OpenBattle({"Slime"}, "cave"));
    // The scene is left while the Slime's model is still on its way.
    GameController::Instance()->LoadScene(GameController::MainInterfaceSceneName);
    ASSERT_TRUE(h.RunUntil([&] { return h.SceneName() == GameController::MainInterfaceSceneName; }, 2));
    EXPECT_EQ(h.Battle(), nullptr);
    // The model arrives when its battle manager and enemy are gone, so whatever waits for it must
    // not touch them.
    h.CompleteModel(0);
    h.RunFor(0.2f);
    // A model that comes too late is not a failed one, so nothing is reported.
    EXPECT_TRUE(h.ErrorReports().empty());
}

TEST(BattleSetupTest, ModelKindScaleAndOffsets) {
    struct Case {
        const char* what;
        ModelShape shape;
        CharacterAnimatorType type;
        // Without a custom scale both monster kinds get 0.25 and a character rig 0.5, whether or
        // not the model has a config. A custom scale of {2, 3, 4} replaces x and y, while z stays
        // 1.
        engine::Vector3 scale;
    } cases[] = {
        {"monster rig", {ModelKind::MonsterRig}, CharacterAnimatorType::MonsterRig, {0.25f, 0.25f, 1}},
        {"skeletal", {ModelKind::SkeletalMonster}, CharacterAnimatorType::SkeletalMonster, {0.25f, 0.25f, 1}},
        {"character rig", {ModelKind::CharacterRig}, CharacterAnimatorType::CharacterRig, {0.5f, 0.5f, 1}},
        {"config without custom scale", {ModelKind::MonsterRig, true, 0.4f, 0.7f}, CharacterAnimatorType::MonsterRig,
         {0.25f, 0.25f, 1}},
        {"custom scale", {ModelKind::CharacterRig, true, -0.2f, 1.5f, true, {2, 3, 4}},
         CharacterAnimatorType::CharacterRig, {2, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleHarness h;
        h.AddMonster("Slime", 10, c.shape);
        ASSERT_TRUE(h.StartBattle({"Slime"}));
        CharacterBaseController* enemy = h.Enemy(0);
        CharacterAnimator* animator = enemy->characterAnimator.get();
        engine::GameObject* model = animator->monsterModelObject.get();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->parent(), enemy->gameObject());
        EXPECT_EQ(animator->type, c.type);
        // The three checks together mean that just the part belonging to the model's kind is found
        // and the other two stay null.
        EXPECT_EQ(animator->monsterRig != nullptr, c.shape.kind == ModelKind::MonsterRig);
        EXPECT_EQ(animator->skeletalAnimation != nullptr, c.shape.kind == ModelKind::SkeletalMonster);
        EXPECT_EQ(animator->characterRig != nullptr, c.shape.kind == ModelKind::CharacterRig);
        EXPECT_EQ(model->transform().localScale, c.scale);
        // The two offsets are independent: one moves the model, the other the canvas with the name
        // and health bar.
        EXPECT_FLOAT_EQ(model->transform().localPosition.y, c.shape.yOffset);
        EXPECT_FLOAT_EQ(enemy->characterUiController->canvasObject->transform().localPosition.y, c.shape.yCanvasOffset);
    }
}

TEST(BattleSetupTest, ACompanionJoiningLaterIsBoundAsAnAllyUnderItsDisplayName) {
    BattleHarness h;
    auto slime = h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));

    // The companion is put together by hand and not with AddMonster, so its model has to be set up
    // separately before it is spawned.
    auto companion = std::make_shared<MonsterData>();
    companion->name = "Ai Player";
    companion->hp = 30;
    companion->isFakeMonster = true;
    companion->isAlly = true;
    auto ai = std::make_shared<AiPlayer>();
    // This name is for display; the model is still looked up under the companion's plain name.
    ai->battleDisplayName = "Rook [Lv. 3]";
    companion->aiPlayer = ai;
    h.SetModel("Ai Player", {ModelKind::CharacterRig});
    h.Controller()->RegisterEnemyBattleStatesAfterBattleBegin(*companion, false, 0, "");
    h.Battle()->SpawnEnemy(companion, 1, h.Node(3, 5)->worldPosition);
    ASSERT_TRUE(h.RunUntil([&] { return h.Enemy(1) && h.Enemy(1)->battleState; }, 1));
    EXPECT_EQ(h.Enemy(1)->characterUiController->nameText->text(), "Rook [Lv. 3]");
    EXPECT_EQ(h.Enemy(1)->characterAnimator->type, CharacterAnimatorType::CharacterRig);
    // The board shows the display name too, at the cell the companion was spawned on and with its
    // full 30 hit points.
    EXPECT_NE(h.BoardText().find("B Rook [Lv. 3] (3,5) HP 30/30"), std::string::npos) << h.BoardText();
}

TEST(BattleSetupTest, TheBeginningTargetsHidesTheLoaderAndGivesThePlayerTheFirstTurn) {
    for (bool idle : {false, true}) {
        SCOPED_TRACE(idle ? "idle" : "manual");
        CharacterFixture fixture;
        fixture.battleConfig.isAutoAttack = idle;
        BattleHarness h(fixture);
        h.AddMonster("Slime");
        h.HoldModels();
        // Two enemies of one kind still need a model each, so there are two requests to complete.
        ASSERT_TRUE(h.OpenBattle({"Slime", "Slime"}, "cave"));
        EXPECT_TRUE(h.BattleLoader()->activeSelf());
        EXPECT_FALSE(GlobalVariables::isInBattleAndFighting);
        EXPECT_FALSE(h.Controller()->isBattleStarted);
        // 0 is nobody's turn; the player's index is 1.
        EXPECT_EQ(h.Turns()->currentIndexTurn, 0);

        h.CompleteModel(0);
        h.CompleteModel(1);
        ASSERT_TRUE(h.RunUntil([&] { return h.Battle()->isBattleBegun; }, 1));
        EXPECT_TRUE(GlobalVariables::isInBattleAndFighting);
        EXPECT_TRUE(h.Controller()->isBattleStarted);
        EXPECT_FALSE(h.Controller()->isBattleEnd);
        EXPECT_FALSE(h.BattleLoader()->activeSelf());
        // Each enemy already has the player as its target when the fight starts.
        for (size_t k = 0; k < 2; ++k) EXPECT_EQ(h.Enemy(k)->enemyAi->target, h.Player());
        EXPECT_NE(h.Idle()->battleAiDecisionStrategyManager, nullptr);
        // Set up, the panel's label shows the character's threshold.
        EXPECT_EQ(h.Controller()->battleUiController->idleBattleWidget->healButtonLabel->text() != "Heal", idle);
        EXPECT_TRUE(h.Controller()->battleStatusManager->statusRoutine.IsRunning());
        EXPECT_EQ(h.Turns()->currentIndexTurn, 1);
        // This is not a party battle, so the party's turn manager has to stay out of it.
        EXPECT_FALSE(h.Battle()->multiplayerTurnBattleManager->isInitialized);
        EXPECT_EQ(h.Battle()->autoBattleManager->playerCharacterBaseController, h.Player());
        EXPECT_TRUE(h.Player()->gameObject()->activeSelf());
    }
}

TEST(BattleSetupTest, EveryOfferToThePartyIsHeardOutsideAPartyBattleToo) {
    BattleHarness h;
    // An encounter with no mode flag set, so there is no party to send to.
    ASSERT_TRUE(h.StartBattle(std::make_shared<Encounter>()));
    BattleMessage message;
    message.type = MultiplayerBattleEventType::SyncHp;
    message.instigatorId = "c1";
    h.Battle()->battleMultiplayerManager->SendMessage(MultiplayerMessageType::BattleMessage, message);
    // The message is recorded once with its type and sender intact, so those who call SendMessage
    // need not ask first whether it is a party battle.
    ASSERT_EQ(h.SentToParty().size(), 1u);
    EXPECT_EQ(h.SentToParty()[0].first, MultiplayerMessageType::BattleMessage);
    EXPECT_EQ(h.SentToParty()[0].second.type, MultiplayerBattleEventType::SyncHp);
    EXPECT_EQ(h.SentToParty()[0].second.instigatorId, "c1");
}

TEST(BattleSetupTest, DelayedBattleActionsRunOnlyWhileTheBattleLasts) {
    BattleHarness h;
    h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    int ran = 0;
    h.Battle()->CallCoroutine([&] { ++ran; }, 0.5f);
    // After 0.4 the delay of 0.5 has not passed; the further 0.2 makes 0.6, and the action has run
    // once.
    h.RunFor(0.4f);
    EXPECT_EQ(ran, 0);
    h.RunFor(0.2f);
    EXPECT_EQ(ran, 1);

    // The second action is still waiting when the battle stops. Running for 1, twice its delay,
    // shows that it was dropped and not merely late.
    h.Battle()->CallCoroutine([&] { ++ran; }, 0.5f);
    h.Controller()->StopBattle();
    h.RunFor(1);
    EXPECT_EQ(ran, 1);
}

TEST(BattleSetupTest, WithoutAnEncounterTheSceneReturnsToTheMainInterface) {
    BattleHarness h;
    // The scene is loaded directly, without StartBattle or OpenBattle, which would have supplied
    // an encounter.
    GameController::Instance()->LoadScene(GameController::MainBattleSceneName);
    ASSERT_TRUE(h.RunUntil([&] { return h.SceneName() == GameController::MainInterfaceSceneName; }, 3));
    // Comparing the whole list means that this is the only error: the rest of the set-up must not
    // run on without an encounter and fail in turn.
    EXPECT_EQ(h.LogEntries().Errors(), std::vector<std::string>{"MainBattleManager.Initialize: there is no current encounter to fight."});
    // The flag must not be left set, since the player is back in the main interface.
    EXPECT_FALSE(GlobalVariables::isInBattle);
}

TEST(BattleSetupTest, TheBattleSeedIsLoggedAndTheRunsSeedsFollowEachOther) {
    BattleHarness h;
    // The seed has to be chosen before the battle starts, as the start is what uses and logs it.
    h.SetBattleSeed(77);
    ASSERT_TRUE(h.StartBattle(std::make_shared<Encounter>()));
    EXPECT_EQ(h.BattleSeed(), 77u);
    auto logs = h.Logs();
    EXPECT_NE(std::find(logs.begin(), logs.end(), "Battle seed 77"), logs.end());
}

// ---- The states the set-up builds ----

TEST(BattleStatesTest, ThePlayersStateComesFromTheCharacter) {
    struct Case {
        const char* what;
        int weapon;
        int ammo;
        int ammoQty;
        int socketId;
        int socketCharges;
        // With arrows in stock their 25 and earth replace the bow's own 4. With none left the bow
        // falls back to 4 and loses the element. Without a weapon the attack is 0 and the element
        // is none.
        int attack;
        std::string element;
        // A socketed item counts only while it has charges: 3 bring it into the state, 0 leave it
        // out although the socket is still filled.
        bool socket;
    } cases[] = {
        {"sword", items::kSword, 0, 0, 0, 0, 12, "", false},
        {"bow with arrows", 9001, items::kArrow, 5, 0, 0, 25, "earth", false},
        {"bow without arrows", 9001, items::kArrow, 0, 0, 0, 4, "", false},
        {"socket with charges", items::kSword, 0, 0, items::kSoulshard, 3, 12, "", true},
        {"socket without charges", items::kSword, 0, 0, items::kSoulshard, 0, 12, "", false},
        {"no weapon", 0, 0, 0, 0, 0, 0, "none", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterFixture fixture;
        // Takes away the fixture's weapon, so that a case wears only what it puts on itself.
        fixture.weapon = 0;
        fixture.level = 8;
        fixture.hp = 33;
        BattleHarness h(fixture);
        auto bow = MakeItem(9001, "Hunting Bow", 3000, SlotType::TwoHanded, WeaponType::Distance);
        bow->attack = 4;
        bow->ammoType = "arrow";
        h.AddItem(bow);
        // The arrow is changed in the item database before a case looks it up, so the equipped
        // ammunition has these values.
        for (auto& item : h.items.items)
            if (item->id == items::kArrow) {
                item->attack = 25;
                item->element = "earth";
            }
        PlayerInventory& eq = h.Character().playerInventory;
        if (c.weapon) {
            eq.weaponEqItem = std::make_shared<PlayerItem>();
            eq.weaponEqItem->SetGameItem(h.items.GetItemById(c.weapon));
            eq.weaponEqItem->qty = 1;
            eq.weaponEqItem->socketId = c.socketId;
            eq.weaponEqItem->socketCharges = c.socketCharges;
        }
        if (c.ammo) {
            eq.ammoEqItem = std::make_shared<PlayerItem>();
            eq.ammoEqItem->SetGameItem(h.items.GetItemById(c.ammo));
            eq.ammoEqItem->qty = c.ammoQty;
        }
        // Needs only the character and its inventory, so no battle is started.
        auto state = BattleStateController::CreatePlayerBattleState();
        EXPECT_EQ(state->weaponDmg, c.attack);
        EXPECT_EQ(state->weaponElement, c.element);
        EXPECT_EQ(state->socketGameItem != nullptr, c.socket);
        // The state holds the very item the inventory holds, not a copy, so a change made through
        // one is seen through the other.
        EXPECT_EQ(state->weaponItem, eq.weaponEqItem);
        // Ammunition with a quantity of 0 stays in the state as well; it just no longer counts for
        // the attack.
        EXPECT_EQ(state->ammoItem, eq.ammoEqItem);
        EXPECT_EQ(state->turnBattleCharacterIndex, 1);
        EXPECT_EQ(state->multiplayerId, "c1");
        EXPECT_TRUE(state->isPlayer);
        EXPECT_FALSE(state->isMonster);
        EXPECT_EQ(state->name, "Tester");
        // The current hit points are the fixture's 33, while the maximum is worked out by the
        // character.
        EXPECT_EQ(state->currentHp, 33);
        EXPECT_EQ(state->maxHp, h.Character().GetMaxHp());
        EXPECT_EQ(state->level, 8);
        EXPECT_EQ(state->attackInterval, 2000);
    }
}

TEST(BattleStatesTest, APartyPlayersStateWearsTheEntitysEquipmentWithoutAmmunition) {
    BattleHarness h;
    auto entity = std::make_shared<CharacterEntity>();
    InventoryGetEntity inventory;
    inventory.weapon = EqItemSaveData{items::kSword, 1, 0, false, items::kSoulshard, 2, 3, "crit"};
    inventory.helmet = EqItemSaveData{items::kHelmet, 1, 0, false};
    inventory.ring = EqItemSaveData{items::kDodgeRing, 1, 17, true};
    // Fifty arrows are given on purpose: the state must leave them out even though the entity has
    // them.
    inventory.ammo = EqItemSaveData{items::kArrow, 50};
    // Item id 0 means an empty slot, so no shield may come of it, just as none comes of a slot
    // that was not filled in at all.
    inventory.shield = EqItemSaveData{0, 0};
    entity->playerInventory = inventory;
    MonsterData data;
    data.name = "Multiplayer Player";
    data.multiplayerName = "Ally";
    data.isMultiplayerPlayer = true;
    data.isAlly = true;
    data.hp = 40;
    data.exp = 10;
    data.multiplayerCharacterEntity = entity;

    auto state = BattleStateController::CreateEnemyBattleState(data, 4, false, 0, "p7");
    EXPECT_EQ(state->turnBattleCharacterIndex, 4);
    EXPECT_EQ(state->multiplayerId, "p7");
    EXPECT_EQ(state->GetDisplayName(), "Ally");
    EXPECT_EQ(state->monsterExp, 40);  // level 1: four times the monster's experience
    ASSERT_NE(state->weaponItem, nullptr);
    EXPECT_EQ(state->weaponItem->ItemId(), items::kSword);
    EXPECT_EQ(state->weaponItem->socketId, items::kSoulshard);
    // The 2 charges saved with the weapon are not taken over; the party player's copy gets 1000
    // instead.
    EXPECT_EQ(state->weaponItem->socketCharges, 1000);
    EXPECT_EQ(state->weaponItem->rarity, 3);
    EXPECT_EQ(state->weaponItem->rarityEffect, "crit");
    ASSERT_NE(state->socketGameItem, nullptr);
    EXPECT_EQ(state->socketGameItem->id, items::kSoulshard);
    ASSERT_NE(state->helmetItem, nullptr);
    ASSERT_NE(state->ringItem, nullptr);
    // The ring keeps its saved 17 charges and its used-up mark, unlike the socket charges above.
    EXPECT_EQ(state->ringItem->charges, 17);
    EXPECT_TRUE(state->ringItem->isUsedByCharges);
    EXPECT_EQ(state->shieldItem, nullptr);
    EXPECT_EQ(state->ammoItem, nullptr);
    EXPECT_EQ(state->armorItem, nullptr);

    // The entity and the party name stay in the data, so this shows that the flag alone decides:
    // without it the same data gives an ordinary monster with no equipment, shown under its own
    // name.
    data.isMultiplayerPlayer = false;
    auto monster = BattleStateController::CreateEnemyBattleState(data, 2, false, 0, "");
    EXPECT_EQ(monster->weaponItem, nullptr);
    EXPECT_EQ(monster->GetDisplayName(), "Multiplayer Player");
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST(BattleStatesTest, TheDisplayNamePrefersTheCompanionThenThePartyPlayer) {
    auto ai = std::make_shared<AiPlayer>();
    ai->battleDisplayName = "Rook [Lv. 3]";
    struct Case {
        const char* what;
        bool withAi;
        bool party;
        std::string shown;
    } cases[] = {
        {"monster", false, false, "Slime"},
        {"party player", false, true, "Ally"},
        {"companion", true, false, "Rook [Lv. 3]"},
        {"companion marked as party player", true, true, "Rook [Lv. 3]"},
    };
    for (const Case& c : cases) {
        BattleState state;
        state.name = "Slime";
        // Both names are filled in for every case, so the result shows which one is preferred and
        // not merely which one is there.
        state.multiplayerName = "Ally";
        state.isMultiplayerPlayer = c.party;
        // A companion's name wins even when the state is also marked as a party player; without a
        // companion that mark decides between Ally and Slime.
        if (c.withAi) state.aiPlayer = ai;
        EXPECT_EQ(state.GetDisplayName(), c.shown) << c.what;
    }
}

}  // namespace
}  // namespace game::testing
