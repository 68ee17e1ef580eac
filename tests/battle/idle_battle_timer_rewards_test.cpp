/*
 * Checks what a character earns while away: GetRewardPerSecond turns level, class and worn weapon
 * into rates, and a claim multiplies them by the seconds the server reports. Each case is staged
 * by setting up the character, scripting the server's reply with Pays and running the claim to its
 * end. Some expected amounts are worked out from rates read after the claim, so the character must
 * not change between the two.
 */
#include "battle/idle_battle_timer_rewards_manager.h"
#include "engine/core/numbers.h"
#include "model/static_reward_formula.h"
#include "tests/support/player_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace game::testing {
namespace {

constexpr const char* kClaimPath = "/character/claim-idle-battle-timer";

class IdleRewardsTest : public PlayerTest {
protected:
    void AtLevel(int level) { character->exp = ExpOfLevel(level); }
    void Wield(int itemId) { bag().weaponEqItem = Stack(itemId); }
    // The seconds drive the amounts and may be zero or negative; the text is passed through to the
    // result and need not agree with them. It goes into the JSON unescaped, so it must hold no
    // quotes or backslashes.
    void Pays(int seconds, const std::string& text = "1h 0m 0s") {
        server.SetReply(kClaimPath, 200,
                        R"({"success":true,"message":null,"data":{"rewardSeconds":)" + std::to_string(seconds) +
                            R"(,"humanReadableTimePassed":")" + text + R"("}})");
    }
    std::optional<IdleRewardResult> Claim() { return Await(IdleBattleTimerRewardsManager().ClaimIdleRewardResult()); }
};

TEST_F(IdleRewardsTest, EachLevelBandPaysItsHourlyExperienceAndGold) {
    struct Row {
        int level;
        int expPerHour;
        int goldPerHour;
    };
    // Both ends of every band; above 60 the last band goes on paying.
    const Row rows[] = {
        {1, 600, 120},   {5, 600, 120},   {6, 900, 180},   {10, 900, 180},  {11, 1080, 210}, {15, 1080, 210},
        {16, 1260, 240}, {20, 1260, 240}, {21, 1680, 258}, {25, 1680, 258}, {26, 1800, 276}, {30, 1800, 276},
        {31, 1980, 288}, {35, 1980, 288}, {36, 2100, 300}, {40, 2100, 300}, {41, 2400, 318}, {45, 2400, 318},
        {46, 2700, 330}, {50, 2700, 330}, {51, 3000, 360}, {60, 3000, 360}, {61, 3000, 360}, {65, 3000, 360},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        AtLevel(row.level);
        // A wrong level at the end of a band would test the neighbouring band instead, so the
        // level is confirmed first.
        ASSERT_EQ(character->GetCurrentLevel(), row.level);
        const auto rates = IdleBattleTimerRewardsManager::GetRewardPerSecond();
        // The nearest float of the hourly amount / 3600, and an hour of it pays that amount.
        EXPECT_EQ(rates.exp, static_cast<float>(row.expPerHour) / 3600.0f);
        EXPECT_EQ(rates.gold, static_cast<float>(row.goldPerHour) / 3600.0f);
        // The cast truncates, so a rate a shade too low would turn 600 into 599 and fail here.
        EXPECT_EQ(static_cast<int>(rates.exp * 3600.0f), row.expPerHour);
        EXPECT_EQ(static_cast<int>(rates.gold * 3600.0f), row.goldPerHour);
    }
}

// The divisors are seconds per reward: a Knight with a sword gets the fighting reward spread over
// 600 seconds. Without a weapon, or with a wand, that rate is zero but shielding goes on. Druid
// and Sorcerer earn from the magic reward, the Sorcerer even bare-handed, and CharacterProf::None
// earns neither rate despite its sword.
TEST_F(IdleRewardsTest, SkillRatesFollowTheClassAndTheWornWeapon) {
    AtLevel(12);
    character->skills.sword = 14;
    character->skills.distance = 22;
    character->skills.shielding = 12;
    character->skills.magic = 9;
    struct Case {
        CharacterProf prof;
        int weapon;  // 0: none
        float fightingDivisor;  // 0: no fighting rate
        bool magic;
        float shieldingDivisor;  // 0: no shielding rate
    };
    const Case cases[] = {
        {CharacterProf::Knight, items::kSword, 600, false, 600},
        {CharacterProf::Knight, 0, 0, false, 600},
        {CharacterProf::Knight, items::kWand, 0, false, 600},
        {CharacterProf::Archer, items::kSpear, 720, false, 900},
        {CharacterProf::Druid, items::kWand, 720, true, 1800},
        {CharacterProf::Sorcerer, 0, 720, true, 1800},
        {CharacterProf::None, items::kSword, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.prof) * 10000 + c.weapon);
        character->prof = c.prof;
        bag().weaponEqItem = c.weapon ? Stack(c.weapon) : nullptr;
        const auto rates = IdleBattleTimerRewardsManager::GetRewardPerSecond();
        float fighting = 0;
        if (c.fightingDivisor > 0) {
            // The amounts come from the formula class itself, so the test holds the choice of
            // skill and the divisor, not the amounts. An absent fighting reward counts as 0, which
            // the assertion below stops.
            const auto reward = StaticRewardFormula::GetFightingSkillHitsReward();
            const float amount = c.magic ? static_cast<float>(StaticRewardFormula::GetMagicSkillHitsReward().first)
                                         : static_cast<float>(reward ? reward->first : 0);
            ASSERT_GT(amount, 0);
            fighting = amount / c.fightingDivisor;
        }
        const float shielding =
            c.shieldingDivisor > 0
                ? static_cast<float>(StaticRewardFormula::GetShieldingHitsReward().first) / c.shieldingDivisor
                : 0.0f;
        EXPECT_EQ(rates.fightingHits, fighting);
        EXPECT_EQ(rates.shieldingHits, shielding);
        // Both sides rest on the same formula, so a zero would match a zero; this makes sure there
        // is something to compare.
        if (c.prof == CharacterProf::Knight || c.prof == CharacterProf::Archer) {
            EXPECT_GT(rates.shieldingHits, 0);
        }
    }
}

