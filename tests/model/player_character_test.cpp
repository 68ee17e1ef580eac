/*
 * Checks the rules of the player character: level from experience, limits by class and level,
 * spending, spells, battle bar, tutorial, party and guild. The fixture supplies the character, its
 * bag and a server that records what is posted. Recorded posts pile up within a test, so the
 * expected counts cover everything sent since the test began. Refused operations are checked
 * twice, once for the unchanged value and once for the post that must not appear.
 */
#include "model/player_character.h"

#include "net/player_save_data.h"
#include "tests/support/player_fixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace game {
namespace {

using testing::ExpOfLevel;
namespace items = testing::items;

class PlayerCharacterTest : public testing::PlayerTest {};

TEST_F(PlayerCharacterTest, LevelCountsUpFromOneByTheExperienceCurve) {
    // The rows sit on both sides of a threshold, which itself belongs to the higher level: 99 is
    // level 1 and 100 is level 2.
    struct Case {
        int exp, level;
    } cases[] = {{0, 1}, {99, 1}, {100, 2}, {199, 2}, {200, 3}, {9300, 10}, {4172799, 64}, {4172800, 65}};
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerCharacter::_GetCurrentLevel(c.exp), c.level) << c.exp;
        character->exp = c.exp;
        EXPECT_EQ(character->GetCurrentLevel(), c.level) << c.exp;
    }
    EXPECT_EQ(character->GetCurrentLevel(200), 3) << "a forced experience wins";
    // The loop left the character at 4,172,800 experience, hence 65.
    EXPECT_EQ(character->GetCurrentLevel(-5), 65) << "no forced experience: the character's own";
}

TEST_F(PlayerCharacterTest, LevelIsFoundForEveryExperienceAndStopsAtTheLastPositiveThreshold) {
    // Level 352 begins at 714,612,600; the 32-bit curve gives no positive threshold after it.
    constexpr int kIntMax = std::numeric_limits<int>::max();
    // 708,504,999 is still level 350 and 708,505,000 is 351. From 714,612,600 up to the largest
    // int the level stays 352, and negative experience gives level 1.
    struct Case {
        int exp, level;
    } cases[] = {
        {std::numeric_limits<int>::min(), 1}, {-1, 1}, {0, 1},
        {708504999, 350}, {708505000, 351}, {714612599, 351},
        {714612600, 352},  // counting on over the wrapped thresholds stopped only at level 506
        {714612601, 352}, {715827882, 352}, {1000000000, 352}, {kIntMax - 1, 352}, {kIntMax, 352},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerCharacter::_GetCurrentLevel(c.exp), c.level) << c.exp;
        int level = 1;
        // Raises the level passed by reference, from 1 to the final level in a single call, and
        // must agree with _GetCurrentLevel.
        PlayerCharacter::IsNextLevelUp(level, c.exp);
        EXPECT_EQ(level, c.level) << c.exp;
    }
    character->exp = kIntMax;
    // Level 0 forces nothing, so the level comes from the experience and is 352. The sum continues
    // the Knight's line from level 9, where 15 × 9 + 105 = 240, and gives 5,385.
    EXPECT_EQ(character->GetMaxHp(CharacterProf::None, 0), 15 * 352 + 105);
}

TEST_F(PlayerCharacterTest, LimitsByClassAndLevelDropOnceAtLevelNine) {
    // A Knight gains 15 hp, 5 mana and 2,500 capacity per level up to level 8: 160 + 7 × 15 = 265,
    // 55 + 7 × 5 = 90 and 49,500 + 7 × 2,500 = 67,000. At level 9 all three fall, to 240, 55 and
    // 65,500. Any change to the formulas has to keep this drop.
    struct Case {
        CharacterProf prof;
        int level;
        int maxHp, maxMana, cap;
    } cases[] = {
        {CharacterProf::Knight, 1, 160, 55, 49500},
        {CharacterProf::Knight, 8, 265, 90, 67000},
        {CharacterProf::Knight, 9, 240, 55, 65500},
        {CharacterProf::Archer, 9, 195, 145, 61000},
        {CharacterProf::Druid, 1, 150, 80, 48000},
        {CharacterProf::Sorcerer, 1, 150, 80, 48000},
        {CharacterProf::None, 1, 150, 55, 48000},
    };
    for (const auto& c : cases) {
        character->prof = c.prof;
        // The level is not stored; it follows from the experience, so a row sets the experience at
        // which its level begins.
        character->exp = ExpOfLevel(c.level);
        EXPECT_EQ(character->GetMaxHp(), c.maxHp) << static_cast<int>(c.prof) << " level " << c.level;
        EXPECT_EQ(character->GetMaxMana(), c.maxMana) << static_cast<int>(c.prof) << " level " << c.level;
        EXPECT_EQ(character->GetCap(), c.cap) << static_cast<int>(c.prof) << " level " << c.level;
    }
    character->prof = CharacterProf::Druid;
    character->exp = 0;
    // The character is now a Druid of level 1, so 265 can come from the arguments alone.
    EXPECT_EQ(character->GetMaxHp(CharacterProf::Knight, 8), 265) << "forced class and level";
    // The static form takes experience and a forced level; 0 leaves the level to the experience.
    EXPECT_EQ(PlayerCharacter::_GetMaxHp(CharacterProf::Knight, ExpOfLevel(9), 0), 240);
}

