// Starting a fight: the character's readiness, the monsters of a named encounter, the ally a
// dungeon exploration has found, and the battle scene.
#include "battle/encounter.h"
#include "battle/encounter_manager.h"
#include "engine/core/game_object.h"
#include "engine/testing/log_capture.h"
#include "model/monster_database.h"
#include "net/character_entity.h"
#include "tests/support/player_fixture.h"
#include "ui/game_controller.h"
#include "ui/notifications_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using testing::ExpOfLevel;

// The server's prepared replies, its held answers and the recorded request bodies are all looked
// up by this path.
constexpr const char* kAllyPath = "/character/get-players-between-exp";

std::shared_ptr<MonsterData> Monster(const std::string& name) {
    // Only the name is filled in, since named encounters find their monsters by it.
    auto monster = std::make_shared<MonsterData>();
    monster->name = name;
    return monster;
}

// A fightable level-1 Knight, the start-up controller that changes scenes, and a battle scene
// that counts its loads. The kept objects survive those loads, as they do in the game.
class StartEncounterTest : public testing::PlayerTest {
protected:
    StartEncounterTest() {
        // The database is filled and made the current instance before any encounter starts,
        // because the named form looks its monsters up there.
        monsters.monsters = {slime, rat};
        EXPECT_TRUE(monsters.TryBecomeInstance());
        // Exactly the least health that may fight; one point less is the refused case of the first
        // test.
        character->currentHp = 20;
        bag().weaponEqItem = Stack(testing::items::kSword);

        engine::GameObject::Create("GameController")->AddComponent<GameController>();
        auto* kept = engine::GameObject::Create("EncounterManager");
        encounters = kept->AddComponent<EncounterManager>();
        // Without this the first change to the battle scene would destroy the manager, and the
        // encounters pointer would dangle for the rest of the test. The notifications are kept for
        // the same reason, as LoaderShown reads them after a load.
        engine::DontDestroyOnLoad(kept);
        engine::DontDestroyOnLoad(NotificationsController::Instance()->gameObject());
        test.engine().RegisterScene(GameController::MainBattleSceneName, [this] { ++battleSceneLoads; });
        // Lets the components added above start before a test uses them.
        test.Step();
    }

    bool LoaderShown() const { return NotificationsController::Instance()->globalLoader->activeSelf(); }

    // Lets a scene change that was asked for happen (the battle loader takes 0.3 s first).
    int BattleSceneLoadsAfterAWhile() {
        // One second is well past the loader's delay. The result is the running total of the test,
        // not the loads since the last call, so tests with several rounds keep their own count.
        test.RunFor(1);
        return battleSceneLoads;
    }

    void SetLevel(int level) { character->exp = ExpOfLevel(level); }

    MonsterDatabase monsters;
    std::shared_ptr<MonsterData> slime = Monster("Slime");
    std::shared_ptr<MonsterData> rat = Monster("Rat");
    EncounterManager* encounters = nullptr;
    int battleSceneLoads = 0;
};

TEST_F(StartEncounterTest, ACharacterThatCannotFightStartsNothing) {
    struct Case {
        const char* what;
        int hp;
        bool armed;
        const char* toast;
    };
    const Case cases[] = {
        {"19 HP", 19, true, "You need at least 20 HP to start battle!"},
        {"no weapon", 20, false, "You cannot fight without weapon!"},
    };
    // Both ways of starting a fight must apply the same checks, so every refusal is tried with
    // each of them.
    const std::pair<const char*, std::function<void(EncounterManager&)>> starts[] = {
        {"named monsters", [](EncounterManager& m) { m.StartEncounter({"Slime"}, "forest"); }},
        {"prepared encounter", [](EncounterManager& m) { m.StartEncounter(std::make_shared<Encounter>()); }},
    };
    // Even with an ally to fetch, nothing is asked of the server.
    character->dungeonExplore.isAllyFounded = true;
    for (const Case& c : cases) {
        for (const auto& [form, start] : starts) {
            SCOPED_TRACE(std::string(c.what) + ", " + form);
            // Health and weapon are both set anew each time, so a case fails for its own reason
            // only: the unarmed character has the full 20 HP.
            character->currentHp = c.hp;
            bag().weaponEqItem = c.armed ? Stack(testing::items::kSword) : nullptr;
            ForgetToasts();
            start(*encounters);
            EXPECT_EQ(encounters->currentEncounter, nullptr);
            EXPECT_EQ(BattleSceneLoadsAfterAWhile(), 0);
            // Compares the whole list, so a second toast would fail as well; that is why the
            // toasts are cleared before each start.
            EXPECT_EQ(ToastTexts(), std::vector<std::string>{c.toast});
            EXPECT_FALSE(LoaderShown());
        }
    }
    // Checked once at the end, which covers all four refused starts.
    EXPECT_TRUE(Requests().empty());
}

TEST_F(StartEncounterTest, NamedMonstersComeInOrderWithoutTheUnknownOnes) {
    engine::testing::LogCapture log;
    encounters->StartEncounter({"Slime", "Ghost", "Rat", "Slime"}, "forest");
    ASSERT_NE(encounters->currentEncounter, nullptr);
    EXPECT_EQ(encounters->currentEncounter->gridBackground, "forest");
    // The unknown name leaves no gap: Slime, Ghost, Rat, Slime becomes three monsters. The
    // pointers are compared, so both Slimes are the same database entry and not copies.
    EXPECT_EQ(encounters->currentEncounter->monsters, (std::vector<std::shared_ptr<const MonsterData>>{slime, rat, slime}));
    EXPECT_TRUE(log.Has("Ghost mosnter not found!"));
    EXPECT_EQ(BattleSceneLoadsAfterAWhile(), 1);
    EXPECT_TRUE(ToastTexts().empty());
    // The named form never looks for an ally.
    EXPECT_TRUE(Requests().empty());
}

