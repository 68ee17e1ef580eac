// Scene changes through the start-up controller, entering the game, and the return from a pause.
#include <gtest/gtest.h>

#include "ui/game_controller.h"
#include "battle/battle_controller.h"
#include "battle/encounter_manager.h"
#include "model/global_variables.h"
#include "engine/platform/app.h"
#include "engine/ui/scene_transition.h"
#include "model/exp_boost_manager.h"
#include "model/expedition_time_boost_manager.h"
#include "model/hp_mana_regen_manager.h"
#include "tests/app/startup_fake_server.h"
#include "tests/app/startup_test_support.h"

namespace {

using game::GameController;
using startuptest::FakeGameServer;
using startuptest::StartupHarness;

// A start-up held before its content step, so nothing but the test sets the ready flags.
class SceneFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hold comes before the start, otherwise the versions request could be answered before
        // the gate exists.
        server.Hold("/database/versions");
        h.Start();
        ASSERT_NE(h.Controller(), nullptr);
    }
    bool TickersRunning() const {
        auto* c = h.Controller();
        return c->hpManaRegenManager->IsRunning() && c->expBoostManager->IsRunning() &&
               c->expeditionTimeBoostManager->IsRunning();
    }
    // Not the opposite of TickersRunning, which is already false when one of the three is idle.
    // Showing that nothing was started needs this check.
    bool AnyTickerRunning() const {
        auto* c = h.Controller();
        return c->hpManaRegenManager->IsRunning() || c->expBoostManager->IsRunning() ||
               c->expeditionTimeBoostManager->IsRunning();
    }
    bool LoaderOverlayShown() const { return h.Controller()->battleSceneLoader->activeSelf(); }

    // Declared before the harness, whose initializer asks it for the address, and therefore
    // destroyed after it.
    FakeGameServer server;
    StartupHarness h{server.BaseUrl()};
};

TEST_F(SceneFlowTest, LoadGameDoesNothingUntilAllThreeDatabasesAreReady) {
    GameController* c = h.Controller();
    // Each row lists the ready reports to call: none, one, and then the three possible pairs, so
    // each database is once the only one missing.
    const std::vector<std::vector<void (GameController::*)()>> incomplete = {
        {},
        {&GameController::OnDatabaseItemCreate},
        {&GameController::OnMonsterDatabaseCreate, &GameController::OnSpellDatabaseCreate},
        {&GameController::OnDatabaseItemCreate, &GameController::OnSpellDatabaseCreate},
        {&GameController::OnDatabaseItemCreate, &GameController::OnMonsterDatabaseCreate},
    };
    for (size_t i = 0; i < incomplete.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        // Reports add up, so the flags are cleared for each row. Without this, the item report of
        // case 1 and the monster and spell reports of case 2 would together make all three ready.
        c->itemDbReady = c->monsterDbReady = c->spellDbReady = false;
        for (auto report : incomplete[i]) (c->*report)();
        EXPECT_FALSE(c->CanLoadGame());
        c->LoadGame();
        // Running on for a while also catches a load that would begin late, not just one begun
        // inside the call.
        h.test.RunFor(1);
        EXPECT_EQ(h.Scene(), "LoaderScene");
        EXPECT_FALSE(LoaderOverlayShown());
        EXPECT_FALSE(AnyTickerRunning());
    }

    c->OnDatabaseItemCreate();
    c->OnMonsterDatabaseCreate();
    c->OnSpellDatabaseCreate();
    c->LoadGame();
    EXPECT_TRUE(TickersRunning());
    EXPECT_TRUE(LoaderOverlayShown());
    // The tickers and the overlay come on inside LoadGame, but the scene transition starts after a
    // short delay and must not be running yet.
    h.test.RunFor(0.25f);
    EXPECT_FALSE(c->sceneTransition->inProgress());
    EXPECT_TRUE(h.test.RunUntil([&] { return h.Scene() == "MainInterfaceScene"; }, 3));
    // The overlay stays up until the main interface hides it as it starts.
    h.test.Step();
    EXPECT_FALSE(LoaderOverlayShown());
}

