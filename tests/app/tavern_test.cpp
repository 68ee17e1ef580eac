/*
 * Follows a tavern quest from offer through start and countdown to claim or early finish, and
 * checks how the hub and the bottom bar report it. Time comes from a fake clock: a test either
 * backdates the start with Running or advances the clock, then steps the engine so that the
 * widgets redraw. A quest takes ten minutes, which the countdown and slider numbers are built on.
 * Results are read both from the character and from the requests posted, since a start or a claim
 * has to change the two together.
 */
#include "app/ui_bottom_bar.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "model/static_reward_formula.h"
#include "tests/app/world_interface_fixture.h"
#include "tests/model/scripted_random.h"
#include "world/idle_panel.h"
#include "world/tavern_panel.h"
#include "world/tavern_quest.h"
#include "world/tavern_quest_widget.h"

#include <gtest/gtest.h>

namespace {

using namespace world_test;
using game::testing::ScriptedRandom;

constexpr const char* kBasePost = "/character/base-update";
constexpr const char* kTavernPost = "/character/tavern-update";

class TavernTest : public WorldTest {
protected:
    TavernTest() {
        // The reference monster of every level.
        auto reference = std::make_shared<MonsterData>();
        reference->name = StaticRewardFormula::GetMonsterNameByPlayerLevel(8);
        reference->exp = 40;
        // The monster is added only if the list has none of that name, so the fixture does not
        // create a duplicate. With its 40 experience an offer is worth 10 * 40 = 400, the amount
        // Running uses too.
        if (!monsters->GetMonsterByName(reference->name)) monsters->monsters.push_back(reference);
        test.Step();
        panel = registry->tavernPanel.get();
    }
    PlayerTavern& tavern() { return character->playerTavern; }
    // Cards are in a fixed order: 0 magic, 1 fighting, 2 shielding.
    TavernQuestWidget* Card(int i) { return panel->questWidgets[i].get(); }
    // A quest started `minutes` ago.
    void Running(double minutes, TavernQuestType type = TavernQuestType::Magic, int value = 30) {
        TavernQuest quest;
        quest.exp = 400;
        quest.soulPoints = 11;
        quest.type = type;
        quest.value = value;
        tavern().SetQuestStartTime(engine::DateTime::Now().AddMinutes(-minutes), quest);
    }

    // The clock must be declared before scopedClock, which is built from it: members are created
    // in this order and destroyed in reverse, so the clock outlives its user.
    engine::FakeClock clock;
    engine::ScopedClock scopedClock{clock};
    TavernPanel* panel = nullptr;
};

TEST_F(TavernTest, AnOfferDrawsItsSoulPointsAndTakesTheReferenceExperience) {
    ScriptedRandom random;
    // One scripted draw is enough because soul points are the only random part of an offer. The
    // bounds are 4 and 12 with the upper one left out, so 11 is the highest result.
    random.ints = {11};
    TavernQuest quest(TavernQuestType::Shielding, random);
    EXPECT_EQ(random.intBounds, (std::vector<std::pair<int, int>>{{4, 12}}));
    EXPECT_EQ(quest.soulPoints, 11);
    EXPECT_EQ(quest.exp, 10 * StaticRewardFormula::GetMonsterDataByPlayerLevel()->exp);
    EXPECT_EQ(quest.type, TavernQuestType::Shielding);
    EXPECT_EQ(quest.value, StaticRewardFormula::GetShieldingHitsReward().first);
    EXPECT_EQ(quest.percentToShow, StaticRewardFormula::GetShieldingHitsReward().second);
    // No weapon: fighting trains nothing.
    TavernQuest fighting(TavernQuestType::Fighting);
    EXPECT_EQ(fighting.value, 0);
    EXPECT_EQ(fighting.percentToShow, 0);
}

TEST_F(TavernTest, TheTavernOffersMagicFightingAndShieldingCards) {
    tavern().points = 50;
    panel->Open();
    EXPECT_TRUE(panel->selectQuestWrapper->activeSelf());
    EXPECT_FALSE(panel->inProgressWrapper->activeSelf());
    // These offers are drawn at random, so the texts are compared with each card's own quest and
    // the soul points with the range 4 to 11.
    const char* kinds[] = {"Magic level skill", "Fighting level skill", "Shielding level skill"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Card(i)->typeText->text(), kinds[i]);
        EXPECT_EQ(Card(i)->expText->text(), "+" + std::to_string(Card(i)->currentQuest.exp) + " EXP");
        const int soul = Card(i)->currentQuest.soulPoints;
        EXPECT_TRUE(soul >= 4 && soul <= 11) << soul;
        EXPECT_EQ(Card(i)->soulPointsText->text(), "+" + std::to_string(soul));
    }
    // The character carries no weapon, so the fighting card promises nothing.
    EXPECT_EQ(Card(1)->rewardText->text(), "+0%");
    EXPECT_EQ(Card(0)->typeIcon->sprite(), Card(0)->iconTypeMagic);
    // The colour of the points depends on their number: green here at 50, yellow at 25 in the
    // countdown test and red at 0 after a start.
    EXPECT_EQ(panel->tavernPointsText->color(), engine::Color(0, 1, 0, 1));
}

