/*
 * Runs the character and guild repositories against the fixture's server and checks the exact
 * requests they send and the records they make of the replies. Saves take their content from the
 * current PlayerCharacter instance, so the fixture fills that object first and the tests compare
 * the posted text with it. Later tests cover how posts are queued: saves to one path go out one
 * after another, while another path is not held up. The last ones show that a failed post is sent
 * once, and that nothing is sent when there is no current character.
 */
#include "net/character_repository.h"

#include "net/guild_repository.h"
#include "tests/support/player_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace game {
namespace {

class CharacterRepositoryTest : public testing::PlayerTest {
public:
    // Gives nearly every saved field its own value, so that two fields swapped in a body show up
    // as a wrong number. The scalar fields run 1, 2, 300, 150, 40, 7, 8, 9, 10, 11 and 3, in the
    // order in which base-update writes them.
    CharacterRepositoryTest() {
        PlayerCharacter& c = *character;
        c.hairIndex = 1;
        c.hairColorIndex = 2;
        c.exp = 300;
        c.currentHp = 150;
        c.currentMana = 40;
        c.feedTime = 7;
        c.expBoostTime = 8;
        c.expeditionBoostTime = 9;
        c.soulPoints = 10;
        c.tokens = 11;
        c.lastLocation = 3;
        c.tutorialStep = TutorialStep::TutorialExpeditionWasDisplayed;
        // The second value, 99, must not reach the server: the expected skills body holds 1 to 12
        // and no 99. The body also has its own order, with distance (5) written before axe (4).
        c.skills = PlayerSkills{1, 99, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        c.spells = {"Light Healing", "Fire Wave"};
        c.playerBattleConfig = PlayerBattleConfig{true, false, true, false, 35, 2, true};
        c.dailyTask.currentTask = DailyTaskType::Crafting;
        c.dailyTask.progressMax = 4;
        c.huntingTask = PlayerHuntingTask{5, 1, 20, "Rat"};
        // One quest id appears twice with different stages. Both entries must be posted, in this
        // order, so the log must not be reduced to one entry per quest.
        c.questLog.completedQuests = {{4, 2}, {4, 99}};
        c.mapProgression.completedMaps = {"0_1"};
        c.playerCollectTask.isActive = true;
        c.playerCollectTask.items = {{"Stone", 2}};
        // The text carries seven fractional digits and an offset. The timer body must repeat it
        // character for character, so it may not be rounded or converted to UTC on the way.
        c.timer.serializableTimes = {{"gw_time", "2025-03-01T18:05:09.1234567+01:00"}};
        // Builds four bars of ten slots. The index of a slot is bar * 10 + slot, so index 21 is
        // the second slot of bar 2 and index 30 the first slot of bar 3.
        for (int bar = 0; bar < 4; ++bar) {
            for (int slot = 0; slot < 10; ++slot) c.battleBarItems.push_back(BattleBarItem{0, std::nullopt, bar});
        }
        c.battleBarItems[21] = BattleBarItem{0, std::string("Fire Wave"), 2};
        // An empty spell name is not the same as none: this slot must be written with "" while
        // untouched slots are written with null.
        c.battleBarItems[30] = BattleBarItem{7618, std::string(), 3};
    }
};

// Builds the expected JSON for the fixture's forty slots, without the surrounding brackets. It
// must be kept in step with the constructor: indexes 21 and 30 are the two slots filled there, and
// the rest are empty slots of bar i / 10. Unlike the summary sent to others, a save carries the
// unused slots too.
std::string BattleBarsText() {
    std::string items;
    for (int i = 0; i < 40; ++i) {
        if (i) items += ",";
        if (i == 21) {
            items += R"({"itemId":0,"spellName":"Fire Wave","barId":2})";
        } else if (i == 30) {
            items += R"({"itemId":7618,"spellName":"","barId":3})";
        } else {
            items += R"({"itemId":0,"spellName":null,"barId":)" + std::to_string(i / 10) + "}";
        }
    }
    return items;
}

// Each row names a path, a call and the exact body it must post. Two things are easy to miss in
// the rows. AddToDepot is given "someone-else" but must post the current character's id, c1. The
// tavern row was never filled in by the fixture, so it shows how default values are written, with
// the start time as the first day of year 1.
TEST_F(CharacterRepositoryTest, SavesPostTheCurrentCharacterUnderTheirKeys) {
    struct Case {
        const char* path;
        std::function<void(CharacterRepository&)> call;
        std::string body;
    } cases[] = {
        {"/character/base-update", [](CharacterRepository& r) { engine::Detach(r.UpdateCharacterBaseData()); },
         R"({"characterId":"c1","hairIndex":1,"hairColorIndex":2,"exp":300,"currentHp":150,"currentMana":40,)"
         R"("feedTime":7,"expBoostTime":8,"expeditionBoostTime":9,"soulPoints":10,"tokens":11,"lastLocation":3})"},
        {"/character/skills-update", [](CharacterRepository& r) { engine::Detach(r.UpdateSkills()); },
         R"({"characterId":"c1","club":2,"sword":3,"distance":5,"axe":4,"shielding":6,"magic":1,"magicHits":7,)"
         R"("swordHits":8,"clubHits":9,"axeHits":10,"distanceHits":11,"shieldingHits":12})"},
        {"/character/battle-config-update", [](CharacterRepository& r) { engine::Detach(r.UpdateBattleConfig()); },
         R"({"characterId":"c1","isAutoAttack":true,"isIdleDash":false,"isIdleFaceOff":true,"idleHealThreshold":35,)"
         R"("activeBattleBar":2,"autoDungeonExplore":true,"isIdleLoot":false})"},
        {"/character/tutorial-step", [](CharacterRepository& r) { engine::Detach(r.UpdateCharacterTutorialStep()); },
         R"({"characterId":"c1","tutorialStep":"TutorialExpeditionWasDisplayed"})"},
        {"/character/daily-task-update", [](CharacterRepository& r) { engine::Detach(r.UpdateDailyTask()); },
         R"({"characterId":"c1","dailyTask":{"currentTask":"Crafting","isDailyCompleted":false,"progressCurrent":0,)"
         R"("progressMax":4}})"},
        {"/character/hunting-task-update", [](CharacterRepository& r) { engine::Detach(r.UpdateHuntingTask()); },
         R"({"characterId":"c1","huntingTask":{"taskId":5,"currentCount":1,"targetCount":20,"targetName":"Rat"}})"},
        {"/character/quest-log-update", [](CharacterRepository& r) { engine::Detach(r.UpdateQuestLog()); },
         R"({"characterId":"c1","completedQuests":[{"questId":4,"stageIndex":2},{"questId":4,"stageIndex":99}]})"},
        {"/character/map-progression-update", [](CharacterRepository& r) { engine::Detach(r.UpdateMapProgression()); },
         R"({"characterId":"c1","completedMaps":["0_1"]})"},
        {"/character/collect-task-update", [](CharacterRepository& r) { engine::Detach(r.UpdateCollectTask()); },
         R"({"characterId":"c1","collectTask":{"isActive":true,"items":[{"itemName":"Stone","qty":2}],)"
         R"("goldReward":0,"expReward":0,"itemsRewards":[]}})"},
        {"/character/tavern-update", [](CharacterRepository& r) { engine::Detach(r.UpdateTavern()); },
         R"({"characterId":"c1","playerTavern":{"questStartTimeTicks":0,"expReward":0,"questTypeValue":0,)"
         R"("rewardValue":0,"points":0,"soulPointsReward":0,"QuestStartTime":"0001-01-01T00:00:00.0000000",)"
         R"("QuestType":0}})"},
        {"/character/timer-update", [](CharacterRepository& r) { engine::Detach(r.UpdateTimer()); },
         R"({"characterId":"c1","timeEntries":[{"key":"gw_time","time":"2025-03-01T18:05:09.1234567+01:00"}]})"},
        {"/character/spells-update", [](CharacterRepository& r) { engine::Detach(r.UpdateSpells()); },
         R"({"characterId":"c1","spells":[{"spellName":"Light Healing"},{"spellName":"Fire Wave"}]})"},
        {"/character/battle-bar-update", [](CharacterRepository& r) { engine::Detach(r.UpdateBattleBar()); },
         R"({"characterId":"c1","items":[)" + BattleBarsText() + "]}"},
        {"/character/last-location-update", [](CharacterRepository& r) { engine::Detach(r.UpdateCharacterLastLocation()); },
         R"({"characterId":"c1","lastLocation":3})"},
        {"/character/party-id", [](CharacterRepository& r) { engine::Detach(r.UpdatePartyId("")); },
         R"({"characterId":"c1","partyId":""})"},
        {"/character/daily-merchant-update", [](CharacterRepository& r) { engine::Detach(r.UpdateDailyMerchant({"Stone", "Arrow"})); },
         R"({"characterId":"c1","dailyMerchant":["Stone","Arrow"]})"},
        {"/character/store-bought", [](CharacterRepository& r) { engine::Detach(r.CreateStoreBought(8018)); },
         R"({"characterId":"c1","itemId":8018})"},
        {"/character/depot/add",
         [](CharacterRepository& r) { engine::Detach(r.AddToDepot("someone-else", EqItemSaveData{2160, 2, 0, false, 0, 0, 1, "x_1"})); },
         R"({"characterId":"c1","eqItemSaveData":{"itemId":2160,"qty":2,"charges":0,"isUsedByCharges":false,)"
         R"("socketId":0,"socketCharges":0,"rarity":1,"rarityEffect":"x_1"}})"},
        {"/character/depot/get",
         [](CharacterRepository& r) { engine::Detach(r.GetFromDepot("c1", EqItemSaveData{2544, 5, 0, false, 0, 0, 0, ""}, 9)); },
         R"({"characterId":"c1","eqItemSaveData":{"itemId":2544,"qty":5,"charges":0,"isUsedByCharges":false,)"
         R"("socketId":0,"socketCharges":0,"rarity":0,"rarityEffect":""},"totalItemQty":9})"},
        {"/character/last-active", [](CharacterRepository& r) { engine::Detach(r.UpdateLastActive()); }, R"({"characterId":"c1"})"},
        {"/character/claim-idle-battle-timer", [](CharacterRepository& r) { engine::Detach(r.ClaimIdleBattleTimer()); },
         R"({"characterId":"c1"})"},
        {"/character/characters-list", [](CharacterRepository& r) { engine::Detach(r.GetCharactersList("acc-1")); },
         R"({"accountId":"acc-1"})"},
        {"/character/get-players-between-exp",
         [](CharacterRepository& r) { engine::Detach(r.GetPlayersBetweenExp(GetPlayersBetweenExpDto{"c1", 100, 900, 6})); },
         R"({"instigatorId":"c1","lowExp":100,"highExp":900,"maxCount":6})"},
        {"/character/create",
         [](CharacterRepository& r) {
             // A new character has no id yet, so this body is built from the argument alone and
             // identifies the owner by accountId instead of characterId.
             engine::Detach(r.CreateCharacter(NewCharacterEntity{"Aldra", "acc-1", "Druid", 2, 3, 150, 80}));
         },
         R"({"characterName":"Aldra","accountId":"acc-1","prof":"Druid","hairIndex":2,"hairColorIndex":3,)"
         R"("currentHp":150,"currentMana":80})"},
    };
    for (const auto& c : cases) {
        // A new repository for each row keeps one call from relying on state left in the object by
        // an earlier one. The server is shared, so requests are told apart by path, which works
        // because no path occurs twice in the table.
        CharacterRepository repository;
        c.call(repository);
        auto bodies = BodiesOf(c.path);
        // Exactly one body is required, so a call that posts twice fails here. The check also
        // guards the access to bodies[0] below.
        ASSERT_EQ(bodies.size(), 1u) << c.path;
        // The comparison is on dumped text, not on parsed JSON, so key order and number formatting
        // count as well as the values.
        EXPECT_EQ(bodies[0].dump(), c.body) << c.path;
    }
    // Establishes that none of the calls above touched the guild path, so the body read afterwards
    // must come from AssignToGuild.
    EXPECT_EQ(BodiesOf("/guild/assign-to-guild").size(), 0u);
    engine::Detach(GuildRepository().AssignToGuild());
    EXPECT_EQ(BodiesOf("/guild/assign-to-guild").at(0).dump(), R"({"characterId":"c1"})");
}

// These calls put their arguments in the path: GetDepot("c1", 2) becomes /character/depot/c1/2,
// with the id before the page. The delete call is tested here too because it follows the same
// pattern.
TEST_F(CharacterRepositoryTest, ReadsAskTheirPathsWithTheIdsInThem) {
    CharacterRepository repository;
    engine::Detach(repository.GetCharacter("c1"));
    engine::Detach(repository.GetDepot("c1", 2));
    engine::Detach(repository.GetDailyMerchant("c1"));
    engine::Detach(repository.GetStoreLimits("c1"));
    engine::Detach(repository.DeleteCharacter("c1"));
    auto paths = Paths();
    std::sort(paths.begin(), paths.end());  // nothing orders requests of different paths
    EXPECT_EQ(paths, (std::vector<std::string>{"/character/daily-merchant/c1", "/character/daily-store-limit/c1",
                                               "/character/delete/c1", "/character/depot/c1/2",
                                               "/character/get-character/c1"}));
}

TEST_F(CharacterRepositoryTest, RepliesAreReadIntoTheirRecords) {
    // The two replies leave out their item lists, and the records treat that differently: the
    // depot gives an empty list, the store limits give no list at all. Code that reads the limits
    // must therefore check for a value first.
    server.SetReply("/character/depot/c1/1", 200, R"({"success":true,"data":{"totalCount":0}})");
    server.SetReply("/character/daily-store-limit/c1", 200, R"({"success":true,"data":{}})");
    server.SetReply("/character/claim-idle-battle-timer", 200,
                    R"({"success":true,"data":{"rewardSeconds":90,"humanReadableTimePassed":"1m 30s"}})");
    server.SetReply("/guild/assign-to-guild", 200, R"({"success":true,"data":{"result":"Flameborn"}})");
    auto depot = Await(CharacterRepository().GetDepot("c1", 1));
    // Success and data are separate facts about a reply, so both are checked before data is
    // dereferenced.
    ASSERT_TRUE(depot.success && depot.data);
    EXPECT_TRUE(depot.data->items.empty());
    auto limits = Await(CharacterRepository().GetStoreLimits("c1"));
    ASSERT_TRUE(limits.success && limits.data);
    EXPECT_FALSE(limits.data->items.has_value()) << "no items: none, not an empty list";
    auto claim = Await(CharacterRepository().ClaimIdleBattleTimer());
    ASSERT_TRUE(claim.data);
    EXPECT_EQ(claim.data->rewardSeconds, 90);
    auto guild = Await(GuildRepository().AssignToGuild());
    ASSERT_TRUE(guild.data);
    // The server names the guild in text, and the reader turns it into the enum value.
    EXPECT_EQ(guild.data->result, Guild::Flameborn);
}

// Each call uses its own temporary repository, which is gone before its task finishes. The order
// must still hold, so the queue for a path cannot belong to one repository object.
TEST_F(CharacterRepositoryTest, PostsOfOnePathLeaveOneAtATimeInTheOrderMade) {
    // While the gate is closed the server withholds its answer on this path, which keeps the first
    // save in flight for as long as the test needs.
    auto& gate = server.Hold("/character/base-update");
    // Counts the requests the server has received for a path so far, answered or not. The
    // comparison adds 1 for a match and 0 otherwise.
    auto arrived = [&](const std::string& path) {
        int n = 0;
        for (const auto& post : server.Requests()) n += post.path == path;
        return n;
    };
    // The token count changes between calls to mark each body. If a body were built when its turn
    // came instead of at the call, the second save would carry 3, not 2.
    character->tokens = 1;
    auto first = CharacterRepository().UpdateCharacterBaseData();
    character->tokens = 2;
    auto second = CharacterRepository().UpdateCharacterBaseData();
    character->tokens = 3;
    auto other = CharacterRepository().UpdateCharacterLastLocation();
    // Another path is not held up; the second save waits for the first's answer.
    ASSERT_TRUE(test.RunUntilReal([&] { return other.IsDone() && arrived("/character/base-update") == 1; }));
    // Lets the engine run on for a while, so that a second save sent too early would have the
    // chance to arrive and raise the count to two.
    test.RunFor(0.5f);
    EXPECT_EQ(arrived("/character/base-update"), 1);
    EXPECT_FALSE(first.IsDone());
    EXPECT_FALSE(second.IsDone());

    // The gate has to open before the awaits below, because neither save can finish while the
    // first answer is withheld.
    gate.Open();
    auto firstReply = Await(std::move(first));
    auto secondReply = Await(std::move(second));
    EXPECT_TRUE(firstReply.success);
    EXPECT_TRUE(secondReply.success);
    auto bodies = BodiesOf("/character/base-update");
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0]["tokens"], 1);
    EXPECT_EQ(bodies[1]["tokens"], 2) << "each body is the state of its own call";
}

