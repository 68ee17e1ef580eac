/*
 * Plays monster turns in a harness battle and checks what they leave behind: messages to the
 * party, statuses, hit points, log entries and the turn serial. A test fills in its monsters,
 * calls Begin to lay out the fight, adjusts live state, passes the turn with BeginMonsterTurn and
 * then starts the brain's routine by hand. Live changes come after Begin because it overwrites the
 * player's numbers, the positions and the first monster's target. The first action of a routine
 * happens inside the call itself, so several tests check results without stepping time; later
 * actions need the harness to run.
 */
#include "battle/battle_brain_manager.h"
#include "battle/battle_events_manager.h"
#include "battle/battle_projectile_manager.h"
#include "battle/battle_status_manager.h"
#include "battle/battle_statuses.h"
#include "battle/character_movement.h"
#include "battle/character_ui_controller.h"
#include "battle/enemy_ai.h"
#include "battle/hit_label.h"
#include "model/game_item.h"
#include "model/player_item.h"
#include "tests/support/battle_harness.h"
#include "ui/object_pool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace game::testing {
namespace {

// Begin counts from this cell: monster k stands at (4 + distance, 5 + 2k), so at distance 1 the
// first two are at (5, 5) and (5, 7).
constexpr int kPlayerX = 4;
constexpr int kPlayerY = 5;

// The raw pointer serves for identity checks against a status's target or instigator. The
// character must already exist, so this is for use after the battle has started.
BattleCharacter* Of(CharacterBaseController* who) { return who->battleCharacter.get(); }
BattleBrainManager* Brain(CharacterBaseController* who) { return who->battleCharacter->battleBrainManager.get(); }

// The defaults give an attack that wins its roll (chance 100) and takes its reach from the monster
// (range 0). The interval is in milliseconds, and the routine pauses for half of it: 2000 means a
// pause of 1 s.
MonsterAttack Attack(std::string type, int interval = 2000, int chance = 100, int range = 0) {
    MonsterAttack attack;
    // The copy into name has to come before the move below, which may leave the parameter empty.
    attack.name = type;
    attack.type = std::move(type);
    attack.interval = interval;
    attack.chance = chance;
    attack.range = range;
    attack.min = 1;
    attack.max = 2;
    attack.attack = 10;
    attack.skill = 30;
    return attack;
}

MonsterDefense Defense(std::string name, int chance = 100) {
    MonsterDefense defense;
    defense.name = std::move(name);
    defense.chance = chance;
    return defense;
}

// Works by grid cell rather than world position, and teleports, so the character is in place at
// once and no walking time has to be run.
void Place(BattleHarness& h, CharacterBaseController* who, int x, int y) {
    who->characterMovement->TeleportTo(h.Node(x, y)->worldPosition);
}

// The battle against the named monsters on an open grid: the player at (4, 5) with HP to spare
// and nothing that blocks or dodges, the first monster `distance` cells to its right and
// aiming at it.
void Begin(BattleHarness& h, const std::vector<std::string>& monsters, int distance = 1) {
    // A fatal assertion leaves just this helper, not the test that called it, and it needs a void
    // return type, which is why Begin returns nothing.
    ASSERT_TRUE(h.StartBattle(monsters));
    h.ClearInnerObstacles();
    BattleState& player = *h.States()->playerBattleState;
    // With 1000 HP the player outlives the few weak hits of a test, and a hit that landed can be
    // recognised by HP below 1000.
    player.currentHp = player.maxHp = 1000;
    player.armor = player.defense = player.shieldingSkill = 0;
    player.weaponItem = nullptr;
    player.shieldItem = nullptr;
    Place(h, h.Player(), kPlayerX, kPlayerY);
    // The two-row spacing keeps the monsters in separate cells. With a second monster at distance
    // 1, it stands diagonally away from nobody and two rows below the first.
    for (size_t k = 0; k < monsters.size(); ++k) Place(h, h.Enemy(k), kPlayerX + distance, kPlayerY + 2 * int(k));
    // Just the first monster is given a target here; a test that wants another target, or none,
    // sets it after Begin.
    h.Enemy(0)->battleState->currentTarget = Of(h.Player());
}

// The first monster's turn, with its AI kept out of it: the brain is started by the test.
uint64_t BeginMonsterTurn(BattleHarness& h) {
    CharacterBaseController* monster = h.Enemy(0);
    // Ending the player's turn would let the AI start the routine by itself. It is detached during
    // the change of turn and put back afterwards, so the routine that the test starts is the one
    // that runs.
    engine::Ref<EnemyAi> ai = monster->enemyAi;
    monster->enemyAi = nullptr;
    h.Turns()->EndPlayerTurn();
    monster->enemyAi = ai;
    // The player holds turn index 1 and the first monster 2. This is a non-fatal check because the
    // function returns a value.
    EXPECT_EQ(h.Turns()->currentIndexTurn, 2);
    // Callers keep this serial: a different one later means that the monster's turn is over.
    return h.Turns()->turnSerial;
}

// Callers assert the result, so a routine still running when the limit of 20 is reached fails the
// test instead of hanging it.
bool RunToEnd(BattleHarness& h, const engine::RoutineHandle& routine) {
    return h.RunUntil([&] { return !routine.IsRunning(); }, 20);
}

// Keeps the order of sending and ignores the first half of each sent pair. The list covers the
// battle so far, so a test that wants new messages has to compare with an earlier count.
std::vector<BattleMessage> Events(BattleHarness& h, MultiplayerBattleEventType type) {
    std::vector<BattleMessage> out;
    for (const auto& [kind, message] : h.SentToParty())
        if (message.type == type) out.push_back(message);
    return out;
}

// Counts damage messages, and a heal that a monster gives itself is sent as one too. Tests with a
// "healing" defence therefore see it in this number, while laying a paralysis or a fire field adds
// nothing.
size_t AttacksMade(BattleHarness& h) { return Events(h, MultiplayerBattleEventType::DealDamageToTarget).size(); }

// The spell effects shown, by name and the x of where they were shown.
std::vector<std::pair<std::string, float>> SpellEffects(BattleHarness& h) {
    std::vector<std::pair<std::string, float>> out;
    for (const BattleMessage& message : Events(h, MultiplayerBattleEventType::SpellEffect))
        out.emplace_back(message.stringValue, message.objectValue["x"].get<float>());
    return out;
}

// Looks at the energy pool alone, which fits the "energy" shoot effect used by the attacks here.
// Empty references and objects already hidden are passed over.
size_t FlyingEnergy(BattleHarness& h) {
    size_t n = 0;
    for (auto& ref : h.Controller()->battleProjectileManager->energyProjectilePool->GetActiveObjects())
        if (ref.get() && ref->activeSelf()) ++n;
    return n;
}

// Reads the labels now showing over one character; an object that has gone or lacks the component
// is skipped.
std::vector<std::string> Labels(CharacterBaseController* who) {
    std::vector<std::string> out;
    for (auto& ref : who->characterUiController->hitLabelObjectPool->GetActiveObjects()) {
        engine::GameObject* object = ref.get();
        HitLabel* label = object ? object->GetComponent<HitLabel>() : nullptr;
        if (label && object->activeSelf()) out.push_back(label->label->text());
    }
    return out;
}

// Returns the first match, or null if there is none, so a test can check for absence as well. The
// shared pointer keeps the status readable for the rest of the test.
std::shared_ptr<BattleStatus> StatusOn(BattleHarness& h, BattleStatusType type, CharacterBaseController* who) {
    for (const auto& status : h.Controller()->battleStatusManager->GetActiveStatuses())
        if (status->type == type && status->target.get() == Of(who)) return status;
    return nullptr;
}

// Each row lacks something that the step back needs: reach beyond 1, free movement, an action that
// was played, or the absence of a callback. So isRunningOut stays false throughout, and the next
// test shows the row where the step back does happen. With a callback, the caller takes over and
// the turn is left open.
TEST(BrainEndTest, TheTurnEndsStepsBackOrHandsOverByWhatHappened) {
    struct Case {
        const char* name;
        int targetRange;
        int chance;
        bool paralyzed;
        bool withCallback;
        bool turnEnds;
        bool runsOut;
    };
    const Case cases[] = {
        {"melee monster", 0, 100, false, false, true, false},
        {"near ranged monster", 1, 100, false, false, true, false},
        {"paralysed ranged monster", 2, 100, true, false, true, false},
        {"every chance failing", 2, 0, false, false, true, false},
        {"a caller's follow-up", 2, 100, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleHarness h;
        auto beast = h.AddMonster("Beast", 50);
        beast->targetRange = c.targetRange;
        beast->attacks = {Attack("melee", 2000, c.chance), Attack("melee", 1000, c.chance)};
        beast->defenses = {Defense("healing", c.chance)};
        Begin(h, {"Beast"});
        // The status is registered before the monster's turn begins, so the routine finds the
        // beast already paralysed. The row's reach of 2 would otherwise lead to a step back.
        if (c.paralyzed)
            h.Controller()->battleStatusManager->RegisterBattleStatus(
                std::make_shared<ParalyzeStatus>(Of(h.Enemy(0)), Of(h.Enemy(0)), 50, 2000, std::nullopt), nullptr,
                true);
        uint64_t serial = BeginMonsterTurn(h);
        int called = 0;
        // Stays empty in the rows without a follow-up, which is how the routine is told to finish
        // the turn by itself.
        std::function<void()> callback;
        if (c.withCallback) callback = [&called] { ++called; };
        engine::RoutineHandle routine = Brain(h.Enemy(0))->MonsterAttack(callback);
        ASSERT_TRUE(RunToEnd(h, routine));
        // The attacks and the defence share the row's chance, so at 0 nothing may be played at
        // all, not even the heal, which would count here.
        EXPECT_EQ(AttacksMade(h) > 0, c.chance > 0);
        EXPECT_EQ(h.Turns()->turnSerial != serial, c.turnEnds);
        EXPECT_EQ(Brain(h.Enemy(0))->isRunningOut, c.runsOut);
        EXPECT_EQ(called, c.withCallback ? 1 : 0);
    }
}

// The whole turn through the monster's AI: the attack, the hand-over to the step back, the walk,
// and the routine called again at the walk's end, which only ends the turn.
TEST(BrainEndTest, ARangedMonsterStepsBackAfterItsAttackAndThenItsTurnEnds) {
    BattleHarness h;
    auto beast = h.AddMonster("Beast", 50);
    beast->targetRange = 2;
    beast->attacks = {Attack("melee")};
    Begin(h, {"Beast"});
    CharacterBaseController* monster = h.Enemy(0);
    uint64_t serial = h.Turns()->turnSerial;
    // The AI is left attached in this test, so ending the player's turn is what sets the routine
    // going.
    h.Turns()->EndPlayerTurn();
    ASSERT_TRUE(h.RunUntil([&] { return Brain(monster)->isRunningOut; }, 10));
    EXPECT_NE(h.Turns()->turnSerial, serial);
    // Taken during the step back, when the turn is still the monster's. The wait below ends as
    // soon as the serial moves on from this value.
    const uint64_t ownTurn = h.Turns()->turnSerial;
    // Remembered at the start of the walk and compared after it: the second call of the routine
    // must end the turn without attacking again.
    const size_t attacks = AttacksMade(h);
    EXPECT_GT(attacks, 0u);
    const engine::Vector3 from = monster->transform().position();

    ASSERT_TRUE(h.RunUntil([&] { return h.Turns()->turnSerial != ownTurn; }, 10));
    EXPECT_FALSE(Brain(monster)->isRunningOut);
    EXPECT_EQ(h.Turns()->currentIndexTurn, 1);
    EXPECT_EQ(AttacksMade(h), attacks);
    const engine::Vector3 to = monster->transform().position();
    // Compares the squared distance, so the monster has to have moved more than about 0.7 units; a
    // slight drift would not pass.
    EXPECT_GT((to.x - from.x) * (to.x - from.x) + (to.y - from.y) * (to.y - from.y), 0.5f);
}

// The attack and the defence would both win their rolls and the reach of 2 would allow a step
// back, so the missing target is the one thing that keeps the monster still.
TEST(BrainEndTest, WithoutATargetNeitherListIsPlayedAndTheTurnEnds) {
    BattleHarness h;
    auto beast = h.AddMonster("Beast", 50);
    beast->targetRange = 2;
    beast->attacks = {Attack("melee")};
    beast->defenses = {Defense("speed")};
    Begin(h, {"Beast"});
    h.Enemy(0)->battleState->currentTarget = nullptr;
    uint64_t serial = BeginMonsterTurn(h);
    ASSERT_TRUE(RunToEnd(h, Brain(h.Enemy(0))->MonsterAttack(nullptr)));
    EXPECT_EQ(AttacksMade(h), 0u);
    EXPECT_EQ(StatusOn(h, BattleStatusType::Dodge, h.Enemy(0)), nullptr);
    EXPECT_NE(h.Turns()->turnSerial, serial);
    EXPECT_FALSE(Brain(h.Enemy(0))->isRunningOut);
}

// An attack with its own range is measured against that: 2 falls short of distance 3 and is logged
// as skipped, 4 reaches. Range 0 falls back on the monster's own reach, which covers the adjacent
// cell but not distance 2, and that refusal leaves no such log entry.
TEST(BrainAttackTest, EachAttackReachesByItsRangeOrByTheMonstersOwnReach) {
    struct Case {
        const char* name;
        int range;
        int distance;
        bool attacks;
        bool logged;
    };
    const Case cases[] = {
        {"range 2 at distance 3", 2, 3, false, true},
        {"range 4 at distance 3", 4, 3, true, false},
        {"range 0 at distance 2", 0, 2, false, false},
        {"range 0 adjacent", 0, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleHarness h;
        auto beast = h.AddMonster("Beast", 50);
        beast->attacks = {Attack("melee", 2000, 100, c.range)};
        Begin(h, {"Beast"}, c.distance);
        BeginMonsterTurn(h);
        ASSERT_TRUE(RunToEnd(h, Brain(h.Enemy(0))->MonsterAttack(nullptr)));
        EXPECT_EQ(AttacksMade(h), c.attacks ? 1u : 0u);
        EXPECT_EQ(h.LogEntries().AnyContains("Skipped attack due to range offset"), c.logged);
    }
}

// The attack's numbers must end up in the monster's battle state. The kind of display depends on
// the attack's range and not on the real distance, since the monster is adjacent in each row:
// range 2 sends a projectile, range 0 none. A base attack shows no spell effects even though it
// names two.
TEST(BrainAttackTest, AnAttackFightsWithItsOwnNumbersAndShowsItsEffectsByKind) {
    struct Case {
        const char* name;
        bool isBaseAttack;
        int range;
        std::vector<std::string> effects;
        size_t projectiles;
    };
    const Case cases[] = {
        {"melee spell attack", false, 0, {"energy", "fire"}, 0},
        {"ranged spell attack", false, 2, {"energy", "fire"}, 1},
        {"ranged base attack", true, 2, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleHarness h;
        auto beast = h.AddMonster("Beast", 50);
        MonsterAttack attack = Attack("melee", 2000, 100, c.range);
        attack.min = 3;
        attack.max = 4;
        attack.attack = 17;
        attack.skill = 42;
        attack.isBaseAttack = c.isBaseAttack;
        attack.attribute = {{"shootEffect", "energy"}, {"hitEffect", "fire"}};
        beast->attacks = {attack};
        Begin(h, {"Beast"});
        BeginMonsterTurn(h);
        // Time is not stepped after this call, so the projectile is still in flight when it is
        // counted below.
        Brain(h.Enemy(0))->MonsterAttack(nullptr);
        const BattleState& monster = *h.Enemy(0)->battleState;
        EXPECT_EQ(monster.minAtk, 3);
        EXPECT_EQ(monster.maxAtk, 4);
        EXPECT_EQ(monster.weaponDmg, 17);
        EXPECT_EQ(monster.attackingSkill, 42);
        // The effects belong to a hit that lands, so a miss would make the comparison of effects
        // meaningless; the test stops here in that case.
        ASSERT_LT(h.States()->playerBattleState->currentHp, 1000) << "the hit must land";
        std::vector<std::string> names;
        for (const auto& [name, x] : SpellEffects(h)) {
            names.push_back(name);
            // Both the shoot effect and the hit effect appear at the target, not at the monster.
            EXPECT_EQ(x, h.Player()->transform().position().x);
        }
        EXPECT_EQ(names, c.effects);
        EXPECT_EQ(FlyingEnergy(h), c.projectiles);
    }
}

// The attack names a shoot and a hit effect and has a range of 2, which for a melee attack would
// show effects and a projectile. Here the status and its one message must be the whole result.
TEST(BrainAttackTest, AParalyzeAttackParalysesForFiveFiringsAtItsIntervalWithoutEffects) {
    BattleHarness h;
    auto beast = h.AddMonster("Beast", 50);
    MonsterAttack attack = Attack("paralyze", 1500, 100, 2);
    attack.attribute = {{"shootEffect", "energy"}, {"hitEffect", "fire"}};
    beast->attacks = {attack};
    Begin(h, {"Beast"});
    BeginMonsterTurn(h);
    Brain(h.Enemy(0))->MonsterAttack(nullptr);
    auto status = StatusOn(h, BattleStatusType::Paralyze, h.Player());
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->stacks, 5);
    EXPECT_EQ(status->interval, 1500);
    EXPECT_EQ(status->instigator.get(), Of(h.Enemy(0)));
    EXPECT_EQ(Events(h, MultiplayerBattleEventType::BattleStatus).size(), 1u);
    EXPECT_TRUE(SpellEffects(h).empty());
    EXPECT_EQ(FlyingEnergy(h), 0u);
    EXPECT_EQ(AttacksMade(h), 0u);
}

// The field is laid on the immune monster as well, with the same 10 stacks at the attack's
// interval; immunity decides just whether the hit effect is shown. Time is not stepped, so the
// checks see the field before it has burned anybody.
TEST(BrainAttackTest, AFireFieldIsLaidWithoutTheSpellsImmunityTestAndShowsItsEffectsWhenItsHitWouldLand) {
    struct Case {
        const char* name;
        bool immuneTarget;
        size_t effects;
    };
    const Case cases[] = {{"on the player", false, 1}, {"on a monster immune to fire", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleHarness h;
        auto beast = h.AddMonster("Beast", 50);
        MonsterAttack attack = Attack("firefield", 2000, 100, 0);
        attack.attribute = {{"hitEffect", "fire"}};
        beast->attacks = {attack};
        auto golem = h.AddMonster("Golem", 50);
        golem->immunities = {"fire"};
        Begin(h, {"Beast", "Golem"});
        // The player's amulet absorbs fire on charges: working out the landing must not spend one.
        GameItem amulet = *h.items.GetItemById(items::kChargedAmulet);
        amulet.absorbPercentFire = 10;
        auto worn = std::make_shared<PlayerItem>();
        worn->SetGameItem(std::make_shared<const GameItem>(amulet));
        worn->charges = 12;
        h.States()->playerBattleState->amuletItem = worn;
        CharacterBaseController* target = c.immuneTarget ? h.Enemy(1) : h.Player();
        Place(h, target, kPlayerX, kPlayerY);
        // In the immune row the golem takes the player's cell, next to the beast, and the player
        // moves away so that the two do not share it.
        if (c.immuneTarget) Place(h, h.Player(), 1, 1);
        h.Enemy(0)->battleState->currentTarget = Of(target);
        BeginMonsterTurn(h);
        Brain(h.Enemy(0))->MonsterAttack(nullptr);
        auto status = StatusOn(h, BattleStatusType::Fire, target);
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->stacks, 10);
        EXPECT_EQ(status->interval, 2000);
        EXPECT_EQ(SpellEffects(h).size(), c.effects);
        EXPECT_EQ(worn->charges, 12);
        EXPECT_EQ(AttacksMade(h), 0u);
    }
}

// The pauses are half the intervals: 2000 gives 1 s, 1000 gives 0.5 s, and the defence adds 1 s,
// 2.5 s in total. In an idle battle they shrink to 0.25, 0.125 and 0.25 s, which makes 0.625 s.
TEST(BrainPaceTest, AnIdleBattlePlaysTheSameListsFourTimesAsFast) {
    struct Case {
        bool idle;
        float seconds;
    };
    // Two attacks of 2 s and 1 s and one rolled defence: 1 + 0.5 + 1 s by hand, a quarter idle.
    const Case cases[] = {{false, 2.5f}, {true, 0.625f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idle);
        BattleHarness h;
        auto beast = h.AddMonster("Beast", 50);
        beast->attacks = {Attack("melee", 2000), Attack("melee", 1000)};
        beast->defenses = {Defense("healing")};
        Begin(h, {"Beast"});
        uint64_t serial = BeginMonsterTurn(h);
        h.Idle()->isIdleBattle = c.idle;
        Brain(h.Enemy(0))->MonsterAttack(nullptr);
        float elapsed = 0;
        // The first attack is made inside the call above, at time 0, so it is entered here and the
        // count below starts after it.
        std::vector<float> attacksAt{0};
        size_t attacks = AttacksMade(h);
        while (h.Turns()->turnSerial == serial && elapsed < 10) {
            h.Step();
            elapsed += 1.0f / 60;
            if (AttacksMade(h) != attacks) {
                attacks = AttacksMade(h);
                attacksAt.push_back(elapsed);
            }
        }
        // Pauses can end only on a step of 1/60 s, so the tolerances are given in frames.
        EXPECT_NEAR(elapsed, c.seconds, 2.5f / 60);
        // The second attack follows the first's pause; the heal (dealt to itself) the second's.
        ASSERT_EQ(attacksAt.size(), 3u);
        // By hand the second attack is due at 2.5 * 0.4 = 1 s and the heal at 2.5 * 0.6 = 1.5 s;
        // in an idle battle at 0.25 s and 0.375 s.
        EXPECT_NEAR(attacksAt[1], c.seconds * 0.4f, 1.5f / 60);
        EXPECT_NEAR(attacksAt[2], c.seconds * 0.6f, 1.5f / 60);
    }
}

TEST(BrainDefenseTest, SpeedLaysADodgeOnTheMonsterAndHealingHealsIt) {
    BattleHarness h;
    auto beast = h.AddMonster("Beast", 50);
    MonsterDefense speed = Defense("speed");
    speed.attribute = {{"effect", "blueshimmer"}};
    MonsterDefense healing = Defense("healing");
    healing.min = 5;
    healing.max = 6;
    healing.attribute = {{"effect", "heal"}};
    // The unnamed defence comes first to show that it leaves no status or effect and does not stop
    // the two after it.
    beast->defenses = {Defense(""), speed, healing};
    Begin(h, {"Beast"});
    // Lowered so that the heal has room to show: 10 plus the low end of 5 to 6 gives 15.
    h.Enemy(0)->battleState->currentHp = 10;
    uint64_t serial = BeginMonsterTurn(h);
    ASSERT_TRUE(RunToEnd(h, Brain(h.Enemy(0))->MonsterAttack(nullptr)));

    auto dodge = StatusOn(h, BattleStatusType::Dodge, h.Enemy(0));
    ASSERT_NE(dodge, nullptr);
    EXPECT_EQ(dodge->integerValue, 25);
    EXPECT_EQ(dodge->stacks, 20);
    EXPECT_EQ(dodge->interval, 2000);
    EXPECT_EQ(dodge->spellName, std::nullopt);
    EXPECT_EQ(dodge->instigator.get(), Of(h.Enemy(0)));
    EXPECT_EQ(Events(h, MultiplayerBattleEventType::BattleStatus).size(), 1u);
    EXPECT_EQ(h.Enemy(0)->battleState->currentHp, 15);
    EXPECT_EQ(h.States()->playerBattleState->currentHp, 1000);
    float monsterX = h.Enemy(0)->transform().position().x;
    EXPECT_EQ(SpellEffects(h),
              (std::vector<std::pair<std::string, float>>{{"blueshimmer", monsterX}, {"heal", monsterX}}));
    // Nothing attacked: the turn ends there.
    EXPECT_NE(h.Turns()->turnSerial, serial);
    EXPECT_FALSE(Brain(h.Enemy(0))->isRunningOut);
}

// The first attack comes at once and the second is due after a pause of 1 s. The interruption
// falls at 0.5 s, inside that pause, so a routine that checks its turn on waking makes one attack
// and drops its callback. Undisturbed, it attacks twice and calls back at about 2 s.
TEST(BrainTurnSerialTest, ARoutineWhoseTurnOrBattleIsOverStopsAtItsNextWaitAndEndsNothing) {
    enum class Meanwhile { Nothing, TurnEnds, BattleStops, EncounterGoes };
    struct Case {
        const char* name;
        Meanwhile meanwhile;
        size_t attacks;
        int called;
    };
    const Case cases[] = {
        {"its turn goes on", Meanwhile::Nothing, 2, 1},
        {"its turn ended meanwhile", Meanwhile::TurnEnds, 1, 0},
        {"the battle stopped meanwhile", Meanwhile::BattleStops, 1, 0},
        {"the encounter went meanwhile", Meanwhile::EncounterGoes, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleHarness h;
        auto beast = h.AddMonster("Beast", 50);
        beast->attacks = {Attack("melee", 2000), Attack("melee", 2000)};
        Begin(h, {"Beast"});
        BeginMonsterTurn(h);
        int called = 0;
        Brain(h.Enemy(0))->MonsterAttack([&called] { ++called; });
        ASSERT_EQ(AttacksMade(h), 1u);
        h.RunFor(0.5f);
        switch (c.meanwhile) {
            case Meanwhile::Nothing: break;
            case Meanwhile::TurnEnds: h.Turns()->EndEnemyTurn(); break;
            case Meanwhile::BattleStops: h.Controller()->StopBattle(); break;
            case Meanwhile::EncounterGoes: EncounterManager::Instance()->ClearEncounter(); break;
        }
        // Read after the interruption, because ending the turn changes the serial itself. From
        // here on the stale routine must not end the turn that has taken its place.
        uint64_t serial = h.Turns()->turnSerial;
        h.RunFor(3);
        EXPECT_EQ(AttacksMade(h), c.attacks);
        EXPECT_EQ(called, c.called);
        // Whatever turn runs now is left alone.
        EXPECT_EQ(h.Turns()->turnSerial, serial);
    }
}

// Unlike a routine whose turn was ended from outside, this one dies while the turn is still its
// own, so the turn has to move on or the battle would stand still. The second attack was due at 1
// s and the run reaches 1.5 s.
TEST(BrainTurnSerialTest, AMonsterKilledDuringItsOwnRoutineStopsAttackingAndItsTurnEnds) {
    BattleHarness h;
    auto beast = h.AddMonster("Beast", 50);
    beast->attacks = {Attack("melee", 2000), Attack("melee", 2000)};
    beast->defenses = {Defense("speed")};
    // The next combatant attacks nobody, so every attack counted is the beast's.
    h.AddMonster("Dummy", 50)->attacks = {};
    Begin(h, {"Beast", "Dummy"});
    uint64_t serial = BeginMonsterTurn(h);
    int called = 0;
    Brain(h.Enemy(0))->MonsterAttack([&called] { ++called; });
    ASSERT_EQ(AttacksMade(h), 1u);
    h.RunFor(0.5f);
    h.Enemy(0)->battleState->currentHp = 0;
    h.Enemy(0)->battleCharacter->battleEventsManager->Death();
    h.RunFor(1.0f);
    EXPECT_EQ(AttacksMade(h), 1u);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(StatusOn(h, BattleStatusType::Dodge, h.Enemy(0)), nullptr);
    EXPECT_NE(h.Turns()->turnSerial, serial);
}

TEST(BrainSummonTest, EverySummonThatWinsItsRollAppearsBesideItsSummonerWithItsOwnIdAndEvent) {
    BattleHarness h;
    auto necro = h.AddMonster("Necro", 50);
    // Two of the four entries succeed: Ghost wins its roll but has no monster registered under
    // that name, and the last Skeleton has a chance of 0. The failed Ghost must not stop the entry
    // after it.
    necro->summons = {{"Skeleton", 100, 2}, {"Ghost", 100, 1}, {"Skeleton", 100, 2}, {"Skeleton", 0, 2}};
    h.AddMonster("Skeleton", 10);
    Begin(h, {"Necro"});
    // The sizes before the summoning double as the index of the first newcomer in each list.
    size_t states = h.States()->enemiesBattleStates.size();
    size_t figures = h.Battle()->enemies.size();
    BeginMonsterTurn(h);
    h.Enemy(0)->battleCharacter->battleEventsManager->CallMonsterSummon();

    EXPECT_TRUE(h.LogEntries().AnyContains("Cannot summon Ghost"));
    ASSERT_EQ(h.States()->enemiesBattleStates.size(), states + 2);
    ASSERT_EQ(h.Battle()->enemies.size(), figures + 2);
    std::vector<BattleMessage> events = Events(h, MultiplayerBattleEventType::Summon);
    ASSERT_EQ(events.size(), 2u);
    engine::Vector3 own = h.Enemy(0)->transform().position();
    std::set<std::string> ids;
    std::set<std::pair<float, float>> cells;
    for (size_t k = 0; k < 2; ++k) {
        const BattleState& summon = *h.States()->enemiesBattleStates[states + k];
        EXPECT_TRUE(summon.isSummon);
        EXPECT_EQ(summon.summonOwnerTurnIndex, h.Enemy(0)->battleState->turnBattleCharacterIndex);
        // Newcomers continue the numbering after the last combatant, one apart, so no turn index
        // is used twice.
        EXPECT_EQ(summon.turnBattleCharacterIndex,
                  h.States()->enemiesBattleStates[states - 1]->turnBattleCharacterIndex + 1 + int(k));
        EXPECT_EQ(summon.name, "Skeleton");
        ids.insert(summon.multiplayerId);
        engine::Vector3 at = h.Enemy(figures + k)->transform().position();
        // One cell away on either axis, diagonals included, with 0.01 for rounding. The check
        // below rules out the summoner's own cell.
        EXPECT_LE(std::abs(at.x - own.x), 1.01f);
        EXPECT_LE(std::abs(at.y - own.y), 1.01f);
        EXPECT_NE(at, own);
        cells.insert({at.x, at.y});
        EXPECT_EQ(events[k].objectValue["monsterName"], "Skeleton");
        EXPECT_EQ(events[k].objectValue["multiplayerId"], summon.multiplayerId);
        EXPECT_EQ(events[k].objectValue["position"]["x"].get<float>(), at.x);
        EXPECT_EQ(events[k].objectValue["position"]["y"].get<float>(), at.y);
        EXPECT_EQ(events[k].instigatorId, h.Enemy(0)->battleState->multiplayerId);
    }
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_FALSE(ids.count(""));
    // Two different cells mean that the second summon took account of the first one's place.
    EXPECT_EQ(cells.size(), 2u);
    EXPECT_EQ(Labels(h.Enemy(0)), std::vector<std::string>{"Summon!"});
}

TEST(BrainSummonTest, ASummonerWithoutAFreeCellAroundItSummonsNothingAndRegistersNoState) {
    BattleHarness h;
    auto necro = h.AddMonster("Necro", 50);
    necro->summons = {{"Skeleton", 100, 2}};
    h.AddMonster("Skeleton", 10);
    Begin(h, {"Necro"});
    Place(h, h.Enemy(0), 7, 9);
    // Blocks the eight neighbours and leaves out the centre, where the summoner itself stands.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy) h.Block(7 + dx, 9 + dy);
    size_t states = h.States()->enemiesBattleStates.size();
    size_t figures = h.Battle()->enemies.size();
    BeginMonsterTurn(h);
    Brain(h.Enemy(0))->TryToSummon();
    EXPECT_TRUE(h.LogEntries().AnyContains("Cannot summon Skeleton"));
    // Neither list may grow: a state without a figure would be a combatant that nobody can see on
    // the board.
    EXPECT_EQ(h.States()->enemiesBattleStates.size(), states);
    EXPECT_EQ(h.Battle()->enemies.size(), figures);
    EXPECT_TRUE(Events(h, MultiplayerBattleEventType::Summon).empty());
    EXPECT_TRUE(Labels(h.Enemy(0)).empty());
}

}  // namespace
}  // namespace game::testing