TEST_F(TavernTest, AStartSpendsTenPointsAndPostsBaseAndTavern) {
    // One point short of the price of 10, so the tap is refused with a toast and the same panel
    // can be used for the real start below.
    tavern().points = 9;
    panel->Open();
    Card(0)->OnTap();
    EXPECT_EQ(Toasts().back(),
              (std::pair<std::string, engine::ToastType>{"Not enough Tavern Points!", engine::ToastType::Error}));
    tavern().points = 10;
    // The points were changed behind the panel's back, so it is told to read them again before the
    // next tap.
    panel->SetInfo();
    Card(2)->OnTap();
    EXPECT_EQ(tavern().points, 0);
    EXPECT_TRUE(tavern().IsQuestInProgress());
    EXPECT_EQ(tavern().QuestType(), TavernQuestType::Shielding);
    EXPECT_EQ(tavern().soulPointsReward, Card(2)->currentQuest.soulPoints);
    EXPECT_EQ(panel->tavernPointsText->text(), "0");
    EXPECT_EQ(panel->tavernPointsText->color(), engine::Color(1, 0, 0, 1));
    EXPECT_TRUE(panel->inProgressWrapper->activeSelf());
    EXPECT_TRUE(panel->rapidFinishButton->gameObject()->activeSelf());
    EXPECT_FALSE(panel->claimButton->gameObject()->activeSelf());
    // The count covers both taps, so it also shows that the refused one posted nothing.
    EXPECT_EQ(BodiesOf(kBasePost).size(), 1u);
    ASSERT_EQ(BodiesOf(kTavernPost).size(), 1u);
    // A second start while it runs does nothing.
    tavern().points = 20;
    // StartQuest is called directly because the cards have given way to the progress view. The 20
    // points would pay for it, so only the running quest can be what stops it.
    panel->StartQuest(TavernQuest(TavernQuestType::Magic));
    EXPECT_EQ(tavern().points, 20);
    EXPECT_EQ(BodiesOf(kTavernPost).size(), 1u);
}

TEST_F(TavernTest, TheCountdownShowsWhatIsLeftThenTheClaim) {
    tavern().points = 25;
    // Starting 10 minutes less 61 seconds ago leaves 61 seconds, shown as "01:01".
    Running(10 - 61.0 / 60);
    panel->Open();
    test.Step();
    EXPECT_EQ(panel->timeRemainingText->text(), "01:01");
    EXPECT_EQ(panel->tavernPointsText->color(), engine::Color(1, 0.92156863f, 0.015686275f, 1));
    // One second past the end, so the slider must stop at 1 and not run beyond it.
    clock.AdvanceSeconds(62);
    test.Step();
    test.Step();
    EXPECT_EQ(panel->timeRemainingText->text(), "Completed!");
    EXPECT_FLOAT_EQ(panel->timeSlider->value(), 1);
    EXPECT_TRUE(panel->claimButton->gameObject()->activeSelf());
    EXPECT_FALSE(panel->rapidFinishButton->gameObject()->activeSelf());
}

