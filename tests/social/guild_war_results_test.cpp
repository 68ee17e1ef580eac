/*
 * Checks what a finished battle reports. For a guild war, the result handler turns a win or loss,
 * the mode and the player's level into points, posts them to the server and sends the same points
 * to chat. For a PvP battle it posts who won. The handlers are given no encounter, so the tests
 * shape the one set on the encounter manager, then read the recorded posts and chat messages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/encounter.h"
#include "battle/encounter_manager.h"
#include "engine/json/json.h"
#include "engine/testing/log_capture.h"
#include "model/base_formulas.h"
#include "net/character_entity.h"
#include "social/guild_war_service.h"
#include "social/pvp_battle_service.h"
#include "social/room_payload.h"
#include "tests/social/chat_fixture.h"
#include "tests/social/scripted_random.h"

namespace {

using namespace game;
using engine::json::Json;
using social_test::ScriptedRandom;

class GuildWarResultTest : public chat_test::ChatTest {
protected:
    // The tests keep their own pointer to the encounter that the manager holds as current, so a
    // later change to its mode or fighters is what the next result reports.
    GuildWarResultTest() {
        encounters = engine::GameObject::Create("EncounterManager")->AddComponent<EncounterManager>();
        test.Step();
        encounter = std::make_shared<Encounter>();
        encounter->isGuildWar = true;
        encounters->currentEncounter = encounter;
    }
    // Level comes from experience, so reaching level 10 takes ExpToNextLevel(9). Level 1 has no
    // level below it and is plain 0.
    void SetLevel(int level) { character->exp = level <= 1 ? 0 : BaseFormulas().ExpToNextLevel(level - 1); }
    static std::shared_ptr<const CharacterEntity> Fighter(const std::string& id, const std::string& name, int level) {
        auto entity = std::make_shared<CharacterEntity>();
        entity->id = id;
        entity->characterName = name;
        entity->exp = level <= 1 ? 0 : BaseFormulas().ExpToNextLevel(level - 1);
        return entity;
    }
    static std::shared_ptr<const MonsterData> Monster(const std::string& name) {
        auto monster = std::make_shared<MonsterData>();
        monster->name = name;
        return monster;
    }

    EncounterManager* encounters = nullptr;
    std::shared_ptr<Encounter> encounter;
    ScriptedRandom random;
};

TEST_F(GuildWarResultTest, PointsFollowTheRollAndTheLevelInSinglePrecision) {
    struct Case {
        int level;
        bool isWin;
        GuildWarType type;
        std::vector<int> rolls;  // the draws the roll takes
        int min, maxExclusive;   // the range asked for
        int points;
    };
    // The expected points fit roll * (1 + level / 20), with the factor capped at 2 and halves
    // rounded to the even number. At level 10, 15 * 1.5 = 22.5 gives 22 while 17 * 1.5 = 25.5
    // gives 26. Level 40 would triple a roll of 2 without the cap, but scores 4. A loss rolls 1 or
    // 2 in both modes tried.
    const std::vector<Case> cases = {
        {10, true, GuildWarType::TwoVsTwo, {15}, 15, 21, 22},
        {10, true, GuildWarType::TwoVsTwo, {17}, 15, 21, 26},
        {3, true, GuildWarType::OneVsOne, {10}, 10, 16, 12},
        {20, false, GuildWarType::FourVsFour, {1}, 1, 3, 2},
        {20, false, GuildWarType::FourVsFour, {2}, 1, 3, 4},
        {40, false, GuildWarType::OneVsOne, {2}, 1, 3, 4},
        {1, false, GuildWarType::OneVsOne, {1}, 1, 3, 1},
        {5, true, GuildWarType::ThreeVsThree, {30}, 20, 31, 38},
        {5, true, GuildWarType::FourVsFour, {35}, 25, 36, 44},
        {5, true, GuildWarType::OneVsThreeMonsters, {12}, 8, 13, 15},
        {5, true, GuildWarType::OneVsFourMonsters, {15}, 10, 16, 19},
        {5, true, GuildWarType::TwoVsFourMonsters, {18}, 12, 19, 22},
        {10, true, GuildWarType::None, {}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.isWin ? " won " : " lost ") + std::to_string(static_cast<int>(c.type)));
        SetLevel(c.level);
        encounter->guildWarType = c.type;
        random.ints.assign(c.rolls.begin(), c.rolls.end());
        // A recorder over the scripted draws: the range asked must be the mode's.
        struct Recorder : RandomSource {
            // Not owned, and without a default, so it has to be set before the first draw.
            ScriptedRandom* inner;
            int min = 0, max = 0;
            // Keeps the last range asked for. Each case has a fresh recorder, so a mode that draws
            // nothing leaves 0 and 0, as the None row expects.
            int Range(int a, int b) override { min = a; max = b; return inner->Range(a, b); }
            float Range(float a, float b) override { return inner->Range(a, b); }
            float Value() override { return inner->Value(); }
        } recorder;
        recorder.inner = &random;
        GuildWarService::HandleGuildWarResult(c.isWin, recorder);
        // An empty queue proves that the scripted roll was really taken. A leftover number would
        // mean the points came from somewhere else.
        EXPECT_TRUE(random.ints.empty());
        EXPECT_EQ(recorder.min, c.min);
        EXPECT_EQ(recorder.max, c.maxExclusive);
        // Posts pile up over the loop, so the newest one belongs to this case. The assertion after
        // it keeps back() off an empty list.
        const auto posted = BodiesOf("/guild/guild-war-result");
        ASSERT_FALSE(posted.empty());
        EXPECT_EQ(posted.back()["warPoints"], c.points);
        ASSERT_FALSE(chat->sent.empty());
        EXPECT_EQ(ToRoomPayload(chat->sent.back())["data"]["warPoints"], c.points);
    }
    EXPECT_EQ(BodiesOf("/guild/guild-war-result").size(), cases.size()) << "each battle is posted, even of no mode";
    EXPECT_EQ(chat->sent.size(), cases.size());
}

TEST_F(GuildWarResultTest, TheResultIsPostedWithItsFightersAndAnnouncedInTheGlobalChat) {
    SetLevel(10);
    character->characterId = "c1";
    encounter->guildWarType = GuildWarType::TwoVsTwo;
    encounter->pvpAllies = {Fighter("a1", "Brenna", 11)};
    encounter->pvpEnemies = {Fighter("e1", "Frost Knight", 12), Fighter("e2", "Frost Mage", 9)};
    // At level 10 a win with roll 15 makes 22 points, the number expected in both texts below.
    random.ints = {15};
    GuildWarService::HandleGuildWarResult(true, random);
    // Comparing whole texts also pins the field names and the "[Lv. n]" suffix, which is worked
    // out from each fighter's experience.
    EXPECT_EQ(engine::json::Dump(BodiesOf("/guild/guild-war-result").at(0)),
              R"({"guild":"Flameborn","warPoints":22,"instigatorId":"c1","allies":["Brenna [Lv. 11]"],)"
              R"("enemies":["Frost Knight [Lv. 12]","Frost Mage [Lv. 9]"],"isWin":true})");
    ASSERT_EQ(chat->sent.size(), 1u);
    EXPECT_EQ(engine::json::Dump(ToRoomPayload(chat->sent[0])),
              R"({"from":"Aldric","to":null,"type":"Global","subType":"GuildWar","content":null,"timestamp":0,)"
              R"("guildId":"Flameborn","partyId":null,"data":{"targetGuildId":"Frostveil","warPoints":22,"isWin":true}})");

    // The announced target is the opposing guild, so changing sides must turn it from Frostveil to
    // Flameborn.
    character->guild = Guild::Frostveil;
    encounter->guildWarType = GuildWarType::TwoVsFourMonsters;
    // With the players gone, the enemy list has to come from the monsters. They are listed by bare
    // name, in order, and an empty name keeps its place.
    encounter->pvpEnemies.clear();
    encounter->pvpAllies = {Fighter("a2", "Snow", 10)};
    encounter->monsters = {Monster("Cyclops"), Monster(""), Monster("Fire Devil")};
    random.ints = {1};
    GuildWarService::HandleGuildWarResult(false, random);
    const auto second = BodiesOf("/guild/guild-war-result").at(1);
    EXPECT_EQ(second["guild"], "Frostveil");
    EXPECT_EQ(second["enemies"], (Json{"Cyclops", "", "Fire Devil"}));
    EXPECT_EQ(second["isWin"], false);
    EXPECT_EQ(ToRoomPayload(chat->sent[1])["data"]["targetGuildId"], "Flameborn");
}

TEST_F(GuildWarResultTest, APvpResultNamesTheWinner) {
    character->characterId = "c1";
    encounter->isGuildWar = false;
    encounter->isWorldPvpBattle = true;
    // Two enemies show that the first one is reported as the target.
    encounter->pvpEnemies = {Fighter("target-1", "Frost Knight", 12), Fighter("target-2", "Other", 3)};
    PvpBattleService::SetPvpBattleResult(true);
    Settle();
    PvpBattleService::SetPvpBattleResult(false);
    // The winner is an id: the player's own after a win, the target's after a loss.
    EXPECT_EQ(BodiesOf("/pvp/set-battle-result"),
              (std::vector<Json>{{{"instigatorId", "c1"}, {"targetId", "target-1"}, {"winner", "c1"}},
                                 {{"instigatorId", "c1"}, {"targetId", "target-1"}, {"winner", "target-1"}}}));

    encounter->pvpEnemies.clear();
    // Starts capturing after the two normal results, so the warning has to come from the call
    // without an enemy.
    engine::testing::LogCapture log;
    PvpBattleService::SetPvpBattleResult(true);
    EXPECT_EQ(BodiesOf("/pvp/set-battle-result").size(), 2u) << "no enemy: nothing posted";
    EXPECT_TRUE(log.AnyContains("PvP result without an enemy: nothing reported"));
}

}  // namespace
