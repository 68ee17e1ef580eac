/*
 * Plays battles through a harness and checks that the idle options agree in the idle manager, the
 * character's stored configuration and the panel on screen. A configuration enters with the
 * character fixture, StartBattle carries it into the battle, and a tap on a panel button changes
 * all the copies together. The changed configuration is posted to the server only once the battle
 * has its result. Later tests let whole fights run to victory, one idle and one driven by taps,
 * and follow experience, loot, posts and the return to the main scene.
 */
#include "battle/battle_events_manager.h"
#include "battle/popup_battle_result.h"
#include "battle/battle_ui_controller.h"
#include "battle/idle_battle_ai_decision_strategy_manager.h"
#include "battle/idle_battle_manager.h"
#include "battle/idle_battle_widget.h"
#include "engine/core/game_object.h"
#include "engine/ui/toast_feed.h"
#include "model/global_variables.h"
#include "tests/support/battle_harness.h"
#include "ui/game_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::testing {
namespace {

IdleBattleWidget* Panel(BattleHarness& h) { return h.Controller()->battleUiController->idleBattleWidget.get(); }

// Callers read NextSeq before a tap and pass it here, so the result holds just the toasts raised
// by that tap. Toasts of other types are dropped and cannot disturb an exact comparison.
std::vector<std::string> NormalToastsSince(uint64_t cursor) {
    std::vector<std::string> out;
    for (const engine::Toast& toast : engine::ToastFeed::Since(cursor))
        if (toast.type == engine::ToastType::Normal) out.push_back(toast.text);
    return out;
}

struct Options {
    bool dash, faceOff, loot;
    int healAt;
};

// Compares three copies of each switch: the manager's, the stored configuration's and the panel's
// icon. The heal step has no icon, so its two numbers are compared here and tests read the
// button's label themselves.
void ExpectOptions(BattleHarness& h, const Options& o) {
    const PlayerBattleConfig& config = h.Character().playerBattleConfig;
    IdleBattleManager* idle = h.Idle();
    EXPECT_EQ(idle->useRunOut, o.dash);
    EXPECT_EQ(idle->useFaceToEnemy, o.faceOff);
    EXPECT_EQ(idle->useLoot, o.loot);
    EXPECT_EQ(idle->healAt, o.healAt);
    EXPECT_EQ(config.isIdleDash, o.dash);
    EXPECT_EQ(config.isIdleFaceOff, o.faceOff);
    EXPECT_EQ(config.isIdleLoot, o.loot);
    EXPECT_EQ(config.idleHealThreshold, o.healAt);
    EXPECT_EQ(Panel(h)->dashActiveIcon->activeSelf(), o.dash);
    EXPECT_EQ(Panel(h)->faceOffActiveIcon->activeSelf(), o.faceOff);
    EXPECT_EQ(Panel(h)->lootActiveIcon->activeSelf(), o.loot);
}

// Auto attack is forced on whatever the caller passed, so a test sets just the options it is
// about.
CharacterFixture IdleKnight(PlayerBattleConfig config) {
    CharacterFixture fixture;
    config.isAutoAttack = true;
    fixture.battleConfig = config;
    return fixture;
}

TEST(IdleBattleManagerTest, EveryBattleTakesTheOptionsFromTheCharactersConfiguration) {
    PlayerBattleConfig config;
    config.isIdleDash = true;
    config.isIdleLoot = true;
    config.idleHealThreshold = 3;
    BattleHarness h(IdleKnight(config));
    h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    ExpectOptions(h, {true, false, true, 3});
    ASSERT_NE(h.Idle()->battleAiDecisionStrategyManager, nullptr);
    // The strategy must watch the very state object the battle uses; a copy would miss later
    // changes of health.
    EXPECT_EQ(h.Idle()->battleAiDecisionStrategyManager->playerBattleState, h.States()->playerBattleState);
    EXPECT_EQ(Panel(h)->healButtonLabel->text(), "Heal [60%]");
    EXPECT_TRUE(h.Driver().IsShown("idleBattleWidget"));
    EXPECT_NE(h.BoardText().find("idle on dash on face-off off loot on heal 60%\n"), std::string::npos)
        << h.BoardText();
}

// GetHealThreshold is static and takes no argument, yet it follows healAt of the running battle's
// manager, so a battle is started first. Steps 1 to 4 give 20 to 80 percent; 0, 7 and -1 lie
// outside and fall back to 40, the value of step 2.
TEST(IdleBattleManagerTest, TheHealThresholdOfEachStepAndOfStoredValuesOutsideThem) {
    struct Case {
        int healAt;
        float threshold;
    } cases[] = {{1, 20}, {2, 40}, {3, 60}, {4, 80}, {0, 40}, {7, 40}, {-1, 40}};
    BattleHarness h;
    h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    for (const Case& c : cases) {
        h.Idle()->healAt = c.healAt;
        EXPECT_EQ(IdleBattleAiDecisionStrategyManager::GetHealThreshold(), c.threshold) << c.healAt;
    }
}

TEST(IdleBattleManagerTest, ShouldHealOnlyStrictlyBelowTheThreshold) {
    BattleHarness h;
    h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    h.Idle()->Initialize();
    h.Idle()->healAt = 3;
    BattleState& player = *h.States()->playerBattleState;
    player.maxHp = 1000;
    // With 1000 hit points and step 3 the line lies at 600. Exactly 600 is 60% and does not heal,
    // while 599 is 59.9% and does.
    struct Case {
        int hp;
        bool heal;
    } cases[] = {{600, false}, {599, true}, {1000, false}, {1, true}};
    for (const Case& c : cases) {
        player.currentHp = c.hp;
        EXPECT_EQ(h.Idle()->battleAiDecisionStrategyManager->ShouldHeal(), c.heal) << c.hp;
    }
}

// A stored 7 is outside the steps: the label falls back to 40%, but the first tap goes to step 1
// and not to 3, the step after 40%. From there each tap adds one until 4 wraps to 1.
TEST(IdleBattleWidgetTest, TheHealButtonStepsTheThresholdAndWrapsToTheFirstStep) {
    PlayerBattleConfig config;
    config.idleHealThreshold = 7;
    BattleHarness h(IdleKnight(config));
    h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    EXPECT_EQ(Panel(h)->healButtonLabel->text(), "Heal [40%]");
    struct Step {
        int healAt;
        const char* label;
        const char* toast;
    } steps[] = {{1, "Heal [20%]", "Your character will use heal below 20% HP."},
                 {2, "Heal [40%]", "Your character will use heal below 40% HP."},
                 {3, "Heal [60%]", "Your character will use heal below 60% HP."},
                 {4, "Heal [80%]", "Your character will use heal below 80% HP."},
                 {1, "Heal [20%]", "Your character will use heal below 20% HP."}};
    for (const Step& step : steps) {
        const uint64_t cursor = engine::ToastFeed::NextSeq();
        ASSERT_TRUE(h.Tap("HandleHeal").ok);
        EXPECT_EQ(h.Idle()->healAt, step.healAt);
        EXPECT_EQ(h.Character().playerBattleConfig.idleHealThreshold, step.healAt);
        EXPECT_EQ(h.Driver().Text("healButtonLabel"), step.label);
        EXPECT_EQ(NormalToastsSince(cursor), std::vector<std::string>{step.toast});
    }
}

// The rows share one battle, so each starts from the state the row before it left and their order
// matters. Turning loot on also turns dash on, and turning dash off takes loot with it, while dash
// can be on alone. Turning loot off clears dash too and raises no toast. Face-off changes by
// itself, and the heal step stays 1 throughout.
TEST(IdleBattleWidgetTest, EachOptionButtonTellsWhatChangesAndDashAndLootGoTogether) {
    const std::string dashOn = "Your character will try to dash away from the opponent after each attack.";
    const std::string dashOff = "Your character will fight in close combat.";
    const std::string faceOn =
        "Your character will attempt to face the opponent in order to use spells that attack straight ahead.";
    const std::string faceOff = "Your character will freely choose a position next to the opponent.";
    const std::string lootOn =
        "Your character will attempt to pick up map bags, healing items, paralyzes, etc., if they remain within the "
        "character\xE2\x80\x99s movement range after a monster\xE2\x80\x99s attack.";
    struct Step {
        const char* button;
        std::vector<std::string> toasts;
        Options after;
    } steps[] = {
        {"HandleUseLoot", {lootOn}, {true, false, true, 1}},
        {"HandleUseDash", {dashOff}, {false, false, false, 1}},
        {"HandleUseDash", {dashOn}, {true, false, false, 1}},
        {"HandleUseLoot", {lootOn}, {true, false, true, 1}},
        {"HandleUseLoot", {}, {false, false, false, 1}},
        {"HandleUseFaceOff", {faceOn}, {false, true, false, 1}},
        {"HandleUseFaceOff", {faceOff}, {false, false, false, 1}},
    };
    PlayerBattleConfig config;
    config.idleHealThreshold = 1;
    BattleHarness h(IdleKnight(config));
    h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button);
        const uint64_t cursor = engine::ToastFeed::NextSeq();
        ASSERT_TRUE(h.Tap(step.button).ok);
        EXPECT_EQ(NormalToastsSince(cursor), step.toasts);
        ExpectOptions(h, step.after);
    }
}

