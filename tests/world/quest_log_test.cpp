/*
 * Checks quest steps, chest rewards and map unlocking by their effects: the lists the character
 * holds, the popup, the toasts, the warnings and the bodies posted to two endpoints. The fixture
 * adds a popup hub that records what it is shown and builds quest 7 with two stages and two
 * rewards, and the quest tests then call the character's log directly. Several tests repeat a
 * call, because a completion must be stored and posted once. The last test needs no fixture, as it
 * reads a progression value built in place.
 */
#include "tests/support/player_fixture.h"

#include "engine/testing/log_capture.h"
#include "ui/popup_controller.h"
#include "world/expedition_quest_template.h"

#include <gtest/gtest.h>

namespace {

using namespace game;
using engine::json::Json;

constexpr const char* kQuestLog = "/character/quest-log-update";
constexpr const char* kMapProgression = "/character/map-progression-update";

// Notes what the quest log held when the reward chest was opened.
class RecordingHub : public PopupController {
public:
    std::vector<std::string> rewards;
    size_t entriesWhenOpened = 0;
    void ShowPopupReward(std::vector<std::shared_ptr<PlayerItem>> items) override {
        for (const auto& item : items) rewards.push_back(item->gameItem()->name + " x" + std::to_string(item->qty));
        // Read during the call itself, so a test can tell whether the popup came before or after
        // the chest entry was added.
        entriesWhenOpened = PlayerCharacter::Instance()->questLog.completedQuests.size();
    }
};

class QuestLogTest : public game::testing::PlayerTest {
protected:
    QuestLogTest() {
        hub = engine::GameObject::Create("PopupController")->AddComponent<RecordingHub>();
        test.Step();
        quest->id = 7;
        quest->stages = {{1, 1, {"Rat"}}, {2, 1, {"Rat"}}};
        quest->rewards = {{"Stone", 3}, {"Gold Coin", 20}};
    }
    PlayerQuestLog& log() { return character->questLog; }

    RecordingHub* hub = nullptr;
    std::shared_ptr<ExpeditionQuestTemplate> quest = std::make_shared<ExpeditionQuestTemplate>();
};

TEST_F(QuestLogTest, TheCurrentStepIsTheHighestRecordedThenTheChest) {
    EXPECT_EQ(log().GetCurrentQuestStep(7), 0);
    // Stage 1 comes last and quest 3 has a higher stage, so the expected 2 can only be the highest
    // entry of quest 7.
    log().completedQuests = {{7, 2}, {3, 5}, {7, 1}};
    EXPECT_EQ(log().GetCurrentQuestStep(7), 2);
    EXPECT_TRUE(log().IsQuestCompleted(7, 1));
    EXPECT_FALSE(log().IsQuestCompleted(7, 99));
    log().completedQuests.push_back({7, 99});
    EXPECT_EQ(log().GetCurrentQuestStep(7), 99);
}

TEST_F(QuestLogTest, AStageIsRecordedAndPostedOnce) {
    // Shares ownership of the quest while pointing into its stages vector; growing that vector
    // would leave this pointer dangling.
    std::shared_ptr<const ExpeditionQuestStage> stage(quest, &quest->stages[1]);
    log().CompleteQuest(quest, stage);
    log().CompleteQuest(quest, stage);
    log().CompleteQuest(nullptr, stage);
    EXPECT_EQ(log().completedQuests, (std::vector<CompletedQuest>{{7, 2}}));
    ASSERT_EQ(BodiesOf(kQuestLog).size(), 1u);
    EXPECT_EQ(BodiesOf(kQuestLog)[0],
              Json::parse(R"({"characterId":"c1","completedQuests":[{"questId":7,"stageIndex":2}]})"));
}

TEST_F(QuestLogTest, TheChestOpensBeforeItIsRecordedAndOnlyOnce) {
    log().completedQuests = {{7, 1}, {7, 2}};
    // The unknown item sits between the two real ones, which shows that it costs one warning and
    // does not stop the reward after it.
    quest->rewards.insert(quest->rewards.begin() + 1, {"No Such Thing", 1});
    engine::testing::LogCapture logs;
    log().ClaimQuestChest(*quest);
    EXPECT_EQ(hub->rewards, (std::vector<std::string>{"Stone x3", "Gold Coin x20"}));
    EXPECT_EQ(logs.Count(engine::LogType::Warning), 1);
    // The two entries are stages 1 and 2. The chest's own entry, 99, is the third and is already
    // in the posted list.
    EXPECT_EQ(hub->entriesWhenOpened, 2u);
    EXPECT_EQ(log().completedQuests.back(), (CompletedQuest{7, 99}));
    ASSERT_EQ(BodiesOf(kQuestLog).size(), 1u);
    EXPECT_EQ(BodiesOf(kQuestLog)[0]["completedQuests"].size(), 3u);

    hub->rewards.clear();
    ForgetToasts();
    log().ClaimQuestChest(*quest);
    EXPECT_TRUE(hub->rewards.empty());
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"This quest is already completed."}));
    EXPECT_EQ(BodiesOf(kQuestLog).size(), 1u);
}

TEST_F(QuestLogTest, AMapIsCompletedAndPostedOnce) {
    character->mapProgression.Complete("2_1");
    character->mapProgression.Complete("2_1");
    EXPECT_EQ(character->mapProgression.completedMaps, (std::vector<std::string>{"2_1"}));
    ASSERT_EQ(BodiesOf(kMapProgression).size(), 1u);
    EXPECT_EQ(BodiesOf(kMapProgression)[0], Json::parse(R"({"characterId":"c1","completedMaps":["2_1"]})"));
}

TEST(MapProgressionTest, AStageOpensWithThePreviousStageOfItsWorld) {
    PlayerMapProgression progression{{"2_2", "3_1", "1_3"}};
    struct Case {
        const char* id;
        bool unlocked;
    };
    // 2_3 opens through 2_2 and 3_2 through 3_1, while 5_1 is the first of its world and needs
    // nothing. 2_4 lacks 2_3, and 1_2 stays locked although the later 1_3 is done.
    for (const Case& c : {Case{"5_1", true}, Case{"2_3", true}, Case{"2_4", false}, Case{"3_2", true},
                          Case{"1_2", false}, Case{"12_2", false}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(progression.IsMapUnLocked(c.id), c.unlocked);
    }
    EXPECT_TRUE(PlayerMapProgression{}.IsMapUnLocked("9_1"));
    // A malformed id reads as locked, with a warning naming it.
    for (const char* id : {"castle", "2_", "_2", "2_x", "2_2_2"}) {
        SCOPED_TRACE(id);
        engine::testing::LogCapture logs;
        EXPECT_FALSE(progression.IsMapUnLocked(id));
        ASSERT_EQ(logs.Count(engine::LogType::Warning), 1);
        EXPECT_NE(logs.Of(engine::LogType::Warning)[0].message.find(id), std::string::npos);
    }
}

}  // namespace