TEST_F(PlayerCharacterTest, CapacityIsTheLimitLessEverythingCarriedAndWorn) {
    bag().AddToInventory(Stack(items::kStone, 3));          // 3 × 500
    bag().helmetEqItem = Stack(items::kHelmet);              // 2300
    EXPECT_EQ(character->GetCap(), 49500 - 1500 - 2300);
    // The flag skips the weight test. The stones weigh 200 × 500 = 100,000 against 45,700 left,
    // and the result is not clamped to zero.
    bag().AddToInventory(Stack(items::kStone, 200), true);  // far above the limit
    EXPECT_LT(character->GetCap(), 0);
}

TEST_F(PlayerCharacterTest, AddExpAppliesTheBonusesAndStopsAboveTheCapOutsideDevelopment) {
    // The basic bonus is a tenth: 10 gives 11. A worn bonus is added to it and not multiplied, so
    // 100 with 3 percent extra gives 113. The cap is tested before adding: at 4,172,800 nothing is
    // added, while one point below it the whole 550,000 is credited.
    struct Case {
        const char* what;
        bool dev;
        int startExp;
        const char* ringEffect;  // worn rarity effect, "" for none
        int entry;
        int expectedExp;
        bool levelRose;
    } cases[] = {
        {"a tenth more", false, 0, "", 10, 11, false},
        {"reaching level 2", false, 95, "", 10, 106, true},
        {"two levels at once", false, 0, "", 200, 220, true},
        {"worn extra experience", false, 0, "extraExpPercent_3", 100, 113, true},
        {"at the cap nothing", false, 4172800, "", 1000, 4172800, false},
        {"below the cap it passes it", false, 4172799, "", 500000, 4722799, true},
        {"development has no cap", true, 4172800, "", 1000, 4173900, false},
    };
    for (const auto& c : cases) {
        // The settings object is shared, so each row sets the flag instead of relying on the row
        // before.
        GameSettings::Current().IS_DEV = c.dev;
        character->exp = c.startExp;
        // Takes off the ring of an earlier row, whose bonus would otherwise carry over.
        bag().ringEqItem = nullptr;
        if (*c.ringEffect) {
            bag().ringEqItem = Stack(items::kDodgeRing);
            bag().ringEqItem->rarity = 2;
            bag().ringEqItem->rarityEffect = c.ringEffect;
        }
        // The return value tells that the level rose, not by how much: 220 experience passes two
        // thresholds and still gives one true.
        EXPECT_EQ(character->AddExp(c.entry), c.levelRose) << c.what;
        EXPECT_EQ(character->exp, c.expectedExp) << c.what;
    }
    EXPECT_TRUE(Paths().empty()) << "experience is posted by the callers";
}

TEST_F(PlayerCharacterTest, HpAndManaClampToTheMaximumOnly) {
    character->currentHp = 100;
    // 100 + 500 is cut to 160, the maximum of a level-1 Knight.
    character->IncrementCurrentHp(500);
    EXPECT_EQ(character->currentHp, 160);
    // 160 - 300 is stored as it is, so a reader of currentHp has to expect values below zero.
    character->IncrementCurrentHp(-300);
    EXPECT_EQ(character->currentHp, -140) << "no lower clamp";
    character->currentMana = 50;
    // 50 + 10 is cut to the level-1 maximum of 55.
    character->IncrementCurrentMana(10);
    EXPECT_EQ(character->currentMana, 55);
}

