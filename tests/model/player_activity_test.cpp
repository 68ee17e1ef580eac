// The activity records' operations that count progress and post it.
#include "battle/encounter.h"
#include "model/monster_database.h"
#include "tests/model/log_capture.h"
#include "tests/support/player_fixture.h"
#include "world/expedition_quest_template.h"
#include "world/hunting_task_database.h"
#include "world/player_daily_task.h"
#include "world/player_hunting_task.h"
#include "world/player_quest_log.h"

#include <gtest/gtest.h>

namespace game {
namespace {

std::shared_ptr<MonsterData> Monster(const std::string& name) {
    auto monster = std::make_shared<MonsterData>();
    monster->name = name;
    return monster;
}

class PlayerActivityTest : public testing::PlayerTest {
public:
    // Every test starts with two known monsters and one hunting task, id 3 for Rat. The task
    // database is a component on its own game object, and the harness is stepped once before the
    // test body runs.
    PlayerActivityTest() {
        monsters.monsters = {Monster("Rat"), Monster("Spider")};
        monsters.TryBecomeInstance();
        auto task = std::make_shared<HuntingTaskTemplate>();
        task->id = 3;
        task->monsterName = "Rat";
        engine::GameObject::Create("hunting")->AddComponent<HuntingTaskDatabase>(
            std::vector<std::shared_ptr<const HuntingTaskTemplate>>{task});
        test.Step();
    }

    // Looks the names up in the fixture's database, so a repeated name adds the same object twice.
    // A name other than Rat or Spider would put a null pointer into the encounter.
    Encounter EncounterOf(std::initializer_list<const char*> names) {
        Encounter encounter;
        for (const char* name : names) encounter.monsters.push_back(monsters.GetMonsterByName(name));
        return encounter;
    }

    MonsterDatabase monsters;
};

TEST_F(PlayerActivityTest, HuntingCountsEveryTargetOfAWonEncounterAndPostsOnlyWhenOneCounted) {
    PlayerHuntingTask& task = character->huntingTask;
    // Task 3 stands at 9 of 10 rats.
    task = PlayerHuntingTask{3, 9, 10, "Rat"};
    // Two of the three monsters are rats, so the count goes from 9 to 11, and one post covers
    // both.
    task.TryToCollectEncounter(EncounterOf({"Rat", "Spider", "Rat"}));
    EXPECT_EQ(task.currentCount, 11) << "no cap at the target";
    // No rat in the encounter: the count stays and nothing is posted, which is why one body is
    // expected below.
    task.TryToCollectEncounter(EncounterOf({"Spider"}));
    EXPECT_EQ(task.currentCount, 11);
    auto bodies = BodiesOf("/character/hunting-task-update");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].dump(),
              R"({"characterId":"c1","huntingTask":{"taskId":3,"currentCount":11,"targetCount":10,"targetName":"Rat"}})");

    testing::LogCapture log;
    // The fixture has no template with id 8, so the rat is not counted and the missing template is
    // logged.
    task.taskId = 8;
    task.TryToCollectEncounter(EncounterOf({"Rat"}));
    EXPECT_EQ(task.currentCount, 11) << "a task without template counts nothing";
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"HuntingTaskTemplate is null! Id: 8"});
    // Id 0 counts nothing either. The number of posts is still the one from the first encounter.
    task.taskId = 0;
    task.TryToCollectEncounter(EncounterOf({"Rat"}));
    EXPECT_EQ(task.currentCount, 11);
    EXPECT_EQ(BodiesOf("/character/hunting-task-update").size(), 1u);
}

TEST_F(PlayerActivityTest, AWonQuestStageIsRecordedAndPostedOnce) {
    auto quest = std::make_shared<ExpeditionQuestTemplate>();
    quest->id = 4;
    auto stage = std::make_shared<ExpeditionQuestStage>();
    stage->stageIndex = 2;
    character->questLog.CompleteQuest(quest, stage);
    // The same quest and stage again adds no second entry and sends no second post.
    character->questLog.CompleteQuest(quest, stage);
    // A null quest is ignored as well.
    character->questLog.CompleteQuest(nullptr, stage);
    EXPECT_EQ(character->questLog.completedQuests, (std::vector<CompletedQuest>{{4, 2}}));
    auto bodies = BodiesOf("/character/quest-log-update");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].dump(), R"({"characterId":"c1","completedQuests":[{"questId":4,"stageIndex":2}]})");
}

TEST_F(PlayerActivityTest, DailyProgressCountsOnlyForTheRunningTaskUpToItsGoal) {
    PlayerDailyTask& daily = character->dailyTask;
    daily.currentTask = DailyTaskType::Loot;
    daily.progressCurrent = 2;
    daily.progressMax = 4;
    // The running task is Loot, so progress for Crafting is neither counted nor posted.
    daily.TryToCompleteTask(DailyTaskType::Crafting, 1);
    EXPECT_EQ(daily.progressCurrent, 2);
    // 2 + 5 would be 7; the progress stops at the goal of 4, and the post carries the capped
    // value.
    daily.TryToCompleteTask(DailyTaskType::Loot, 5);
    EXPECT_EQ(daily.progressCurrent, 4);
    auto bodies = BodiesOf("/character/daily-task-update");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["dailyTask"]["currentTask"], "Loot");
    EXPECT_EQ(bodies[0]["dailyTask"]["progressCurrent"], 4);
}

}  // namespace
}  // namespace game
