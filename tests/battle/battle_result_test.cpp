/*
 * Plays battles to their end inside BattleHarness and checks what the end leaves behind:
 * experience, soul points, the exploration state, the posts to the server and the scene shown.
 * Most tests start a battle, write the numbers they need straight into the character or the battle
 * states, call HandleBattleResult or RunAway, and then read the character and the recorded posts.
 * The soul point and ring charge tests do without a running battle and call a controller made on
 * the spot. Leaving the battle takes several frames, so scene checks wait with RunUntil.
 */
#include "battle/battle_random.h"
#include "battle/battle_state_controller.h"
#include "battle/encounter.h"
#include "model/global_variables.h"
#include "model/item_database.h"
#include "net/character_entity.h"
#include "tests/support/battle_harness.h"
#include "ui/game_controller.h"
#include "ui/notifications_controller.h"
#include "world/expedition_group_template.h"

#include <gtest/gtest.h>

#include <set>

namespace game::testing {
namespace {

// The saves posted so far. They go out in one frame over parallel connections, so the order
// they arrive in is not theirs; each is counted.
std::multiset<std::string> SavePaths(BattleHarness& h) {
    // Reports such as the guild war, PvP and timer posts are not in this set, so a count from here
    // concerns the character's own saves alone.
    static const std::set<std::string> saves = {"/character/base-update", "/character/skills-update",
                                                "/character/battle-config-update", "/character/inventory-update",
                                                "/character/tutorial-step"};
    // Lets posts still under way finish first; a save not yet sent would be missing from the
    // count.
    h.Settle();
    std::multiset<std::string> out;
    // A path posted twice goes in twice, which is how a repeated save shows up in a comparison.
    for (const Post& post : h.server.Requests())
        if (saves.count(post.path)) out.insert(post.path);
    return out;
}

// Level and hits of the sword skill, comparable as one number.
long SwordProgress(BattleHarness& h) {
    // The level weighs a million hits, so gaining a level counts as progress even when the hits
    // start over: level 10 with 50 hits gives 10000050, level 11 with 0 hits gives 11000000. This
    // holds while the hits stay below a million.
    return static_cast<long>(h.Character().skills.sword) * 1000000L + h.Character().skills.swordHits;
}

TEST(BattleResultTest, ExperienceIsTheBoundEnemiesExperienceWithTheBoost) {
    BattleHarness h;
    h.AddMonster("Slime");
    h.AddMonster("Rat");
    ASSERT_TRUE(h.StartBattle({"Slime", "Rat"}));
    // A fixed value replaces the one derived from the player's level, so the sum is 30 + 30 = 60
    // whatever that level is.
    for (auto& state : h.States()->enemiesBattleStates) state->monsterExp = 30;
    EXPECT_EQ(h.Controller()->GetExpGain(), 60);
    // Boost time left on the character doubles the sum, 60 to 120.
    h.Character().expBoostTime = 100;
    EXPECT_EQ(h.Controller()->GetExpGain(), 120);
    // An ally brings none.
    h.States()->enemiesBattleStates[1]->isAlly = true;
    // The boost is still running: the ally's 30 drops out, and the remaining 30 is doubled to 60.
    EXPECT_EQ(h.Controller()->GetExpGain(), 60);
}

TEST(BattleResultTest, AMonstersExperienceFollowsThePlayersLevel) {
    struct Case {
        int level;
        int monsterExp;
    };
    // The monster's 10 is multiplied by 4 at level 14, by 3 at level 15 and by 2 at level 20.
    // Levels 14 and 15 lie on the two sides of one step.
    for (const Case& c : {Case{14, 40}, Case{15, 30}, Case{20, 20}}) {
        SCOPED_TRACE(c.level);
        CharacterFixture fixture;
        // The level has to be set before the battle starts, because the enemy's experience is
        // worked out when its battle state is built.
        fixture.level = c.level;
        BattleHarness h(fixture);
        h.AddMonster("Slime")->exp = 10;
        ASSERT_TRUE(h.StartBattle({"Slime"}));
        EXPECT_EQ(h.States()->enemiesBattleStates[0]->monsterExp, c.monsterExp);
    }
}

TEST(BattleResultTest, SoulPointsComeInAboutOneBattleInTenAsOneOrTwo) {
    int awarded = 0;
    std::set<int> values;
    const int battles = 2000;
    for (int seed = 1; seed <= battles; ++seed) {
        // One fixed seed for each round makes the 2000 draws the same in every run, so the
        // tolerance below cannot fail by chance.
        BattleRandom::Seed(static_cast<uint64_t>(seed));
        int gain = BattleController().GetSoulPointsGain();
        if (gain > 0) ++awarded;
        values.insert(gain);
    }
    // The set proves both directions: no other amount was drawn, and each of the three did occur.
    EXPECT_EQ(values, (std::set<int>{0, 1, 2}));
    // Expects 2000 / 10 = 200 awards and allows 2000 / 40 = 50 either way, so 150 to 250 pass.
    EXPECT_NEAR(awarded, battles / 10, battles / 40);
}

TEST(BattleResultTest, AWinAwardsTheSoulPointsItDrewCappedAtAHundred) {
    bool sawAward = false;
    // An award comes in about one battle in ten, so seeds are tried until one brings it, 80 at
    // most.
    for (uint64_t seed = 1; seed <= 80 && !sawAward; ++seed) {
        BattleHarness h;
        h.AddMonster("Slime");
        h.SetBattleSeed(seed);
        ASSERT_TRUE(h.StartBattle({"Slime"}));
        // With 99 points there is room for one more: an award of 1 gives 100, an award of 2 would
        // give 101 and is cut to 100, and no award leaves 99.
        h.Character().soulPoints = 99;
        h.Controller()->HandleBattleResult(true);
        int awarded = h.Controller()->awardedSoulPoints;
        EXPECT_EQ(h.Character().soulPoints, std::min(100, 99 + awarded));
        sawAward = awarded > 0;
    }
    // Without this the test would also pass if no seed had brought an award, and the cap would
    // never have been tried.
    EXPECT_TRUE(sawAward);
}

TEST(BattleResultTest, ALostExplorationStepStaysOpenAndAWonBossFightSetsItsTimer) {
    auto group = std::make_shared<ExpeditionGroupTemplate>();
    group->bossStage.delayInMinutes = 30;
    for (bool isWin : {false, true}) {
        SCOPED_TRACE(isWin);
        BattleHarness h;
        h.AddMonster("Slime");
        ASSERT_TRUE(h.StartBattle({"Slime"}));
        PlayerDungeonExplore& explore = h.Character().dungeonExplore;
        explore.isActive = true;
        explore.id = "crypt";
        explore.currentTemplate = group;
        explore.isBattle = true;
        explore.isBossBattle = true;
        h.Controller()->HandleBattleResult(isWin);
        // Both flags are cleared whatever the outcome; only the timer below depends on the win.
        EXPECT_FALSE(explore.isBattle);
        EXPECT_FALSE(explore.isBossBattle);
        bool timerPosted = !h.Posts("character/timer-update").empty();
        EXPECT_EQ(timerPosted, isWin);
        // The timer's key is boss_ followed by the exploration's id. Comparing with 29 minutes
        // instead of the full 30 leaves a minute for the time the test itself takes.
        EXPECT_EQ(h.Character().timer.GetTime("boss_crypt") > engine::DateTime::Now().AddMinutes(29), isWin);
    }
}

TEST(BattleResultTest, RunningAwayCountsTheHitsAndSavesHpAndMana) {
    BattleHarness h;
    h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    int swordBefore = SwordProgress(h);
    h.States()->totalPlayerBattleHits = 3;
    // These values are written to the battle state only, so finding 17 and 4 on the character
    // afterwards shows that running away carried them over.
    h.States()->playerBattleState->currentHp = 17;
    h.States()->playerBattleState->currentMana = 4;
    h.Controller()->RunAway();
    EXPECT_TRUE(h.RunUntil([&] { return h.SceneName() == GameController::MainInterfaceSceneName; }, 5));
    EXPECT_EQ(h.Character().currentHp, 17);
    EXPECT_EQ(h.Character().currentMana, 4);
    EXPECT_GT(SwordProgress(h), swordBefore);
    EXPECT_FALSE(GlobalVariables::isInBattleAndFighting);
}

TEST(BattleResultTest, TheResultSavesInOrderOnceWhateverCallsItAgain) {
    BattleHarness h;
    h.AddMonster("Slime");
    auto encounter = std::make_shared<Encounter>();
    encounter->monsters.push_back(h.monsters.GetMonsterByName("Slime"));
    encounter->isGuildWar = true;
    ASSERT_TRUE(h.StartBattle(encounter));
    // These hits are what a second count would add to the sword skill again, so the final
    // SwordProgress check depends on their being above zero.
    h.States()->totalPlayerBattleHits = 2;
    h.Controller()->StopBattle();
    h.Controller()->HandleBattleResult(true);
    // Comparing whole multisets fails for a missing save as well as for a doubled one.
    const std::multiset<std::string> once = {"/character/base-update", "/character/skills-update",
                                             "/character/battle-config-update", "/character/inventory-update",
                                             "/character/tutorial-step"};
    EXPECT_EQ(SavePaths(h), once);
    auto tutorial = h.Posts("character/tutorial-step");
    ASSERT_EQ(tutorial.size(), 1u);
    EXPECT_EQ(tutorial[0].dump().find("PassedFirstExpedition") != std::string::npos, true) << tutorial[0].dump();
    EXPECT_EQ(h.Posts("guild/guild-war-result").size(), 1u);
    int swordAfterWin = SwordProgress(h);

    // The run-away button during the second before the result popup: it only leaves.
    h.Controller()->HandleBattleResult(false);
    h.Controller()->RunAway();
    EXPECT_TRUE(h.RunUntil([&] { return h.SceneName() == GameController::MainInterfaceSceneName; }, 5));
    // Neither the second result, now a loss, nor running away may add anything: the saves, the
    // guild war report and the sword progress all stay as the win left them.
    EXPECT_EQ(SavePaths(h), once);
    EXPECT_EQ(h.Posts("guild/guild-war-result").size(), 1u);
    EXPECT_EQ(SwordProgress(h), swordAfterWin);
    EXPECT_EQ(h.SceneName(), GameController::MainInterfaceSceneName);
}

TEST(BattleResultTest, APvpResultIsReportedWithTheOutcome) {
    BattleHarness h;
    h.AddMonster("Slime");
    auto encounter = std::make_shared<Encounter>();
    encounter->monsters.push_back(h.monsters.GetMonsterByName("Slime"));
    encounter->isWorldPvpBattle = true;
    auto enemy = std::make_shared<CharacterEntity>();
    // The id looked for in the post comes from this entity, not from the monster that fills the
    // encounter's list.
    enemy->id = "enemy-1";
    encounter->pvpEnemies.push_back(enemy);
    ASSERT_TRUE(h.StartBattle(encounter));
    h.Controller()->HandleBattleResult(false);
    auto posts = h.Posts("pvp/set-battle-result");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_NE(posts[0].dump().find("enemy-1"), std::string::npos) << posts[0].dump();
}

TEST(SkillItemChargesTest, EachWeaponTypeSpendsItsOwnRing) {
    struct Case {
        int ring;
        WeaponType weapon;
        int charges;
        int left;
        bool usedUp;
    };
    // Ring 2207 goes with the sword, 2208 with the axe and 2209 with the club. A matching attack
    // takes one charge, 5 to 4, and the step from 1 to 0 also marks the ring used up. Another
    // weapon leaves the 2 charges alone, and a ring already at 0 neither goes below it nor gets
    // marked.
    const Case cases[] = {
        {2207, WeaponType::Sword, 5, 4, false}, {2207, WeaponType::Sword, 1, 0, true},
        {2208, WeaponType::Axe, 2, 1, false},   {2209, WeaponType::Club, 2, 1, false},
        {2207, WeaponType::Axe, 2, 2, false},   {2208, WeaponType::Distance, 2, 2, false},
        {2207, WeaponType::Sword, 0, 0, false},
    };
    BattleHarness h;
    for (int id : {2208, 2209}) {
        if (h.items.GetItemById(id)) continue;
        auto ring = std::make_shared<GameItem>();
        ring->id = id;
        ring->name = "ring " + std::to_string(id);
        h.AddItem(ring);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ring);
        auto ring = std::make_shared<PlayerItem>();
        ring->SetGameItemById(c.ring);
        ring->qty = 1;
        ring->charges = c.charges;
        h.Character().playerInventory.ringEqItem = ring;
        // No battle is running here, so the ring is found through the character's inventory and
        // not through a player battle state.
        BattleStateController states;
        states.ConsumeSkillItemCharges(c.weapon);
        EXPECT_EQ(ring->charges, c.left);
        EXPECT_EQ(ring->isUsedByCharges, c.usedUp);
    }
    // Spending a charge changes the item in memory only; it posts no inventory save of its own.
    EXPECT_TRUE(h.Posts("character/inventory-update").empty());
}

TEST(BattleCharacterLookupTest, APartyIdFindsTheEnemySideFirstThenThePlayerAndTheEmptyIdNobody) {
    BattleHarness h;
    h.AddMonster("Slime");
    h.AddMonster("Rat");
    ASSERT_TRUE(h.StartBattle({"Slime", "Rat"}));
    BattleController* controller = h.Controller();
    BattleCharacter* player = h.Player()->battleCharacter.get();
    const std::string own = h.States()->playerBattleState->multiplayerId;
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(controller->GetBattleCharacterByMultiplayerId(own), player);
    // An empty id must not match a combatant that was given none.
    EXPECT_EQ(controller->GetBattleCharacterByMultiplayerId(""), nullptr);
    EXPECT_EQ(controller->GetBattleCharacterByMultiplayerId("nobody"), nullptr);
    // Now two combatants carry the same id, and the result shows which side is searched first.
    h.Enemy(1)->battleState->multiplayerId = own;
    EXPECT_EQ(controller->GetBattleCharacterByMultiplayerId(own), h.Enemy(1)->battleCharacter.get());
}

TEST(LeaveBattleTest, APartyBattleLeavesForTheMainInterfaceEvenWhenThePartyLeaveFails) {
    for (int status : {200, 500}) {
        SCOPED_TRACE(status);
        BattleHarness h;
        h.AddMonster("Slime");
        // Both replies carry success false, so with status 200 the refusal is only in the body,
        // and with 500 the status says it too.
        h.server.SetReply("/character/party-id", status, R"({"success":false,"message":"down","data":null})");
        auto encounter = std::make_shared<Encounter>();
        encounter->isMultiplayerBattle = true;
        encounter->multiplayerMonsters.push_back({"m1", "Slime"});
        ASSERT_TRUE(h.StartBattle(encounter));
        // Starts the leaving without waiting for it; the frames run below carry it to its end.
        engine::Detach(h.Controller()->LeaveBattle());
        EXPECT_TRUE(h.RunUntil([&] { return h.SceneName() == GameController::MainInterfaceSceneName; }, 5));
        auto* notifications = NotificationsController::Instance();
        ASSERT_NE(notifications, nullptr);
        // A failed party call must still reach the clean-up: loader hidden, encounter cleared, and
        // just one attempt posted.
        EXPECT_FALSE(notifications->globalLoader->activeSelf());
        EXPECT_EQ(h.CurrentEncounter(), nullptr);
        EXPECT_EQ(h.Posts("character/party-id").size(), 1u);
    }
}

}  // namespace
}  // namespace game::testing