TEST_F(PlayerCharacterTest, SoulPointsAndTokensAreSpentOnlyWhenEnoughAndThenPosted) {
    character->soulPoints = 90;
    // 90 + 30 is cut to 100.
    character->AddSoulPoints(30);
    EXPECT_EQ(character->soulPoints, 100);

    character->tokens = 4;
    // One token short: the balance stays whole, since nothing is taken in part.
    EXPECT_FALSE(character->ConsumeTokens(5));
    EXPECT_EQ(character->tokens, 4);
    character->soulPoints = 2;
    EXPECT_FALSE(character->ConsumeSoulPoints(3));
    EXPECT_EQ(Paths(), std::vector<std::string>{}) << "a refusal posts nothing";
    EXPECT_EQ(Toasts(), (std::vector<std::pair<std::string, engine::ToastType>>{
                            {"Not enough Tokens!", engine::ToastType::Error},
                            {"Not enough Soul Points!", engine::ToastType::Error}}));

    // Spending exactly the whole balance is allowed.
    EXPECT_TRUE(character->ConsumeTokens(4));
    EXPECT_TRUE(character->ConsumeSoulPoints(2));
    auto bodies = BodiesOf("/character/base-update");
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0]["tokens"], 0);
    // The tokens were posted before the soul points were spent, so the first body still shows 2.
    // Reading the character only when the request goes out would show 0 here.
    EXPECT_EQ(bodies[0]["soulPoints"], 2) << "each body holds the values of its own moment";
    EXPECT_EQ(bodies[1]["soulPoints"], 0);
}

TEST_F(PlayerCharacterTest, NegativeAmountsOfSoulPointsAndTokensAreRefused) {
    character->soulPoints = 10;
    character->tokens = 10;
    // The smallest int is included because it has no positive counterpart, so code that negates
    // the amount would overflow.
    for (int amount : {-1, -50, std::numeric_limits<int>::min()}) {
        EXPECT_FALSE(character->ConsumeSoulPoints(amount)) << amount;
        EXPECT_FALSE(character->ConsumeTokens(amount)) << amount;
    }
    EXPECT_EQ(character->soulPoints, 10) << "spending a negative amount would credit it";
    EXPECT_EQ(character->tokens, 10);
    EXPECT_EQ(Paths(), std::vector<std::string>{});
    // Unlike a shortage, a negative amount is refused without a toast.
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(PlayerCharacterTest, LearningASpellTwiceToastsAndPostsOnce) {
    character->LearnSpell("Light Healing");
    character->LearnSpell("Light Healing");
    // Spells are compared with case, so this one is new. Three calls therefore give two spells,
    // two toasts and two posts.
    character->LearnSpell("light healing");
    EXPECT_EQ(character->spells, (std::vector<std::string>{"Light Healing", "light healing"}));
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"You have learned new spell!", "You have learned new spell!"}));
    auto bodies = BodiesOf("/character/spells-update");
    // Each post carries the whole list, so the second body holds both spells.
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[1].dump(),
              R"({"characterId":"c1","spells":[{"spellName":"Light Healing"},{"spellName":"light healing"}]})");
}

// Builds ten empty slots per bar, in the order of the given bar ids. The position in the list is
// what the battle bar methods use as the slot index.
std::vector<BattleBarItem> Bars(std::initializer_list<int> barIds) {
    std::vector<BattleBarItem> list;
    for (int bar : barIds) {
        for (int slot = 0; slot < 10; ++slot) list.push_back(BattleBarItem{0, std::nullopt, bar});
    }
    return list;
}

TEST_F(PlayerCharacterTest, BattleBarSlotsAreAddressedByBarAndSlot) {
    character->battleBarItems = Bars({0, 1, 2, 3});
    character->playerBattleConfig.activeBattleBar = 2;
    // Index 23 is bar 2, slot 3: 2 × 10 + 3. Bar 2 is the active one, so the spell shows up as its
    // entry 3, and index 29 as its entry 9.
    character->AddToBattleBar(23, 0, std::string("Light Healing"));
    character->AddToBattleBar(29, 7618, std::nullopt);
    EXPECT_EQ(character->battleBarItems[23], (BattleBarItem{0, std::string("Light Healing"), 2}));
    auto active = character->GetActiveBattleBar();
    ASSERT_EQ(active.size(), 10u);
    EXPECT_EQ(active[3].spellName, std::optional<std::string>("Light Healing"));
    EXPECT_EQ(active[9].itemId, 7618);

    // Emptying a slot clears the item and the spell but keeps the bar id, without which the slot
    // would no longer belong to bar 2.
    character->RemoveFromBattleBar(23);
    EXPECT_TRUE(character->battleBarItems[23].IsEmpty());
    EXPECT_EQ(character->battleBarItems[23].barId, 2);
    auto bodies = BodiesOf("/character/battle-bar-update");
    ASSERT_EQ(bodies.size(), 3u);
    // Every change posts all 40 slots, not just the changed one.
    EXPECT_EQ(bodies[2]["items"].size(), 40u);
    EXPECT_EQ(bodies[2]["items"][23].dump(), R"({"itemId":0,"spellName":null,"barId":2})");
    EXPECT_EQ(bodies[2]["items"][29].dump(), R"({"itemId":7618,"spellName":null,"barId":2})");
}