TEST_F(CharacterRepositoryTest, AFailedPostIsNotRetriedAndDoesNotHoldUpTheNext) {
    // The reply stays in place for both calls, so both fail. Two recorded bodies then mean one
    // request per call: a retry would raise the count, and a queue stuck behind the failure would
    // leave it at one.
    server.SetReply("/character/skills-update", 500, R"({"success":false,"message":"down"})");
    auto failed = CharacterRepository().UpdateSkills();
    auto next = CharacterRepository().UpdateSkills();
    auto failedReply = Await(std::move(failed));
    auto nextReply = Await(std::move(next));
    EXPECT_FALSE(failedReply.success);
    // The message comes from the body of the error reply, so a 500 status must not stop the body
    // from being read.
    EXPECT_EQ(failedReply.message, std::optional<std::string>("down"));
    EXPECT_FALSE(nextReply.success);
    EXPECT_EQ(BodiesOf("/character/skills-update").size(), 2u);
}

TEST_F(CharacterRepositoryTest, WithoutACharacterNothingIsPosted) {
    // The saves read the character through this instance. Without one, the call must still
    // complete with a failed reply instead of leaving its caller waiting.
    PlayerCharacter::SetInstance(nullptr);
    auto reply = Await(CharacterRepository().UpdateCharacterBaseData());
    EXPECT_FALSE(reply.success);
    EXPECT_TRUE(Paths().empty());
}

}  // namespace
}  // namespace game