TEST_F(SceneFlowTest, OnlyTheBattleAndMainScenesWaitBehindTheBattleLoader) {
    struct Case {
        const char* scene;
        bool behindLoader;
    };
    for (const Case& c : {Case{"PartyScene", false}, Case{"MainBattleScene", true}, Case{"ZanthLifeScene", false},
                          Case{"MainInterfaceScene", true}, Case{"AccountManagerScene", false}}) {
        SCOPED_TRACE(c.scene);
        GameController* controller = h.Controller();
        // The overlay starts in the opposite state to the expected one, so LoadScene has to change
        // it in each case: for PartyScene it is up and must be hidden, for MainBattleScene it is
        // down and must be shown.
        controller->battleSceneLoader->SetActive(!c.behindLoader);
        controller->LoadScene(c.scene);
        EXPECT_EQ(LoaderOverlayShown(), c.behindLoader);
        EXPECT_EQ(controller->sceneTransition->inProgress(), !c.behindLoader);
        if (c.behindLoader) {
            // Pins the delay behind the loader between two points: no transition after 0.25, one
            // in progress after 0.35. The other scenes start theirs inside LoadScene.
            h.test.RunFor(0.25f);
            EXPECT_FALSE(controller->sceneTransition->inProgress());
            h.test.RunFor(0.1f);
            EXPECT_TRUE(controller->sceneTransition->inProgress());
        }
        EXPECT_TRUE(h.test.RunUntil([&] { return h.Scene() == c.scene; }, 3));
        // Lets the transition finish, so that the next case begins with none in progress and its
        // checks see just its own.
        EXPECT_TRUE(h.test.RunUntil([&] { return !controller->sceneTransition->inProgress(); }, 3));
    }
}

TEST_F(SceneFlowTest, ResumingInTheBattleSceneLeavesTheBattle) {
    auto* encounters = game::EncounterManager::Instance();
    ASSERT_NE(encounters, nullptr);
    // Gives the resume an encounter to clear, so the null check further down means something.
    encounters->currentEncounter = std::make_shared<game::Encounter>();
    h.Controller()->LoadScene("MainBattleScene");
    ASSERT_TRUE(h.test.RunUntil([&] { return h.Scene() == "MainBattleScene"; }, 3));
    h.test.Step();
    ASSERT_TRUE(game::GlobalVariables::isInBattle);
    // The battle scene without a live battle controller.
    ASSERT_NE(game::BattleController::Instance(), nullptr);
    // With this object gone, nothing can end the fight through the battle controller, so the
    // resume has to clear the battle state without it.
    engine::Destroy(game::BattleController::Instance()->gameObject());
    h.test.Step();

    // A resume without a pause before it is not a return to the app.
    h.test.engine().SetPaused(false);
    h.test.RunFor(1);
    EXPECT_EQ(h.Scene(), "MainBattleScene");

    h.test.engine().SetPaused(true);
    h.test.engine().SetPaused(false);
    // Checked with no step after the resume: the encounter and the flag are cleared within the
    // call, and just the scene change takes time.
    EXPECT_EQ(encounters->currentEncounter, nullptr);
    EXPECT_FALSE(game::GlobalVariables::isInBattle);
    EXPECT_TRUE(h.test.RunUntil([&] { return h.Scene() == "MainInterfaceScene"; }, 3));
}

TEST_F(SceneFlowTest, ResumingDuringAFightLeavesItThroughTheBattleController) {
    game::EncounterManager::Instance()->currentEncounter = std::make_shared<game::Encounter>();
    h.Controller()->LoadScene("MainBattleScene");
    ASSERT_TRUE(h.test.RunUntil([&] { return h.Scene() == "MainBattleScene"; }, 3));
    h.test.Step();
    auto* battle = game::BattleController::Instance();
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(game::GlobalVariables::isInBattle);

    h.test.engine().SetPaused(true);
    h.test.engine().SetPaused(false);

    // Read before the engine runs on, while the controller is still there; the scene change that
    // follows leaves the battle scene it belongs to.
    EXPECT_TRUE(battle->isBattleEnd);
    EXPECT_EQ(game::EncounterManager::Instance()->currentEncounter, nullptr);
    EXPECT_FALSE(game::GlobalVariables::isInBattle);
    EXPECT_TRUE(h.test.RunUntil([&] { return h.Scene() == "MainInterfaceScene"; }, 3));
}