TEST_F(PlayerCharacterTest, ABattleBarListOfAnotherLengthIsNeverWrittenPastItsEnd) {
    // Twenty entries as a server may have sent them: bars 0 and 1 only.
    character->battleBarItems = Bars({0, 1});
    // The list has 20 entries, so index 15 exists: bar 1, slot 5.
    character->AddToBattleBar(15, 7618, std::nullopt);
    EXPECT_EQ(character->battleBarItems[15], (BattleBarItem{7618, std::nullopt, 1}));
    // 35, 39 and -1 all lie outside the 20 entries. They are ignored, and the list is not grown to
    // fit them.
    character->AddToBattleBar(35, 7618, std::nullopt);
    character->RemoveFromBattleBar(39);
    character->AddToBattleBar(-1, 7618, std::nullopt);
    EXPECT_EQ(character->battleBarItems.size(), 20u);
    EXPECT_EQ(BodiesOf("/character/battle-bar-update").size(), 1u) << "a slot that is not there posts nothing";
}

TEST_F(PlayerCharacterTest, TutorialStepMovesOnlyFromTheExpectedStep) {
    // A step is set when the current step equals onlyIf, or without any condition when onlyIf is
    // None. The first row stands at another step than FirstScreen and must stay there.
    struct Case {
        TutorialStep current, step, onlyIf;
        bool set;
    } cases[] = {
        {TutorialStep::TutorialClassWasDisplayed, TutorialStep::PassedSwipeWorld, TutorialStep::FirstScreen, false},
        {TutorialStep::FirstScreen, TutorialStep::PassedSwipeWorld, TutorialStep::FirstScreen, true},
        {TutorialStep::PassedFirstExpedition, TutorialStep::PassedSwipeWorld, TutorialStep::None, true},
    };
    // Counts the expected posts over all rows, because BodiesOf also returns those of earlier
    // rows.
    int posts = 0;
    for (const auto& c : cases) {
        character->tutorialStep = c.current;
        int callbacks = 0;
        character->SetTutorialStep(c.step, c.onlyIf, false, [&] { ++callbacks; });
        EXPECT_EQ(character->tutorialStep, c.set ? c.step : c.current);
        // The callback runs once when the step is set. A refused step leaves it uncalled, so a
        // caller cannot rely on it to continue.
        EXPECT_EQ(callbacks, c.set ? 1 : 0);
        if (c.set) ++posts;
        auto bodies = BodiesOf("/character/tutorial-step");
        ASSERT_EQ(static_cast<int>(bodies.size()), posts);
        if (c.set) {
            EXPECT_EQ(bodies.back().dump(), R"({"characterId":"c1","tutorialStep":"PassedSwipeWorld"})");
        }
    }
}

TEST_F(PlayerCharacterTest, ABattleNeedsTwentyHpFirstAndThenAWeapon) {
    // The character has no weapon either, but the hp test comes first and its toast is the only
    // one for this attempt.
    character->currentHp = 19;
    EXPECT_FALSE(character->CanStartBattle());
    // Exactly 20 hp is enough, so the refusal now comes from the missing weapon.
    character->currentHp = 20;
    EXPECT_FALSE(character->CanStartBattle());
    bag().weaponEqItem = std::make_shared<PlayerItem>();
    EXPECT_FALSE(character->CanStartBattle()) << "a weapon without template is no weapon";
    bag().weaponEqItem = Stack(items::kSword);
    // Adds no toast: the three texts below belong to the three refusals.
    EXPECT_TRUE(character->CanStartBattle());
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"You need at least 20 HP to start battle!",
                                                      "You cannot fight without weapon!",
                                                      "You cannot fight without weapon!"}));
}