// Four taps end in a single post: loot brings dash with it, face-off is on, and two heal taps end
// on step 2. The dumped string is compared, so the order of the keys counts as well as their
// values.
TEST(IdleBattleWidgetTest, TheOptionsReachTheServerWithTheResultsBattleConfiguration) {
    BattleHarness h(IdleKnight({}));
    h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    ASSERT_TRUE(h.Tap("HandleUseLoot").ok);
    ASSERT_TRUE(h.Tap("HandleUseFaceOff").ok);
    ASSERT_TRUE(h.Tap("HandleHeal").ok);
    ASSERT_TRUE(h.Tap("HandleHeal").ok);
    // Nothing is posted until the battle's result.
    h.Settle();
    EXPECT_TRUE(h.Posts("character/battle-config-update").empty());
    // Raising the enemy's death event directly ends the battle without fighting it out, which
    // brings on the result and its post.
    h.Enemy(0)->battleCharacter->battleEventsManager->Death();
    h.Settle();
    auto posts = h.Posts("character/battle-config-update");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].dump(),
              R"({"characterId":"c1","isAutoAttack":true,"isIdleDash":true,"isIdleFaceOff":true,)"
              R"("idleHealThreshold":2,"activeBattleBar":0,"autoDungeonExplore":false,"isIdleLoot":true})");
}