TEST_F(SceneFlowTest, ResumingInAnyOtherSceneDoesNothing) {
    h.Controller()->LoadScene("MainInterfaceScene");
    ASSERT_TRUE(h.test.RunUntil([&] { return h.Scene() == "MainInterfaceScene"; }, 3));
    // The transition into the scene must be over, or the check after the resume could mistake it
    // for a new one.
    ASSERT_TRUE(h.test.RunUntil([&] { return !h.Controller()->sceneTransition->inProgress(); }, 3));
    auto encounter = std::make_shared<game::Encounter>();
    game::EncounterManager::Instance()->currentEncounter = encounter;

    h.test.engine().SetPaused(true);
    h.test.engine().SetPaused(false);
    h.test.RunFor(1);

    EXPECT_FALSE(h.Controller()->sceneTransition->inProgress());
    // Compares with the pointer kept above, so a replaced encounter would fail as well as a
    // cleared one.
    EXPECT_EQ(game::EncounterManager::Instance()->currentEncounter, encounter);
    game::EncounterManager::Instance()->ClearEncounter();
}

TEST_F(SceneFlowTest, LinksComeFromTheSettings) {
    game::GameSettings::Current().storePageUrl = "http://127.0.0.1:9/store";
    game::GameSettings::Current().communityInviteUrl = "http://127.0.0.1:9/community";
    h.Controller()->OpenDiscord();
    h.Controller()->OpenGooglePlay();
    // The whole list is compared, so each call must open exactly one address, in the order of the
    // calls.
    EXPECT_EQ(engine::App::OpenedUrls(),
              (std::vector<std::string>{"http://127.0.0.1:9/community", "http://127.0.0.1:9/store"}));

    h.Controller()->CloseApp();
    EXPECT_TRUE(engine::App::IsQuitRequested());
}

TEST_F(SceneFlowTest, ASecondStartUpObjectDestroysItselfAndStartsNothing) {
    GameController* first = h.Controller();
    // Held requests are counted on arrival, so this reaches 1 while the first start-up is still
    // waiting. Without the wait, a late first request could not be told from one sent by the
    // second object.
    ASSERT_TRUE(h.RunUntilReal([&] { return server.Count("/database/versions") == 1; }));
    h.test.engine().LoadScene("LoaderScene");
    h.test.RunFor(0.5f);
    // The condition is never true, so this simply lets 0.2 of real time pass for a second request
    // to reach the server. The result is ignored on purpose.
    h.RunUntilReal([] { return false; }, 0.2);

    EXPECT_EQ(h.Controller(), first);
    int controllers = 0;
    // Objects already being destroyed are skipped, so a duplicate on its way out does not count as
    // a second controller.
    for (const auto& root : h.test.engine().Roots())
        if (root->name() == "GameController" && !root->IsDestroying()) ++controllers;
    EXPECT_EQ(controllers, 1);
    EXPECT_EQ(server.Count("/database/versions"), 1);
}

TEST(StartupExpRate, ByPlayerLevel) {
    // The levels sit on both sides of each change: 14 gives 4 and 15 gives 3, 19 gives 3 and 20
    // gives 2. Level 300 shows that the rate stays at 2 far above the last step.
    const std::vector<std::pair<int, int>> cases = {{1, 4}, {14, 4}, {15, 3}, {19, 3}, {20, 2}, {300, 2}};
    for (auto [level, rate] : cases) EXPECT_EQ(GameController::GetExpRate(level), rate) << level;
}

}  // namespace