// Boots and ring give 5 each and add up to 10. A ring with 0 charges gives nothing although it is
// worn.
TEST_F(PlayerCharacterTest, DodgeComesFromTheBootsAndAChargedRing) {
    struct Case {
        bool boots;
        int ringCharges;  // -1: no ring
        int dodge;
    } cases[] = {{false, -1, 0}, {true, -1, 5}, {true, 0, 5}, {false, 3, 5}, {true, 3, 10}};
    for (const auto& c : cases) {
        bag().bootsEqItem = c.boots ? Stack(items::kDodgeBoots) : nullptr;
        bag().ringEqItem = nullptr;
        // A row with -1 leaves the ring slot empty, which is a different case from a ring with no
        // charges left.
        if (c.ringCharges >= 0) {
            bag().ringEqItem = Stack(items::kDodgeRing);
            bag().ringEqItem->charges = c.ringCharges;
        }
        EXPECT_EQ(character->GetDodge(), c.dodge) << c.boots << " " << c.ringCharges;
    }
}

TEST_F(PlayerCharacterTest, LeavingThePartyPostsTheEmptyIdAndWaitsForTheReply) {
    character->partyId = "room-7";
    EXPECT_TRUE(character->IsInParty());
    // The call runs up to its wait for the server before it returns. The party id is therefore
    // already empty here while the task is not yet done.
    auto leave = character->LeaveFromParty();
    EXPECT_FALSE(character->IsInParty()) << "cleared before the post";
    EXPECT_FALSE(leave.IsDone());
    // Await takes the task over, hence the move; leave is not used afterwards.
    Await(std::move(leave));
    EXPECT_EQ(BodiesOf("/character/party-id").at(0).dump(), R"({"characterId":"c1","partyId":""})");
    EXPECT_FALSE(character->IsPartyOwner()) << "no party room";
}

// Replaces the installed player feedback for the length of a test, so that the guild window is
// recorded instead of opened.
class GuildAssignmentTest : public testing::PlayerTest {
protected:
    // Records the assignment the character shows; the loader still goes to the notifications.
    struct AssignmentFeedback : ShellFeedback {
        Guild shown = Guild::None;
        void OpenGuildAssignment(Guild guild) override { shown = guild; }
    };
    GuildAssignmentTest() { player_feedback::Install(&assignment); }
    // Uninstalls before the member is destroyed; the installed pointer would otherwise outlive the
    // object it points to.
    ~GuildAssignmentTest() override { player_feedback::Install(nullptr); }
    AssignmentFeedback assignment;
};

TEST_F(GuildAssignmentTest, AGuildlessCharacterFromLevelTenGetsTheServersGuild) {
    // The reply is set before the first call, and the level-9 attempt must still leave it unused.
    server.SetReply("/guild/assign-to-guild", 200, R"({"success":true,"message":null,"data":{"result":"Frostveil"}})");
    character->exp = ExpOfLevel(9);
    Await(character->TryToAssignToGuild());
    EXPECT_TRUE(Paths().empty()) << "level 9 asks nothing";

    character->exp = ExpOfLevel(10);
    // Level 10 is the first that asks. The guild comes from the reply's result field, is stored on
    // the character and is then shown.
    Await(character->TryToAssignToGuild());
    EXPECT_EQ(character->guild, Guild::Frostveil);
    EXPECT_EQ(assignment.shown, Guild::Frostveil);
    EXPECT_EQ(BodiesOf("/guild/assign-to-guild").at(0).dump(), R"({"characterId":"c1"})");
    EXPECT_EQ(Paths().size(), 1u) << "the server made the assignment: nothing is posted";
    auto* loader = NotificationsController::Instance()->globalLoader.get();
    // The loader must exist before its state is read: it was created for the request and is hidden
    // again, not destroyed.
    ASSERT_NE(loader, nullptr);
    EXPECT_FALSE(loader->activeSelf());

    // The character now has a guild, so the request count stays at 1.
    Await(character->TryToAssignToGuild());
    EXPECT_EQ(Paths().size(), 1u) << "a member asks nothing";
}

TEST_F(GuildAssignmentTest, AFailedAssignmentChangesNothingAndHidesTheLoader) {
    server.SetReply("/guild/assign-to-guild", 500, R"({"success":false,"message":"down","data":null})");
    character->exp = ExpOfLevel(10);
    // The task is kept and not awaited at once, so that the loader can be looked at while the
    // request is still running.
    auto assign = character->TryToAssignToGuild();
    auto* loader = NotificationsController::Instance()->globalLoader.get();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->activeSelf()) << "shown while the server answers";
    Await(std::move(assign));
    EXPECT_EQ(character->guild, Guild::None);
    EXPECT_EQ(assignment.shown, Guild::None);
    // Hiding the loader must not depend on success, or a failed request would leave it on the
    // screen.
    EXPECT_FALSE(loader->activeSelf());
}

}  // namespace
}  // namespace game
