/*
 * Builds the main interface scene on a test engine with a stubbed server and checks what entering
 * it does to the player, the bars, the requests and the battle flags. The fixture prepares a
 * signed-in character and long-lived objects, then Enter builds the scene, swaps recorders in for
 * some of its components and steps the engine so that entry runs. The recorders write to one
 * shared EntryLog, which stores each call together with a snapshot of the state at that moment, so
 * order and side effects are compared in one list. Later tests start fights from the entered
 * scene, and the last one checks the opponent request without any scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/main_interface_controller.h"
#include "battle/encounter.h"
#include "battle/encounter_manager.h"
#include "model/global_variables.h"
#include "engine/core/io_source.h"
#include "engine/json/json.h"
#include "model/base_formulas.h"
#include "model/charges_system.h"
#include "model/game_item.h"
#include "model/monster_database.h"
#include "model/player_item.h"
#include "model/player_character.h"
#include "net/character_entity.h"
#include "social/multiplayer_client.h"
#include "tests/app/login_test_support.h"
#include "app/ui_bottom_bar.h"
#include "ui/ui_controller.h"
#include "app/ui_top_bar.h"
#include "world/dungeon_exploration_panel.h"
#include "world/expedition_group_template.h"
#include "world/swipe_world.h"

namespace {

using engine::json::Json;
using game::Guild;

constexpr const char* kAssignRoute = "POST /guild/assign-to-guild";
constexpr const char* kBanRoute = "POST /account/has-ban";

// Where each step of the entry was reached, with what the earlier steps had done by then.
struct EntryLog {
    // Each entry reads "call | state", so one vector comparison checks both the order of the steps
    // and what had been settled before each of them.
    std::vector<std::string> calls;
    // Requests in flight at each call.
    std::vector<int> requests;
    // Filled by the test: a snapshot of the state the earlier steps leave.
    std::function<std::string()> state;
    // The state function must be set before the first recorded call, because calling an empty
    // std::function throws. Both vectors grow together, so requests[i] belongs to calls[i].
    void Add(const std::string& call) {
        calls.push_back(call + " | " + state());
        // Only differences between two entries are meaningful: requests[3] - requests[2] is the
        // net change in running requests between the third and the fourth call.
        requests.push_back(engine::IoInFlight());
    }
};

// Overrides the pager's entry calls without forwarding to the base class, so a call leaves a log
// line and no page is really switched.
class RecordingSwipeWorld : public game::SwipeWorld {
public:
    EntryLog* log = nullptr;
    void SetActiveScreen(int screenIndex) override { log->Add("SetActiveScreen " + std::to_string(screenIndex)); }
    void TryToGetPvpPlayersOnLocation() override { log->Add("TryToGetPvpPlayersOnLocation"); }
};

// Stands in for the exploration panel and samples the battle flags inside SetInfo. Checking them
// after entry would not show whether they were cleared before or after the panel opened.
class RecordingExplorationPanel : public game::DungeonExplorationPanel {
public:
    EntryLog* log = nullptr;
    // The run's battle flags as the panel found them when it reopened.
    bool battleFlagsAtOpen = false;
    void SetInfo(std::shared_ptr<const game::ExpeditionGroupTemplate> groupTemplate) override {
        const auto& explore = game::PlayerCharacter::Instance()->dungeonExplore;
        battleFlagsAtOpen = explore.isBattle || explore.isBossBattle;
        // A null template is logged as "none" instead of being dereferenced.
        log->Add("DungeonExploration " + (groupTemplate ? groupTemplate->uniqId : std::string("none")));
    }
};

class RecordingChat : public game::ChatRoomHandler {
public:
    EntryLog* log = nullptr;
    // Type and guild are logged as their enum numbers, and the party id in quotes so that an empty
    // one would still be visible in the log.
    void GetChatHistory(game::ChatMessageType type, Guild guild, std::string partyId) override {
        log->Add("GetChatHistory " + std::to_string(static_cast<int>(type)) + " " +
                 std::to_string(static_cast<int>(guild)) + " '" + partyId + "'");
    }
};

class MainInterfaceEntryTest : public logintest::ScreenTest {
protected:
    MainInterfaceEntryTest() {
        SignIn("acc-1");
        server.Ok(kAssignRoute, R"({"result":"Frostveil"})");
        charges = engine::GameObject::Create("chargesSystem", controller->gameObject())->AddComponent<game::ChargesSystem>();
        controller->chargesSystem = charges;
        battleLoader = engine::GameObject::Create("battleSceneLoader", controller->gameObject());
        controller->battleSceneLoader = battleLoader;
        auto* client = engine::GameObject::Create("MultiplayerClient")->AddComponent<game::MultiplayerClient>();
        auto chat = std::make_unique<RecordingChat>();
        // The log pointer is set before the move, since the client takes ownership of the handler
        // and the local pointer is null afterwards.
        chat->log = &log;
        client->SetChatRoomHandler(std::move(chat));
        te.Step();

        character = std::make_shared<game::PlayerCharacter>();
        character->Init();
        character->characterId = "c-1";
        character->characterName = "Thorn";
        character->lastLocation = 3;
        character->partyId = "party-7";
        // One timer lies in the past and one far in the future, so dropping expired timers leaves
        // exactly one. The snapshot below relies on that size of 1 to report "timers-dropped".
        character->timer.serializableTimes = {{"old", "2000-01-01T00:00:00.0000000+00:00"},
                                              {"boss_x", "2999-01-01T00:00:00.0000000+00:00"}};
        // Starts as true so that finding it false after entry proves that entry cleared it.
        game::GlobalVariables::isWorldDungeonInit = true;

        // Builds the snapshot from fixed words in a fixed order. Two of them, "dungeon-init" and
        // "battle-loader", stand for things entry must have switched off, so a settled state is
        // recognised by their absence.
        log.state = [this] {
            auto* registry = game::UiController::Instance();
            // The registry is tested for null first, so a snapshot taken while no UiController is
            // registered simply reports no bars.
            const bool barsShown = registry && registry->topBar->gameObject()->activeSelf() &&
                                   registry->bottomBar->gameObject()->activeSelf();
            return std::string(game::GlobalVariables::isWorldDungeonInit ? "dungeon-init " : "") +
                   (character->timer.serializableTimes.size() == 1 ? "timers-dropped " : "") +
                   (barsShown ? "bars " : "") + (charges->IsRunning() ? "charges " : "") +
                   (battleLoader->activeSelf() ? "battle-loader" : "");
        };
    }
    // The flag is a global that outlives the fixture, so it is reset to keep it from leaking into
    // the tests that follow.
    ~MainInterfaceEntryTest() override { game::GlobalVariables::isWorldDungeonInit = false; }

    // Enough HP and a weapon: a fight can start.
    void MakeFitToFight() {
        auto sword = std::make_shared<game::GameItem>();
        sword->id = 2383;
        sword->slotTypeEnum = game::SlotType::OneHanded;
        sword->weaponTypeEnum = game::WeaponType::Sword;
        character->playerInventory.weaponEqItem = std::make_shared<game::PlayerItem>();
        character->playerInventory.weaponEqItem->SetGameItem(sword);
        character->currentHp = 20;
    }

    // Level 1 is zero experience, and any higher level starts at the amount that completes the one
    // before it. SetLevel(12) therefore stores ExpToNextLevel(11).
    void SetLevel(int level) { character->exp = level <= 1 ? 0 : game::BaseFormulas().ExpToNextLevel(level - 1); }

    // Builds the scene with recording stand-ins for the world pager and the exploration panel,
    // then lets it start.
    void Enter() {
        // A new load of the scene: the previous one is gone first.
        if (auto* previous = engine::Engine::Current()->Find("Canvas")) {
            // Scene objects are found by name further down, so leftovers of the previous scene
            // could be picked up instead of the new ones. The step gives the destruction a frame
            // to complete.
            engine::Destroy(previous);
            te.Step();
        }
        // Cleared after the teardown step, so the log holds calls of the new entry only.
        log.calls.clear();
        log.requests.clear();
        game::BuildMainInterfaceScene();
        auto* registry = engine::Engine::Current()->Find("UiController")->GetComponent<game::UiController>();
        // The recorder joins the original component on the same object, and the registry pointer
        // is redirected to it. This has to happen before the step below, because that step runs
        // the entry, which would otherwise reach the original.
        auto* world = registry->swipeWorld->gameObject()->AddComponent<RecordingSwipeWorld>();
        world->log = &log;
        registry->swipeWorld = world;
        auto* panel = registry->dungeonExplorationPanel->gameObject()->AddComponent<RecordingExplorationPanel>();
        panel->log = &log;
        registry->dungeonExplorationPanel = panel;
        // Refreshed on each entry, since every scene build gets its own panel recorder.
        explorationPanel = panel;
        te.Step();
    }

    EntryLog log;
    RecordingExplorationPanel* explorationPanel = nullptr;
    std::shared_ptr<game::PlayerCharacter> character;
    game::ChargesSystem* charges = nullptr;
    engine::GameObject* battleLoader = nullptr;
};

TEST_F(MainInterfaceEntryTest, StepsRunInOrderOnEveryEntry) {
    // Level 12 with no guild meets the conditions for a guild assignment, and the active run makes
    // the exploration panel reopen, so this first entry exercises the optional steps too.
    SetLevel(12);
    character->guild = Guild::None;
    character->dungeonExplore.isActive = true;
    auto group = std::make_shared<game::ExpeditionGroupTemplate>();
    group->uniqId = "forest_2";
    character->dungeonExplore.currentTemplate = group;

    Enter();

    // Flags, timers, bars, charges and the battle loader are settled before the world steps;
    // the guild and ban requests are on their way before the chat history is asked for.
    const std::string settled = "timers-dropped bars charges ";
    // The chat line shows guild 0, still None: the assignment request has been sent by then, but
    // its reply has not been applied.
    EXPECT_EQ(log.calls, (std::vector<std::string>{
                             "DungeonExploration forest_2 | " + settled,
                             "SetActiveScreen 3 | " + settled,
                             "TryToGetPvpPlayersOnLocation | " + settled,
                             "GetChatHistory 0 0 'party-7' | " + settled,
                         }));
    ASSERT_EQ(log.requests.size(), 4u);
    // Two requests start between the PvP lookup and the chat history: the guild assignment and the
    // ban check. The next line shows that the count is unchanged from the first call to the third.
    EXPECT_EQ(log.requests[3] - log.requests[2], 2);
    EXPECT_EQ(log.requests[2], log.requests[0]);
    EXPECT_EQ(character->timer.serializableTimes, (std::vector<game::TimeEntry>{
                                                      {"boss_x", "2999-01-01T00:00:00.0000000+00:00"}}));
    Settle();
    EXPECT_EQ(server.Count(kAssignRoute), 1);
    EXPECT_EQ(Json::parse(server.LastBody(kAssignRoute)), (Json{{"characterId", "c-1"}}));
    EXPECT_EQ(server.Count(kBanRoute), 1);
    // Only after Settle has the stubbed reply "Frostveil" reached the character.
    EXPECT_EQ(character->guild, Guild::Frostveil);

    // The next entry (back from a battle) runs every step again.
    character->dungeonExplore.isActive = false;
    character->lastLocation = 5;
    // Switched on again, as if a battle had been loading, so the snapshots also prove that entry
    // hides the loader each time.
    battleLoader->SetActive(true);
    Enter();
    // With no active run the panel line is gone, and the chat is now asked for with guild 2, the
    // Frostveil assigned by the first entry.
    EXPECT_EQ(log.calls, (std::vector<std::string>{
                             "SetActiveScreen 5 | " + settled,
                             "TryToGetPvpPlayersOnLocation | " + settled,
                             "GetChatHistory 0 2 'party-7' | " + settled,
                         }));
    ASSERT_EQ(log.requests.size(), 3u);
    // Only the ban check starts this time, because the character already has a guild; the server
    // counts below confirm it.
    EXPECT_EQ(log.requests[2] - log.requests[1], 1);
    Settle();
    EXPECT_EQ(server.Count(kAssignRoute), 1);
    EXPECT_EQ(server.Count(kBanRoute), 2);
}

// A fight left without a result (the app paused in the battle) must not let the next won battle
// of any kind complete the run's step.
TEST_F(MainInterfaceEntryTest, TheRunsBattleFlagsAreClearedBeforeThePanelReopens) {
    auto group = std::make_shared<game::ExpeditionGroupTemplate>();
    group->uniqId = "1_1";
    // The flags must be cleared whether or not a run is active. Without one the panel is not
    // opened, so its sample keeps the default false and the two checks on the character carry that
    // case.
    for (bool active : {true, false}) {
        SCOPED_TRACE(active ? "run active" : "no run");
        character->dungeonExplore.isActive = active;
        character->dungeonExplore.currentTemplate = group;
        character->dungeonExplore.isBattle = true;
        character->dungeonExplore.isBossBattle = true;
        Enter();
        EXPECT_FALSE(character->dungeonExplore.isBattle);
        EXPECT_FALSE(character->dungeonExplore.isBossBattle);
        EXPECT_FALSE(explorationPanel->battleFlagsAtOpen);
        Settle();
    }
}

// Only a guildless character from level 10 on is given a guild.
TEST_F(MainInterfaceEntryTest, GuildAssignmentFromLevelTenWithoutGuild) {
    struct Case {
        int level;
        Guild guild;
        int requests;
    };
    // Levels 9 and 10 sit on either side of the limit. The level 30 rows show that a high level
    // alone triggers nothing once a guild is set.
    const Case cases[] = {
        {9, Guild::None, 0},
        {10, Guild::None, 1},
        {30, Guild::Flameborn, 0},
        {30, Guild::Frostveil, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(static_cast<int>(c.guild)));
        // The server's count runs on across the loop, so each case compares against the count
        // taken before its own entry.
        const int before = server.Count(kAssignRoute);
        SetLevel(c.level);
        character->guild = c.guild;
        Enter();
        Settle();
        EXPECT_EQ(server.Count(kAssignRoute) - before, c.requests);
    }
}

TEST_F(MainInterfaceEntryTest, SceneShowsTheCharacter) {
    Enter();
    EXPECT_EQ(ui.Text("mainInterfaceTitle"), "Thorn");
    EXPECT_TRUE(ui.IsShown("topBar"));
    EXPECT_TRUE(ui.IsShown("bottomBar"));
    // The fixture set this flag to true, so false here is the work of the entry.
    EXPECT_FALSE(game::GlobalVariables::isWorldDungeonInit);
    EXPECT_FALSE(battleLoader->activeSelf());
}

TEST_F(MainInterfaceEntryTest, TheFightButtonStartsTheFixedFightAgainstThreeSlimes) {
    auto* kept = engine::GameObject::Create("EncounterManager");
    auto* encounters = kept->AddComponent<game::EncounterManager>();
    // The fight button leads to a scene load, and the manager holding the encounter has to survive
    // it.
    engine::DontDestroyOnLoad(kept);
    game::MonsterDatabase monsters;
    auto slime = std::make_shared<game::MonsterData>();
    slime->name = "Slime";
    monsters.monsters = {slime};
    ASSERT_TRUE(monsters.TryBecomeInstance());
    int battleLoads = 0;
    // Replaces the battle scene with a counter, so the test sees that the load happened without
    // building a battle.
    te.engine().RegisterScene("MainBattleScene", [&] { ++battleLoads; });
    MakeFitToFight();
    Enter();

    ASSERT_TRUE(ui.Tap("EnableBattleScene"));
    ASSERT_TRUE(encounters->currentEncounter);
    EXPECT_EQ(encounters->currentEncounter->gridBackground, "forest");
    // The pointers are compared, not the contents: the encounter lists the one Slime entry of the
    // database three times.
    EXPECT_EQ(encounters->currentEncounter->monsters,
              (std::vector<std::shared_ptr<const game::MonsterData>>{slime, slime, slime}));
    // The load is not finished when the tap returns, so frames are run until the counter moves.
    EXPECT_TRUE(RunUntil([&] { return battleLoads == 1; }));
}

TEST_F(MainInterfaceEntryTest, ThePvpEntryStartsItsEncounter) {
    auto* encounters = engine::GameObject::Create("EncounterManager")->AddComponent<game::EncounterManager>();
    MakeFitToFight();
    SetLevel(12);
    character->guild = Guild::Flameborn;
    Enter();
    auto* main = engine::Engine::Current()->Find("MainInterfaceController")->GetComponent<game::MainInterfaceController>();

    server.Ok("POST /guild/guild-opponents", R"([{"id":"rival-1","characterName":"Frost","prof":"Knight"}])");
    // Lets the requests sent by the entry itself finish before the encounter is started.
    Settle();
    engine::Detach(main->RunAsyncEncounter());
    // The encounter runs detached, so the test polls for its result. The null check comes first
    // because there may be no encounter yet on the early frames.
    ASSERT_TRUE(RunUntil([&] { return encounters->currentEncounter && !encounters->currentEncounter->pvpEnemies.empty(); }));
    EXPECT_EQ(encounters->currentEncounter->pvpEnemies[0]->id, "rival-1");
    const Json sent = Json::parse(server.LastBody("POST /guild/guild-opponents"));
    EXPECT_EQ(sent["instigatorId"], "c-1");
    EXPECT_EQ(sent["enemyGuild"], "Frostveil");
    EXPECT_EQ(sent["maxCount"], 1);
}

// The experience band of the PvP search and the guild searched in.
TEST(MainInterfacePvp, OpponentsAreSearchedInTheOtherGuildAroundTheLevel) {
    const game::BaseFormulas formulas;
    struct Case {
        int level;
        Guild guild;
        int lowLevel, highLevel;
        const char* searched;
    };
    // The upper level is the character's plus 9 and the lower one is minus 6, but not under 6.
    // Level 12 gives 6 and 21, level 13 gives 7 and 22, and level 1 gives 6 and 10. Every guild
    // other than Flameborn, None included, searches in Flameborn.
    const Case cases[] = {
        {1, Guild::Flameborn, 6, 10, "Frostveil"},
        {12, Guild::Flameborn, 6, 21, "Frostveil"},
        {13, Guild::Frostveil, 7, 22, "Flameborn"},
        {40, Guild::None, 34, 49, "Flameborn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        auto character = std::make_shared<game::PlayerCharacter>();
        game::PlayerCharacter::SetInstance(character);
        character->characterId = "me";
        character->exp = c.level <= 1 ? 0 : formulas.ExpToNextLevel(c.level - 1);
        character->guild = c.guild;
        // Confirms that the experience set above really yields the intended level, so a wrong band
        // below cannot come from a wrong starting point.
        ASSERT_EQ(character->GetCurrentLevel(), c.level);
        const game::GuildOpponentsDto dto = game::MainInterfaceController::BuildOpponentsRequest();
        EXPECT_EQ(dto.instigatorId, "me");
        EXPECT_EQ(dto.enemyGuild, c.searched);
        // The band is sent as experience, not as levels: for level 12 it runs from
        // ExpToNextLevel(6) to ExpToNextLevel(21).
        EXPECT_EQ(dto.lowExp, formulas.ExpToNextLevel(c.lowLevel));
        EXPECT_EQ(dto.highExp, formulas.ExpToNextLevel(c.highLevel));
        EXPECT_EQ(dto.maxCount, 1);
    }
    // This test has no fixture to clean up after it, so it clears the global character itself.
    game::PlayerCharacter::SetInstance(nullptr);
}

}  // namespace