// The tap marks the battle as ended at once, but the encounter is cleared later, so the second
// check has to run the game and wait.
TEST(IdleBattleWidgetTest, LeaveRunsAwayFromTheBattle) {
    BattleHarness h(IdleKnight({}));
    h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    ASSERT_TRUE(h.Tap("HandleLeave").ok);
    EXPECT_TRUE(h.Controller()->isBattleEnd);
    EXPECT_TRUE(h.RunUntil([&] { return h.CurrentEncounter() == nullptr; }, 3));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// ---- Whole battles ----

bool PopupOpen(BattleHarness& h) {
    // RunUntil polls this while the fight goes on; without a controller the answer is false
    // instead of a null access.
    BattleController* controller = h.Controller();
    return controller && controller->battleUiController->popupBattleResult->gameObject()->activeSelf();
}

TEST(WholeBattleTest, AnIdleWinAgainstTwoHarmlessMonstersPaysTheExactExperienceAndLeaves) {
    CharacterFixture fixture = IdleKnight({});
    fixture.level = 5;
    BattleHarness h(fixture);
    // A trained sword: an untrained one glances off the slimes' armour.
    h.Character().skills.sword = 30;
    auto slime = h.AddMonster("Slime", 12);
    slime->exp = 5;
    slime->loot = {{items::kGoldCoin, 1, 100000}};
    const int expBefore = h.Character().exp;
    ASSERT_TRUE(h.StartBattle({"Slime", "Slime"}));
    ASSERT_TRUE(h.RunUntil([&] { return PopupOpen(h); }, 120)) << h.BoardText();
    EXPECT_FALSE(h.States()->playerBattleState->isDead);
    // Two monsters of 5 experience at a factor of 4 make 40, the number the popup shows. The
    // character's own gain is 44, so the two must not be compared with each other.
    EXPECT_EQ(h.Controller()->GetExpGain(), 2 * 5 * 4);
    EXPECT_EQ(h.Driver().Text("totalExpText"), "+40");
    // The character's gain carries the experience bonus of every win.
    EXPECT_EQ(h.Character().exp, expBefore + 44);
    ASSERT_EQ(h.Controller()->battleUiController->popupBattleResult->loot.size(), 2u);
    h.Settle();
    // Each path is posted exactly once while the popup is still open, so saving does not wait for
    // Continue, and a repeated post fails here.
    for (const char* path : {"character/base-update", "character/skills-update", "character/battle-config-update",
                             "character/tutorial-step", "character/inventory-update"})
        EXPECT_EQ(h.Posts(path).size(), 1u) << path;

    ASSERT_TRUE(h.Tap("HandleContinue").ok);
    ASSERT_TRUE(h.RunUntil([&] { return h.SceneName() == GameController::MainInterfaceSceneName; }, 3));
    EXPECT_FALSE(GlobalVariables::isInBattle);
    EXPECT_EQ(h.CurrentEncounter(), nullptr);
}

TEST(WholeBattleTest, AManualBattleIsWonByTappingOnlyTheMultiActionButton) {
    BattleHarness h;
    h.Character().skills.sword = 30;
    h.AddMonster("Slime", 12);
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    int taps = 0;
    // The cap of 60 taps keeps an endless fight from looping forever, and the check after the loop
    // tells a finished battle from one that ran out of taps. The wait at the bottom also accepts
    // the battle's end, since a won fight need not pass the turn on.
    while (!h.Controller()->isBattleEnd && taps < 60) {
        ASSERT_TRUE(h.RunUntilTurn(1, 60));
        ASSERT_TRUE(h.Tap("battleMultiActionButton").ok);
        ++taps;
        // The turn plays out: a walk, an attack or both, then the enemy's turn.
        h.RunUntil([&] { return !h.Turns()->IsPlayerTurn() || h.Controller()->isBattleEnd; }, 10);
    }
    EXPECT_TRUE(h.Controller()->isBattleEnd);
    EXPECT_TRUE(h.Enemy(0)->battleState->isDead);
    EXPECT_FALSE(h.States()->playerBattleState->isDead);
    EXPECT_NE(h.BoardText().find("victory"), std::string::npos);
}

}  // namespace
}  // namespace game::testing