TEST_F(StartEncounterTest, APreparedEncounterWithoutAFoundAllyIsKeptAsItIs) {
    auto prepared = std::make_shared<Encounter>();
    prepared->monsters = {rat};
    encounters->StartEncounter(prepared);
    // The manager keeps the caller's own object, so whatever was prepared in it reaches the
    // battle.
    EXPECT_EQ(encounters->currentEncounter, prepared);
    EXPECT_FALSE(LoaderShown());
    EXPECT_EQ(BattleSceneLoadsAfterAWhile(), 1);
    EXPECT_TRUE(Requests().empty());

    // Drops the manager's hold only; the encounter itself lives on through the test's pointer.
    encounters->ClearEncounter();
    EXPECT_EQ(encounters->currentEncounter, nullptr);
}

TEST_F(StartEncounterTest, TheFoundAllyIsLookedForAroundTheCharactersLevelUnderTheLoader) {
    // E(n) is the experience at the end of level n: E(5) 1500, E(11) 17600, E(25) 232500, E(26) 262600.
    struct Case {
        int level;
        const char* body;
    };
    // The upper bound is ten levels above the character in both cases. The lower one is ten levels
    // below at level 15, E(5) = 1500, but five below at level 16, E(11) = 17600, so the two rows
    // sit on either side of that change.
    const Case cases[] = {
        {15, R"({"instigatorId":"c1","lowExp":1500,"highExp":232500,"maxCount":1})"},
        {16, R"({"instigatorId":"c1","lowExp":17600,"highExp":262600,"maxCount":1})"},
    };
    character->dungeonExplore.isAllyFounded = true;
    server.SetReply(kAllyPath, 200, R"({"success":true,"data":[{"id":"ally-1","characterName":"Wren"}]})");
    int loads = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetLevel(c.level);
        // The second round waits for an encounter to appear, and one left from the first would end
        // that wait at once.
        encounters->ClearEncounter();
        // Held before the start, so the answer cannot arrive until the waiting state has been
        // checked.
        auto& gate = server.Hold(kAllyPath);
        auto prepared = std::make_shared<Encounter>();
        encounters->StartEncounter(prepared);
        EXPECT_TRUE(LoaderShown());
        // The request goes out on its own time, so the test keeps running until the server has
        // counted it instead of assuming a number of frames.
        ASSERT_TRUE(test.RunUntilReal([&] { return server.Requests().size() == static_cast<size_t>(loads + 1); }));
        // Nothing is kept or loaded before the answer.
        EXPECT_EQ(encounters->currentEncounter, nullptr);
        // A whole second passes with the answer held back and the total stays the same, so the
        // battle really waits for the reply.
        EXPECT_EQ(BattleSceneLoadsAfterAWhile(), loads);
        gate.Open();

        ASSERT_TRUE(test.RunUntilReal([&] { return encounters->currentEncounter != nullptr; }));
        EXPECT_EQ(encounters->currentEncounter, prepared);
        ASSERT_EQ(prepared->pvpAllies.size(), 1u);
        EXPECT_EQ(prepared->pvpAllies[0]->id, "ally-1");
        EXPECT_FALSE(LoaderShown());
        // The counter is raised in the comparison itself: each round must add exactly one load,
        // and the next round starts from the new total.
        EXPECT_EQ(BattleSceneLoadsAfterAWhile(), ++loads);
        const auto bodies = BodiesOf(kAllyPath);
        ASSERT_EQ(bodies.size(), static_cast<size_t>(loads));
        // Compares the written text, so the order of the fields counts as well as their values.
        EXPECT_EQ(bodies.back().dump(), c.body);
    }
}

TEST_F(StartEncounterTest, TheAllyReplyGivesAtMostOneAllyAndAFailureNoneWithoutAToast) {
    struct Case {
        const char* what;
        int status;
        const char* reply;
        std::vector<std::string> allies;
    };
    // Only the first row yields an ally, and from three offered only the first is taken. The other
    // four, failures included, must still lead to a fight.
    const Case cases[] = {
        {"more than asked for", 200,
         R"({"success":true,"data":[{"id":"a1"},{"id":"a2"},{"id":"a3"}]})", {"a1"}},
        {"nobody in the band", 200, R"({"success":true,"data":[]})", {}},
        {"no data", 200, R"({"success":true,"data":null})", {}},
        {"server failure", 500, R"({"success":false,"message":"down","data":null})", {}},
        {"unreadable reply", 200, "not json", {}},
    };
    character->dungeonExplore.isAllyFounded = true;
    SetLevel(8);
    int loads = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.SetReply(kAllyPath, c.status, c.reply);
        encounters->ClearEncounter();
        // Each round must show no toast of its own, so earlier ones are cleared first.
        ForgetToasts();
        auto prepared = std::make_shared<Encounter>();
        encounters->StartEncounter(prepared);
        // The encounter is kept only after the reply has been handled, so from here on the list of
        // allies is final.
        ASSERT_TRUE(test.RunUntilReal([&] { return encounters->currentEncounter != nullptr; }));
        std::vector<std::string> allies;
        for (const auto& ally : prepared->pvpAllies) allies.push_back(ally->id);
        EXPECT_EQ(allies, c.allies);
        EXPECT_FALSE(LoaderShown());
        EXPECT_EQ(BattleSceneLoadsAfterAWhile(), ++loads);
        EXPECT_TRUE(ToastTexts().empty());
    }
}

}  // namespace
}  // namespace game