TEST_F(IdleRewardsTest, NoCharacterEarnsNothing) {
    PlayerCharacter::SetInstance(nullptr);
    const auto rates = IdleBattleTimerRewardsManager::GetRewardPerSecond();
    EXPECT_EQ(rates.exp, 0);
    EXPECT_EQ(rates.gold, 0);
    EXPECT_EQ(rates.fightingHits, 0);
    EXPECT_EQ(rates.shieldingHits, 0);
}

// Level 5 for 7 seconds gives 600 / 3600 * 7 = 1.17 experience and 120 / 3600 * 7 = 0.23 gold,
// paid as 1 and 0. Negative seconds count as zero.
TEST_F(IdleRewardsTest, AClaimPaysTheRatesTimesTheSecondsTruncated) {
    struct Case {
        int level;
        int seconds;
        int exp;
        int gold;
    };
    const Case cases[] = {{12, 3600, 1080, 210}, {5, 7, 1, 0}, {30, 0, 0, 0}, {30, -600, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        AtLevel(c.level);
        Wield(items::kSword);
        Pays(c.seconds);
        const auto result = Claim();
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->exp, c.exp);
        EXPECT_EQ(result->gold, c.gold);
        EXPECT_EQ(result->humanReadableTimePassed, "1h 0m 0s");
        const auto rates = IdleBattleTimerRewardsManager::GetRewardPerSecond();
        const float paid = static_cast<float>(c.seconds > 0 ? c.seconds : 0);
        EXPECT_EQ(result->fightingHits, static_cast<int>(rates.fightingHits * paid));
        EXPECT_EQ(result->shieldingHits, static_cast<int>(rates.shieldingHits * paid));
        if (c.seconds < 0) {
            EXPECT_EQ(result->shieldingHits, 0) << "a negative time takes nothing back";
        }
        // The rates are reported in full even when the time paid for is zero or negative.
        EXPECT_EQ(result->rewardsPerSecond.exp, rates.exp);
        EXPECT_EQ(result->rewardsPerSecond.shieldingHits, rates.shieldingHits);
    }
    // The request names the character.
    const auto bodies = BodiesOf(kClaimPath);
    ASSERT_FALSE(bodies.empty());
    EXPECT_EQ(bodies.back(), (engine::json::Json{{"characterId", "c1"}}));
}

TEST_F(IdleRewardsTest, AmountsBeyondTheIntRangeSaturate) {
    AtLevel(60);
    // A shielding high enough that its rate passes one hit a second.
    float shieldingRate = 0;
    // The break skips the increment, so the skill stays at the first value whose rate is above
    // 1.5, and the claim below uses it.
    for (character->skills.shielding = 10; character->skills.shielding < 200; ++character->skills.shielding) {
        shieldingRate = IdleBattleTimerRewardsManager::GetRewardPerSecond().shieldingHits;
        if (shieldingRate > 1.5f) break;
    }
    // INT_MAX as a float is 2147483648, so 1.5 hits a second goes well past int, and a plain cast
    // of such a value is undefined in C++. Experience at level 60 comes to 3000 / 3600 = 5/6 a
    // second, which still fits and must not saturate.
    ASSERT_GT(shieldingRate * static_cast<float>(INT_MAX), 2147483648.0f) << "the fixture must overflow";
    Pays(INT_MAX);
    const auto result = Claim();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->shieldingHits, INT_MAX);
    EXPECT_EQ(result->exp, static_cast<int>(5.0f / 6.0f * static_cast<float>(INT_MAX)));
    EXPECT_GT(result->gold, 0);
}

// A refusal, a success without data and an unreadable body all end as an empty optional and raise
// no toast, even though the refusal carries a message.
TEST_F(IdleRewardsTest, ARefusedOrEmptyClaimGivesNoneUnderTheLoader) {
    auto* loader = NotificationsController::Instance()->globalLoader.get();
    struct Case {
        int status;
        const char* body;
    };
    const Case cases[] = {
        {409, R"({"success":false,"message":"Not now.","data":null})"},
        {200, R"({"success":true,"message":null,"data":null})"},
        {500, "broken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        server.SetReply(kClaimPath, c.status, c.body);
        // The task is held before it is awaited, because the loader has to be up as soon as the
        // claim starts and down again after each outcome.
        auto task = IdleBattleTimerRewardsManager().ClaimIdleRewardResult();
        EXPECT_TRUE(loader->activeSelf()) << "the loader covers the request";
        EXPECT_FALSE(Await(std::move(task)).has_value());
        EXPECT_FALSE(loader->activeSelf());
    }
    EXPECT_TRUE(ToastTexts().empty());
}

}  // namespace
}  // namespace game::testing