TEST_F(TavernTest, AClaimGivesItsRewardsCapsSoulPointsAndCountsForTheDailyTavernTask) {
    // 95 + 11 would be 106, so this start value makes the cap of 100 visible. The quest's 400
    // experience grows by a tenth to 440.
    character->soulPoints = 95;
    character->dailyTask = {DailyTaskType::Tavern, false, 0, 2};
    Running(11, TavernQuestType::Fighting, 30);
    const int exp = character->exp;
    // This is a copy, so the claim cannot change the numbers it is compared with.
    const auto skillsBefore = character->skills;
    panel->Open();
    panel->HandleClaim();
    EXPECT_EQ(character->soulPoints, 100);
    EXPECT_EQ(character->exp, exp + 440) << "with the character's bonus of a tenth";
    EXPECT_EQ(character->skills.sword, skillsBefore.sword);
    EXPECT_EQ(character->skills.swordHits, skillsBefore.swordHits) << "no weapon, no fighting progress";
    EXPECT_FALSE(tavern().IsQuestInProgress());
    // Claiming ends the quest but leaves its type readable.
    EXPECT_EQ(tavern().QuestType(), TavernQuestType::Fighting);
    EXPECT_EQ(character->dailyTask.progressCurrent, 1);
    EXPECT_TRUE(panel->selectQuestWrapper->activeSelf());
    EXPECT_EQ(ToastTexts().back(), "Tavern quest finished!");
    const auto paths = Paths();
    // Each path must occur somewhere; the order and any further requests are left open.
    for (const char* path : {kBasePost, kTavernPost, "/character/skills-update", "/character/daily-task-update"})
        EXPECT_NE(std::find(paths.begin(), paths.end(), path), paths.end()) << path;
}

TEST_F(TavernTest, FinishNowSpendsFiveTokensAndClaimsAtOnce) {
    // One token short of the price of 5, and only 2 minutes in, so the quest cannot be claimed in
    // the normal way either.
    character->tokens = 4;
    Running(2);
    panel->Open();
    panel->HandleRapidFinish();
    EXPECT_EQ(ToastTexts().back(), "Not enough Tokens!");
    EXPECT_TRUE(tavern().IsQuestInProgress());
    character->tokens = 5;
    panel->HandleRapidFinish();
    EXPECT_EQ(character->tokens, 0);
    EXPECT_FALSE(tavern().IsQuestInProgress());
    EXPECT_EQ(BodiesOf(kBasePost).size(), 2u);
}

TEST_F(TavernTest, TheHubShowsItsBadgeOnlyForAClaimableQuest) {
    auto* idle = registry->idlePanel.get();
    // The -1 stands for no quest at all, 4 for one still running and 10 for one that ends at this
    // very moment, which already counts as claimable.
    for (double minutes : {-1.0, 4.0, 10.0}) {
        SCOPED_TRACE(minutes);
        if (minutes < 0) {
            tavern().Reset();
        } else {
            Running(minutes);
        }
        // Clips pile up across cases, so they are cleared to tie the sound to this opening alone.
        engine::Audio::ClearPlayed();
        idle->Open();
        const bool ready = minutes >= 10;
        EXPECT_EQ(idle->tavernQuestCompletedBadge->activeSelf(), ready);
        const auto clips = ClipsPlayed();
        EXPECT_EQ(std::find(clips.begin(), clips.end(), UiSoundManager::Instance()->successWoosh.name) != clips.end(),
                  ready);
        idle->Close();
    }
    idle->Open();
    auto* open = idle->gameObject()->Find("HandleOpenTavern");
    ASSERT_NE(open, nullptr);
    open->GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(idle->gameObject()->activeSelf());
}

TEST_F(TavernTest, TheBottomBarFollowsTheQuest) {
    auto* bar = registry->bottomBar.get();
    bar->gameObject()->SetActive(true);
    // 4 of 10 minutes gives 0.4 on the slider. Advancing 6 minutes and 1 second brings it to
    // 10:01, just past the end, where the badge appears and the slider rests at 1.
    Running(4);
    bar->SetInfo();
    test.Step();
    EXPECT_NEAR(bar->tavernQuestTimeSlider->value(), 0.4f, 0.01f);
    EXPECT_FALSE(bar->tavernQuestCompletedBadge->activeSelf());
    clock.AdvanceSeconds(6 * 60 + 1);
    test.Step();
    test.Step();
    EXPECT_FLOAT_EQ(bar->tavernQuestTimeSlider->value(), 1);
    EXPECT_TRUE(bar->tavernQuestCompletedBadge->activeSelf());
}

}  // namespace
