/*
 * Checks the records of player activities mostly through their JSON: exact text on writing, fields
 * on reading, plus the small rules some of them carry. Exact strings pin member names and their
 * order, so renaming or reordering a serialized member breaks a test here. The tavern record gets
 * the closest look because it writes its start time and quest type twice, as raw fields and as
 * properties over the same data. Its timing is tested on a fake clock, so no real time has to
 * pass.
 */
#include "engine/core/clock.h"
#include "engine/json/json.h"
#include "world/player_collect_task.h"
#include "world/player_daily_task.h"
#include "world/player_dungeon_explore.h"
#include "world/player_hunting_task.h"
#include "world/player_map_progression.h"
#include "world/player_quest_log.h"
#include "world/player_tavern.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The start time appears as a tick count and again as ISO text with seven decimals, and the quest
// type appears twice as the number 2. Both forms must describe the same value.
TEST(PlayerTavernTest, JsonCarriesTheTicksAndBothProperties) {
    PlayerTavern tavern;
    tavern.SetQuestStartTime(engine::DateTime(2024, 5, 6, 7, 8, 9));
    tavern.expReward = 300;
    tavern.SetQuestType(TavernQuestType::Shielding);
    tavern.rewardValue = 12;
    tavern.points = 40;
    tavern.soulPointsReward = 2;

    std::string body = engine::json::Write(tavern);
    EXPECT_EQ(body,
              R"({"questStartTimeTicks":638505760890000000,"expReward":300,"questTypeValue":2,"rewardValue":12,)"
              R"("points":40,"soulPointsReward":2,"QuestStartTime":"2024-05-06T07:08:09.0000000","QuestType":2})");

    auto back = engine::json::Parse<PlayerTavern>(body);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->questStartTimeTicks, tavern.questStartTimeTicks);
    EXPECT_EQ(back->QuestType(), TavernQuestType::Shielding);
    EXPECT_EQ(back->points, 40);
}

// Only the property names are present in this input, yet the raw fields must be filled. Ticks
// count from the start of year 1, so ten past midnight on that day is exactly ten minutes of
// ticks.
TEST(PlayerTavernTest, PropertiesWriteThroughToTheFields) {
    auto read = engine::json::Parse<PlayerTavern>(R"({"QuestStartTime":"0001-01-01T00:10:00","QuestType":1})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->questStartTimeTicks, 10 * engine::TimeSpan::kTicksPerMinute);
    EXPECT_EQ(read->questTypeValue, 1);
}

TEST(PlayerTavernTest, ReadyToClaimTenMinutesAfterTheStart) {
    // The clock is declared before the scope that installs it, so it outlives that scope when the
    // test ends.
    engine::FakeClock clock(engine::DateTime(2024, 5, 6, 12, 0, 0, engine::DateTimeKind::Utc));
    engine::ScopedClock scoped(clock);
    PlayerTavern tavern;
    // A tavern whose start time was never set has no quest running and nothing to claim.
    EXPECT_FALSE(tavern.IsQuestInProgress());
    EXPECT_FALSE(tavern.IsReadyToClaim());

    tavern.SetQuestStartTime(engine::DateTime::Now());
    EXPECT_TRUE(tavern.IsQuestInProgress());
    EXPECT_EQ(tavern.GetQuestStartTime(), engine::DateTime::Now());
    // The limit is inclusive: at 9:59 the quest is not ready, and one more second makes exactly
    // ten minutes, which is enough.
    clock.Advance(engine::TimeSpan(0, 9, 59));
    EXPECT_FALSE(tavern.IsReadyToClaim());
    clock.Advance(engine::TimeSpan(0, 0, 1));
    EXPECT_TRUE(tavern.IsReadyToClaim());
}

// The task type is written as its name, unlike the tavern's numeric quest type. The second input
// leaves out both progress numbers and must still parse.
TEST(ActivityRecordsTest, DailyTaskTravelsByMemberName) {
    PlayerDailyTask task;
    task.currentTask = DailyTaskType::Tavern;
    task.progressCurrent = 1;
    task.progressMax = 3;
    EXPECT_EQ(engine::json::Write(task),
              R"({"currentTask":"Tavern","isDailyCompleted":false,"progressCurrent":1,"progressMax":3})");
    auto read = engine::json::Parse<PlayerDailyTask>(R"({"currentTask":"Loot","isDailyCompleted":true})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->currentTask, DailyTaskType::Loot);
    EXPECT_TRUE(read->isDailyCompleted);
}

TEST(ActivityRecordsTest, TaskAndProgressRecordsRoundTrip) {
    PlayerCollectTask collect{true, {{"Stone", 2}, {"Bone", 10}}, 500, 900, {{"Gold Bag", 1}}};
    auto collectBack = engine::json::Parse<PlayerCollectTask>(engine::json::Write(collect));
    ASSERT_TRUE(collectBack);
    EXPECT_EQ(collectBack->items, collect.items);
    EXPECT_EQ(collectBack->itemsRewards, collect.itemsRewards);
    EXPECT_EQ(collectBack->goldReward, 500);

    PlayerHuntingTask hunting{4, 7, 20, "Cave Rat"};
    EXPECT_EQ(engine::json::Write(hunting), R"({"taskId":4,"currentCount":7,"targetCount":20,"targetName":"Cave Rat"})");

    // One quest may be listed more than once with different stages; both entries are written, in
    // order.
    PlayerQuestLog log{{{3, 1}, {3, 99}}};
    EXPECT_EQ(engine::json::Write(log), R"({"completedQuests":[{"questId":3,"stageIndex":1},{"questId":3,"stageIndex":99}]})");

    PlayerMapProgression progression{{"1_2", "2_1"}};
    EXPECT_TRUE(progression.IsMapCompleted("2_1"));
    // Map ids must match whole: "1_" is merely the beginning of the stored "1_2" and does not
    // count.
    EXPECT_FALSE(progression.IsMapCompleted("1_"));
    EXPECT_FALSE(PlayerMapProgression{}.IsMapCompleted(""));
}

TEST(ActivityRecordsTest, NewDungeonExploreIsEmptyAndInactive) {
    PlayerDungeonExplore explore;
    EXPECT_TRUE(explore.completedSteps.empty());
    EXPECT_TRUE(explore.cacheTypes.empty());
    EXPECT_TRUE(explore.encounteredMonsters.empty());
    EXPECT_FALSE(explore.isActive || explore.isBattle || explore.isBossBattle || explore.isAllyFounded);
    EXPECT_EQ(explore.currentTemplate, nullptr);
}

}  // namespace
}  // namespace game
