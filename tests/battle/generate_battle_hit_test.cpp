/*
 * Pins down how GenerateBattleHit turns two battle states into a hit, by controlling its random
 * draws. A test builds the fighters, registers their statuses, scripts the numbers to be drawn,
 * then compares the resulting hit and often the log of requested ranges too. That log exposes the
 * range computed from skill, weapon and stance, and shows which steps ran and in what order:
 * damage first, then armour, then the dodge or shield roll. Statuses go through the scene before
 * the hit is generated, because they are read while it is calculated. The later tests cover magic
 * hits, static hits and the helper formulas on their own.
 */
#include "battle/generate_battle_hit.h"

#include "battle/battle_statuses.h"
#include "model/player_character.h"
#include "tests/battle/hit_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

using testing::Combatant;
using testing::HitScene;
using testing::Item;
using testing::MonsterState;
using testing::PlayerState;
using testing::ScriptedDraws;
using testing::Template;

// The attack of 30 here is repeated as weaponDmg in Swordsman, and that field of the state is what
// sets the damage range, so changing only the item leaves the expected ranges as they are.
std::shared_ptr<PlayerItem> Sword() {
    GameItem item = Template(3300, "Bronze Sword");
    item.weaponType = "sword";
    item.weaponTypeEnum = WeaponType::Sword;
    item.attack = 30;
    return Item(item);
}

// The wand brings its own damage range, 10 to 20, which replaces the skill and attack formula. Its
// shootType ends up as the shootEffect of the hit.
std::shared_ptr<PlayerItem> Wand() {
    GameItem item = Template(3070, "Ember Wand");
    item.weaponType = "wand";
    item.weaponTypeEnum = WeaponType::Wand;
    item.minDmg = 10;
    item.maxDmg = 20;
    item.shootType = "fireball";
    return Item(item);
}

// The shield has to be present for a block to be rolled, but its own defence of 10 does not enter
// the reduction. With ShieldBearer the draw is int[10,18); another 10 would make it int[14,27),
// which is what the Iron Will case gets.
std::shared_ptr<PlayerItem> Shield() {
    GameItem item = Template(2510, "Plank Shield");
    item.slotType = "shield";
    item.defense = 10;
    return Item(item);
}

// The absorb is a percentage of the damage still left after armour and shield, so 100 brings a
// melee hit down to zero.
std::shared_ptr<PlayerItem> Amulet(int physicalPercent) {
    GameItem item = Template(2170, "Stone Amulet");
    item.slotType = "amulet";
    item.absorbPercentPhysical = physicalPercent;
    return Item(item);
}

// Builds a status whose two character arguments are both the holder. Only the Dodge branch reads
// dodgeChance, a percentage that is compared with a roll between 0 and 1: 30 dodges at 0.29 but
// not at 0.3.
std::shared_ptr<BattleStatus> Marker(BattleStatusType type, const Combatant& holder, int dodgeChance) {
    engine::Ref<BattleCharacter> c = holder.character;
    switch (type) {
        case BattleStatusType::Dodge: return std::make_shared<DodgeStatus>(c, c, 20, 2000, std::nullopt, dodgeChance);
        case BattleStatusType::Guard: return std::make_shared<GuardStatus>(c, c, 20, 2000, std::nullopt);
        case BattleStatusType::WeaponSurge: return std::make_shared<WeaponSurgeStatus>(c, c, 20, 2000, std::nullopt);
        case BattleStatusType::ArcaneFocus: return std::make_shared<ArcaneFocusStatus>(c, c, 20, 2000, std::nullopt);
        case BattleStatusType::IronWill: return std::make_shared<IronWillStatus>(c, c, 20, 2000, std::nullopt);
        case BattleStatusType::FlameWard: return std::make_shared<FlameWardStatus>(c, c, 20, 2000, std::nullopt);
        case BattleStatusType::StormWard: return std::make_shared<StormWardStatus>(c, c, 20, 2000, std::nullopt);
        // ADD_FAILURE records the failure without leaving the function, so the branch still needs
        // a return value. A new status type used in a case needs its own branch above.
        default: ADD_FAILURE() << "no marker for this type"; return nullptr;
    }
}

// Goes through the scene's status registry rather than the battle state, so it must run after
// scene.Add has produced the holder and before the hit is generated.
void Give(HitScene& scene, BattleStatusType type, const Combatant& holder, int dodgeChance = 0) {
    scene.statuses->RegisterBattleStatus(Marker(type, holder, dodgeChance), nullptr, true);
}

// The player with skill 20 and a weapon of attack 30.
BattleState Swordsman() {
    BattleState state = PlayerState();
    state.attackingSkill = 20;
    state.weaponDmg = 30;
    state.weaponItem = Sword();
    state.weaponElement = "melee";
    return state;
}

// The two bounds become the damage draw as they stand: 10 and 30 give float[10,30], with no part
// played by skill, weapon or stance.
BattleState Monster(float minAtk, float maxAtk) {
    BattleState state = MonsterState();
    state.minAtk = minAtk;
    state.maxAtk = maxAtk;
    return state;
}

// A defending player: defence 10, shielding 10 and a shield.
BattleState ShieldBearer() {
    BattleState state = PlayerState();
    state.defense = 10;
    state.shieldingSkill = 10;
    state.shieldItem = Shield();
    return state;
}

// The rows fill this struct by position, so the order of the fields is part of the contract: a
// field added in the middle shifts the values of each row after it. The two states are stored as
// functions so that each test builds fresh ones when it runs instead of sharing objects between
// cases.
struct HitCase {
    const char* name;
    std::function<BattleState()> instigator;
    std::function<BattleState()> receiver;
    // Statuses put on the two before the hit.
    std::function<void(HitScene&, const Combatant& instigator, const Combatant& receiver)> statuses;
    DamageFactor factor = DamageFactor::FullAttack;
    // Left empty, this reaches the generator as a null pointer. For a monster that also means
    // armour is skipped, because only a melee attack is met by armour.
    std::optional<MonsterAttack> attack;
    std::optional<MonsterDefense> defense;
    bool idle = false;
    // Numbers handed out in the order the generator asks for them. Integer draws take theirs from
    // here too, so armour 0 still needs an entry: its empty range is requested all the same.
    std::vector<double> script;
    // The expected requests in order: "float[a,b]" for damage, "int[a,b)" with an exclusive top
    // for reductions and healing, and "value" for a dodge or shield roll.
    std::vector<std::string> draws;
    // The result is a whole number with the fraction dropped: a draw of 17.9 with nothing taken
    // off ends as 17.
    int value = 0;
    bool isHit = true;
    BattleHitBlockType blockType = BattleHitBlockType::Armor;
    std::string element;
};

// The name is copied from the parameter before the type takes it over by move. With the two
// assignments swapped, the name would be read from a moved-from string.
MonsterAttack Attack(std::string type) {
    MonsterAttack attack;
    attack.name = type;
    attack.type = std::move(type);
    return attack;
}

// The top is exclusive when the amount is drawn, so 10 and 20 heal 10 to 19, and 3 and 4 can only
// heal 3.
MonsterDefense Healing(int min, int max) {
    MonsterDefense defense;
    defense.name = "healing";
    defense.min = min;
    defense.max = max;
    return defense;
}

// The test calls the statuses function of each case without checking it, and an empty
// std::function would throw, so cases without statuses need this one that does nothing.
auto None() {
    return [](HitScene&, const Combatant&, const Combatant&) {};
}

std::vector<HitCase> HitCases() {
    // The helpers below return functions that outlive this call, so they capture their arguments
    // by value; a reference would dangle by the time a test builds its state.
    auto monsterArmor = [](int armor) {
        return [armor] {
            BattleState state = MonsterState();
            state.armor = armor;
            return state;
        };
    };
    // The flag halves what the player deals to this receiver, after armour. A damage of 1 is
    // exempt from that halving.
    auto pvpEnemy = [](int armor) {
        return [armor] {
            BattleState state = MonsterState();
            state.isPvpEnemy = true;
            state.armor = armor;
            return state;
        };
    };
    auto monsterWith = [](std::string type, float min, float max) {
        return [=] {
            BattleState state = Monster(min, max);
            state.monsterAttacks.push_back(Attack(type));
            return state;
        };
    };
    // Skill 90 is far above the 20 of the swordsman, so the expected range of 10 to 20 would
    // change visibly if skill were ever read for a wand.
    auto wandBearer = [] {
        BattleState state = MonsterState();
        state.isMultiplayerPlayer = true;
        state.isAlly = true;
        state.attackingSkill = 90;
        state.weaponItem = Wand();
        state.weaponElement = "fire";
        return state;
    };
    auto guarded = [](HitScene& s, const Combatant&, const Combatant& r) { Give(s, BattleStatusType::Guard, r); };
    // Each of these would alter the result if it counted: a wider damage range, a halved hit, a
    // larger shield reduction or a certain dodge. The idle cases expect none of those effects.
    auto everyBuff = [](HitScene& s, const Combatant& i, const Combatant& r) {
        Give(s, BattleStatusType::WeaponSurge, i);
        Give(s, BattleStatusType::Guard, r);
        Give(s, BattleStatusType::IronWill, r);
        Give(s, BattleStatusType::Dodge, r, 100);
    };

    // The swordsman's ranges follow from one product: skill 20 times attack 30 times 0.06 is 36.
    // Balanced lowers that top to 25 and FullDefence to 18. The bottom is 15 percent of the
    // rounded top: 5.4 gives 5, 3.75 gives 4 and 2.7 gives 3. Weapon Surge makes the skill 30, so
    // the top is 54 and the bottom, 8.1, becomes 8.
    return {
        {"FullAttackRange",
         Swordsman,
         monsterArmor(0),
         None(),
         DamageFactor::FullAttack,
         {},
         {},
         false,
         {20, 0},
         {"float[5,36]", "int[0,-1)"},
         20,
         true,
         BattleHitBlockType::Armor,
         "melee"},
        {"BalancedRange",
         Swordsman,
         monsterArmor(0),
         None(),
         DamageFactor::Balanced,
         {},
         {},
         false,
         {20, 0},
         {"float[4,25]", "int[0,-1)"},
         20,
         true,
         BattleHitBlockType::Armor,
         "melee"},
        {"FullDefenceRange",
         Swordsman,
         monsterArmor(0),
         None(),
         DamageFactor::FullDefence,
         {},
         {},
         false,
         {17.9, 0},
         {"float[3,18]", "int[0,-1)"},
         17,
         true,
         BattleHitBlockType::Armor,
         "melee"},
        // Skill 22 and attack 23 give a top of 30.36, so 30, and the bottom is 15 % of that 30:
        // 4.5, which goes to the even 4.
        {"MinimumIsTakenFromTheRoundedMaximum",
         [] {
             BattleState state = Swordsman();
             state.attackingSkill = 22;
             // Only the state changes here while the sword item keeps its attack of 30. The
             // expected top of 30 therefore also shows that weaponDmg is what counts; the item's
             // value would give 39.6.
             state.weaponDmg = 23;
             return state;
         },
         monsterArmor(0),
         None(),
         DamageFactor::FullAttack,
         {},
         {},
         false,
         {4, 0},
         {"float[4,30]", "int[0,-1)"},
         4,
         true,
         BattleHitBlockType::Armor,
         "melee"},
        {"WeaponSurgeAddsTenSkill",
         Swordsman,
         monsterArmor(0),
         [](HitScene& s, const Combatant& i, const Combatant&) { Give(s, BattleStatusType::WeaponSurge, i); },
         DamageFactor::FullAttack,
         {},
         {},
         false,
         {54, 0},
         {"float[8,54]", "int[0,-1)"},
         54,
         true,
         BattleHitBlockType::Armor,
         "melee"},
        // A wand reads neither stance nor skill and skips armour, dodge and the shield roll.
        {"WandIsNeverArmouredDodgedOrShieldBlocked",
         wandBearer,
         [] {
             BattleState state = ShieldBearer();
             // Armour 50 would log an integer draw and a shield block a roll. The log holds the
             // damage draw alone, so both steps are passed over, and so is a dodge chance of 100.
             state.armor = 50;
             return state;
         },
         [](HitScene& s, const Combatant&, const Combatant& r) { Give(s, BattleStatusType::Dodge, r, 100); },
         DamageFactor::FullDefence,
         {},
         {},
         false,
         {13},
         {"float[10,20]"},
         13,
         true,
         BattleHitBlockType::Armor,
         ""},
        {"ArcaneFocusAddsTenToTheWand",
         wandBearer,
         monsterArmor(50),
         [](HitScene& s, const Combatant& i, const Combatant&) { Give(s, BattleStatusType::ArcaneFocus, i); },
         DamageFactor::FullAttack,
         {},
         {},
         false,
         {30},
         {"float[20,30]"},
         30,
         true,
         BattleHitBlockType::Armor,
         ""},
        // Only a melee attack of a monster meets armour; a fire attack meets Flame Ward instead.
        {"MonsterFireAttackPassesArmourAndIsHalvedByFlameWard",
         monsterWith("fire", 10, 30),
         [] {
             BattleState state = ShieldBearer();
             // Neither armour nor shield leaves a trace in the log, so the drawn 21 reaches the
             // ward whole and is halved to 10.
             state.armor = 40;
             return state;
         },
         [](HitScene& s, const Combatant&, const Combatant& r) { Give(s, BattleStatusType::FlameWard, r); },
         DamageFactor::FullAttack,
         Attack("fire"),
         {},
         false,
         {21},
         {"float[10,30]"},
         10,
         true,
         BattleHitBlockType::Armor,
         "fire"},
        {"StormWardLeavesFireAlone",
         monsterWith("fire", 10, 30),
         PlayerState,
         [](HitScene& s, const Combatant&, const Combatant& r) { Give(s, BattleStatusType::StormWard, r); },
         DamageFactor::FullAttack,
         Attack("fire"),
         {},
         false,
         {21},
         {"float[10,30]"},
         21,
         true,
         BattleHitBlockType::Armor,
         "fire"},
        {"ImmunityComesBeforeTheHealingDefence",
         monsterWith("fire", 10, 30),
         [] {
             BattleState state = MonsterState();
             // The script and the log are both empty, which fixes the order: immunity returns
             // before anything is drawn. Had the healing defence come first, int[10,20) would have
             // been logged and the hit would have landed.
             state.immunities = {"fire"};
             return state;
         },
         None(),
         DamageFactor::FullAttack,
         Attack("fire"),
         Healing(10, 20),
         false,
         {},
         {},
         0,
         false,
         BattleHitBlockType::Armor,
         "fire"},
        {"HealingDefenceHealsMinToMaxMinusOne",
         monsterWith("melee", 10, 30),
         monsterArmor(0),
         None(),
         DamageFactor::FullAttack,
         {},
         Healing(10, 20),
         false,
         {19},
         {"int[10,20)"},
         19,
         true,
         BattleHitBlockType::Armor,
         ""},
        // Armour 40 takes off 19 to 36.
        {"ArmourBelowZeroMissesAsArmour",
         Swordsman,
         monsterArmor(40),
         None(),
         DamageFactor::FullAttack,
         {},
         {},
         false,
         {6, 19},
         {"float[5,36]", "int[19,37)"},
         0,
         false,
         BattleHitBlockType::Armor,
         "melee"},
        // Defence 10 plus shielding 10 takes off 10 to 17.
        {"ShieldBelowZeroMissesAsShield",
         monsterWith("melee", 5, 10),
         ShieldBearer,
         None(),
         DamageFactor::FullAttack,
         Attack("melee"),
         {},
         false,
         {6, 0, 0.69, 10},
         {"float[5,10]", "int[0,-1)", "value", "int[10,18)"},
         0,
         false,
         BattleHitBlockType::Shield,
         "melee"},
        {"ExactlyZeroAfterTheShieldMissesAsArmour",
         monsterWith("melee", 5, 10),
         ShieldBearer,
         None(),
         DamageFactor::FullAttack,
         Attack("melee"),
         {},
         false,
         {10, 0, 0.5, 10},
         {"float[5,10]", "int[0,-1)", "value", "int[10,18)"},
         0,
         false,
         BattleHitBlockType::Armor,
         "melee"},
        {"ShieldRollOfSevenTenthsOrMoreIsNoBlock",
         monsterWith("melee", 5, 10),
         ShieldBearer,
         None(),
         DamageFactor::FullAttack,
         Attack("melee"),
         {},
         false,
         {10, 0, 0.7},
         {"float[5,10]", "int[0,-1)", "value"},
         10,
         true,
         BattleHitBlockType::Armor,
         "melee"},
        {"IronWillAddsTenShielding",
         monsterWith("melee", 5, 30),
         ShieldBearer,
         [](HitScene& s, const Combatant&, const Combatant& r) { Give(s, BattleStatusType::IronWill, r); },
         DamageFactor::FullAttack,
         Attack("melee"),
         {},
         false,
         {30, 0, 0.1, 14},
         {"float[5,30]", "int[0,-1)", "value", "int[14,27)"},
         16,
         true,
         BattleHitBlockType::Armor,
         "melee"},
        {"ExactlyZeroAfterReductionsMissesAsArmour",
         monsterWith("melee", 5, 10),
         [] {
             BattleState state = PlayerState();
             // The draw of 5 passes armour untouched and the amulet absorbs all of it. Zero counts
             // as a miss whichever step produced it, and is reported as Armor.
             state.amuletItem = Amulet(100);
             return state;
         },
         None(),
         DamageFactor::FullAttack,
         Attack("melee"),
         {},
         false,
         {5, 0},
         {"float[5,10]", "int[0,-1)"},
         0,
         false,
         BattleHitBlockType::Armor,
         "melee"},
        {"DodgedByTheReceiversDodgeStatus",
         monsterWith("melee", 5, 10),
         PlayerState,
         [](HitScene& s, const Combatant&, const Combatant& r) { Give(s, BattleStatusType::Dodge, r, 30); },
         DamageFactor::FullAttack,
         Attack("melee"),
         {},
         false,
         {8, 0, 0.29},
         {"float[5,10]", "int[0,-1)", "value"},
         0,
         false,
         BattleHitBlockType::Dodge,
         "melee"},
        {"DodgeRollAtTheChanceIsNoDodge",
         monsterWith("melee", 5, 10),
         PlayerState,
         [](HitScene& s, const Combatant&, const Combatant& r) { Give(s, BattleStatusType::Dodge, r, 30); },
         DamageFactor::FullAttack,
         Attack("melee"),
         {},
         false,
         {8, 0, 0.3},
         {"float[5,10]", "int[0,-1)", "value"},
         8,
         true,
         BattleHitBlockType::Armor,
         "melee"},
        // Armour 8 takes off 4 to 6: a draw of 5 leaves 1.
        {"OneIsNeverHalvedBetweenPlayers",
         Swordsman,
         pvpEnemy(8),
         None(),
         DamageFactor::FullAttack,
         {},
         {},
         false,
         {5, 4},
         {"float[5,36]", "int[4,7)"},
         1,
         true,
         BattleHitBlockType::Armor,
         "melee"},
        {"OneUnderGuardBecomesZeroAndMissesAsArmour",
         Swordsman,
         pvpEnemy(8),
         guarded,
         DamageFactor::FullAttack,
         {},
         {},
         false,
         {5, 4},
         {"float[5,36]", "int[4,7)"},
         0,
         false,
         BattleHitBlockType::Armor,
         "melee"},
        {"GuardHalves",
         Swordsman,
         monsterArmor(0),
         guarded,
         DamageFactor::FullAttack,
         {},
         {},
         false,
         {21, 0},
         {"float[5,36]", "int[0,-1)"},
         10,
         true,
         BattleHitBlockType::Armor,
         "melee"},
        {"ThePlayerHittingAPvpEnemyIsHalved",
         Swordsman,
         pvpEnemy(0),
         None(),
         DamageFactor::FullAttack,
         {},
         {},
         false,
         {21, 0},
         {"float[5,36]", "int[0,-1)"},
         10,
         true,
         BattleHitBlockType::Armor,
         "melee"},
        {"APvpEnemyHittingThePlayerIsNot",
         [] {
             BattleState state = Monster(10, 30);
             // Compare with the case before: the same draw of 21 stays 21, because the halving
             // depends on the receiver and the receiver here is the player.
             state.isPvpEnemy = true;
             return state;
         },
         PlayerState,
         None(),
         DamageFactor::FullAttack,
         Attack("melee"),
         {},
         false,
         {21, 0},
         {"float[10,30]", "int[0,-1)"},
         21,
         true,
         BattleHitBlockType::Armor,
         "melee"},
        // A party player carries a shield item but is a monster state: no shield roll, and halved.
        {"NoShieldRollForAPartyPlayer",
         Swordsman,
         [] {
             BattleState state = MonsterState();
             state.isMultiplayerPlayer = true;
             state.isAlly = true;
             state.shieldItem = Shield();
             // Defence 50 would take a large part of the hit if a block were rolled. The log ends
             // after the armour draw, and 21 becomes 10 through the halving alone.
             state.defense = 50;
             return state;
         },
         None(),
         DamageFactor::FullAttack,
         {},
         {},
         false,
         {21, 0},
         {"float[5,36]", "int[0,-1)"},
         10,
         true,
         BattleHitBlockType::Armor,
         "melee"},
        {"MonsterWithoutAttackSkipsArmour",
         [] { return Monster(10, 30); },
         monsterArmor(40),
         None(),
         DamageFactor::FullAttack,
         {},
         {},
         false,
         {12},
         {"float[10,30]"},
         12,
         true,
         BattleHitBlockType::Armor,
         ""},
        // The idle-battle timer ignores WeaponSurge, Guard, IronWill and dodge, but not armour, the
        // shield roll or the absorbs.
        {"IdleBattleTimerPlayerSide",
         Swordsman,
         monsterArmor(0),
         everyBuff,
         DamageFactor::FullAttack,
         {},
         {},
         true,
         {21, 0},
         {"float[5,36]", "int[0,-1)"},
         21,
         true,
         BattleHitBlockType::Armor,
         "melee"},
        {"IdleBattleTimerMonsterSide",
         monsterWith("melee", 5, 40),
         [] {
             BattleState state = ShieldBearer();
             state.armor = 10;
             // The absorb comes last: 40 less 5 for armour is 35, less 10 for the shield is 25,
             // and 10 percent off leaves 22.5, so 22. The shield draw int[10,18) shows that Iron
             // Will is ignored, since with it the range would be int[14,27).
             state.amuletItem = Amulet(10);
             return state;
         },
         everyBuff,
         DamageFactor::FullAttack,
         Attack("melee"),
         {},
         true,
         {40, 5, 0.1, 10},
         {"float[5,40]", "int[5,9)", "value", "int[10,18)"},
         22,
         true,
         BattleHitBlockType::Armor,
         "melee"},
    };
}

// Empty because the scene is built in the test body; the class is only there to carry the
// parameter type.
class GetBattleHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(GetBattleHitTest, DrawsAndResult) {
    const HitCase& c = GetParam();
    // Declared before the combatants, so it is destroyed after them.
    HitScene scene;
    Combatant instigator = scene.Add("instigator", c.instigator());
    Combatant receiver = scene.Add("receiver", c.receiver());
    c.statuses(scene, instigator, receiver);
    ScriptedDraws random;
    random.script.assign(c.script.begin(), c.script.end());

    // The pointers refer into the parameter object, which outlives the call. An absent attack or
    // defence becomes null, the generator's form for having none.
    const MonsterAttack* attack = c.attack ? &*c.attack : nullptr;
    const MonsterDefense* defense = c.defense ? &*c.defense : nullptr;
    BattleHit hit = GenerateBattleHit::GetBattleHit(*instigator, *receiver, c.factor, defense, attack, c.idle, random);

    EXPECT_EQ(random.draws, c.draws);
    // The log comparison catches a draw too many or of the wrong range; this one catches scripted
    // numbers that were never asked for, as after an early return.
    EXPECT_TRUE(random.script.empty()) << "draws left unused";
    // A miss reports 0 even where the subtraction went below it: 6 less 19 for armour is expected
    // as 0, not -13.
    EXPECT_EQ(hit.value, c.value);
    EXPECT_EQ(hit.isHit, c.isHit);
    // Landed hits are expected to carry Armor as well, so the block type tells something only when
    // isHit is false.
    EXPECT_EQ(hit.blockType, c.blockType);
    EXPECT_EQ(hit.element, c.element);
}

// The case name becomes part of the test name, so it must be unique within the table and hold only
// characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Cases, GetBattleHitTest, ::testing::ValuesIn(HitCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers the marks that the case table leaves out: shootEffect, isHeal and isImmunity.
TEST(GetBattleHitMarksTest, WandShootsItsEffectAndTheHealingDefenceHeals) {
    HitScene scene;
    BattleState wander = Swordsman();
    wander.weaponItem = Wand();
    Combatant instigator = scene.Add("instigator", wander);
    Combatant receiver = scene.Add("receiver", MonsterState());
    ScriptedDraws random{15};
    BattleHit hit = GenerateBattleHit::GetBattleHit(*instigator, *receiver, DamageFactor::FullAttack, nullptr, nullptr,
                                                    false, random);
    EXPECT_EQ(hit.shootEffect, "fireball");
    EXPECT_FALSE(hit.isHeal);

    // The exclusive top leaves 3 as the only possible amount.
    MonsterDefense healing = Healing(3, 4);
    ScriptedDraws heal{3};
    hit =
        GenerateBattleHit::GetBattleHit(*receiver, *receiver, DamageFactor::FullAttack, &healing, nullptr, false, heal);
    EXPECT_TRUE(hit.isHeal);
    EXPECT_TRUE(hit.isHit);
    EXPECT_EQ(hit.value, 3);

    // Changes the state that is already in the scene, so from here on the receiver is immune to
    // the sword's element. This has to stay below the hits above, which rely on it not being
    // immune.
    receiver->immunities = {"melee"};
    ScriptedDraws none;
    // The temporary combatant lives until the end of the full expression, so the reference taken
    // from it is valid throughout the call.
    hit = GenerateBattleHit::GetBattleHit(*scene.Add("knight", Swordsman()), *receiver, DamageFactor::FullAttack,
                                          nullptr, nullptr, false, none);
    EXPECT_TRUE(hit.isImmunity);
    EXPECT_FALSE(hit.isHit);
}

// The bow names an ammunition type but the archer is given none. The range is still the 5 to 36 of
// skill 20 and attack 30, so missing ammunition neither stops the hit nor lowers it.
TEST(GetBattleHitAmmoTest, ABowWithoutAmmunitionStillHitsBySkillAndAttack) {
    HitScene scene;
    GameItem bow = Template(2456, "Short Bow");
    bow.weaponType = "distance";
    bow.weaponTypeEnum = WeaponType::Distance;
    bow.ammoType = "arrow";
    BattleState archer = Swordsman();
    archer.weaponItem = Item(bow);
    Combatant instigator = scene.Add("archer", archer);
    Combatant receiver = scene.Add("receiver", MonsterState());

    ScriptedDraws random{20, 0};
    BattleHit hit = GenerateBattleHit::GetBattleHit(*instigator, *receiver, DamageFactor::FullAttack, nullptr, nullptr,
                                                    false, random);
    EXPECT_EQ(random.draws, (std::vector<std::string>{"float[5,36]", "int[0,-1)"}));
    EXPECT_EQ(hit.value, 20);
}

// The same two fighters hit twice, with the battle controller destroyed in between. The surge is
// never removed by the test, so the drop from 54 back to 36 comes from the end of the battle
// alone.
TEST(GetBattleHitOutsideBattleTest, StatusesCountOnlyWhileTheBattleRuns) {
    HitScene scene;
    Combatant instigator = scene.Add("instigator", Swordsman());
    Combatant receiver = scene.Add("receiver", MonsterState());
    Give(scene, BattleStatusType::WeaponSurge, instigator);
    ScriptedDraws during{20, 0};
    // The returned hit is ignored; the damage range at the front of the log is enough to tell
    // whether the surge was counted.
    GenerateBattleHit::GetBattleHit(*instigator, *receiver, DamageFactor::FullAttack, nullptr, nullptr, false, during);
    EXPECT_EQ(during.draws.front(), "float[8,54]");

    engine::Destroy(scene.controller->gameObject());
    // The engine gets one step after the destroy call, before the second hit is generated.
    scene.test.Step();
    ScriptedDraws after{20, 0};
    GenerateBattleHit::GetBattleHit(*instigator, *receiver, DamageFactor::FullAttack, nullptr, nullptr, false, after);
    EXPECT_EQ(after.draws.front(), "float[5,36]");
}

// Checks the range requested for a defence value. Defence 0 gives the empty int[0,-1) and is still
// logged, which is why hits on a receiver with armour 0 show that entry and script a 0 for it.
TEST(GetDefenceReductionTest, BoundsOfTheDraw) {
    struct Case {
        int defence;
        int min;
        std::string bounds;
    };
    for (const Case& c : {Case{10, 5, "int[5,9)"}, Case{0, 0, "int[0,-1)"}, Case{1, 0, "int[0,0)"},
                          Case{2, 1, "int[1,1)"}, Case{30, 14, "int[14,27)"}, Case{21, 10, "int[10,19)"}}) {
        // The lower bound is scripted as the draw, so the comparison below also shows that the
        // drawn number is returned unchanged.
        ScriptedDraws random{static_cast<double>(c.min)};
        EXPECT_EQ(GenerateBattleHit::GetDefenceReduction(c.defence, random), c.min);
        EXPECT_EQ(random.draws, std::vector<std::string>{c.bounds}) << c.defence;
    }
}

// Uses the overload without scripted draws, so the real generator meets the same bounds. The seed
// makes the run repeatable.
TEST(GetDefenceReductionTest, TenTakesOffFiveToEightAndTheSmallestDefencesAreFixed) {
    BattleRandom::Seed(7);
    std::vector<int> seen(10, 0);
    // With four possible results, 400 draws make it practically certain that each of them turns
    // up. The checked at() throws if a result falls outside 0 to 9.
    for (int i = 0; i < 400; ++i) ++seen.at(GenerateBattleHit::GetDefenceReduction(10));
    for (int v = 0; v < 10; ++v) EXPECT_EQ(seen[v] > 0, v >= 5 && v <= 8) << v;

    // The ranges for these defences hold no number, and the result is then the lower bound: 0, 0
    // and 1. No sampling is needed.
    EXPECT_EQ(GenerateBattleHit::GetDefenceReduction(0), 0);
    EXPECT_EQ(GenerateBattleHit::GetDefenceReduction(1), 0);
    EXPECT_EQ(GenerateBattleHit::GetDefenceReduction(2), 1);
}

// Filled by position like HitCase. Trailing fields can be left out and keep their defaults, so the
// rows for ordinary landed hits stop at the value.
struct MagicCase {
    const char* name;
    std::function<BattleState()> instigator;
    std::function<BattleState()> receiver;
    bool arcaneFocus = false;
    BattleSpell spell;
    std::vector<double> script;
    std::vector<std::string> draws;
    int value = 0;
    bool isHit = true;
    bool isImmunity = false;
};

// The multipliers scale the base value of a player's spell, but for a monster they are the damage
// range itself. The default element is the one the immune receiver below resists.
BattleSpell Spell(float min, float max, std::string element = "energy", bool levelFormula = false) {
    BattleSpell spell;
    spell.minMultiplier = min;
    spell.maxMultiplier = max;
    spell.element = std::move(element);
    spell.shootEffect = "spark";
    spell.levelFormula = levelFormula;
    return spell;
}

std::vector<MagicCase> MagicCases() {
    // The base is twice the sum of level and magic level: 10 and 20 give 60, so multipliers 1.5
    // and 2.5 span 90 to 150, logged as int[90,151) because the top is included. Arcane Focus
    // raises 20 to 26, the base to 72 and the range to 108 to 180. The level formula uses the
    // level itself as base: 30 with 1 and 2 gives 30 to 60.
    auto caster = [](int level, int magicLevel) {
        return [=] {
            BattleState state = PlayerState();
            state.level = level;
            state.magicLevel = magicLevel;
            return state;
        };
    };
    auto immune = [] {
        BattleState state = MonsterState();
        state.immunities = {"energy"};
        return state;
    };
    // A spell on a party player is halved like a weapon hit: the drawn 101 ends as 50.
    auto partyPlayer = [] {
        BattleState state = MonsterState();
        state.isMultiplayerPlayer = true;
        state.isAlly = true;
        return state;
    };
    // A monster's range leaves its top out where a player's includes it: 42 is requested as
    // int[20,42), so 41 is the most it can deal. A maximum multiplier of zero returns before any
    // draw and is neither a hit nor an immunity.
    return {
        // Level 1, magic 1: base 4, so 4 to 8, and a minimum below 5 always deals 4 to 7.
        {"PlayerMinimumBelowFiveDealsFourToSeven",
         caster(1, 1),
         MonsterState,
         false,
         Spell(1, 2),
         {7},
         {"int[4,8)"},
         7},
        {"PlayerSpellOfBaseSixty", caster(10, 20), MonsterState, false, Spell(1.5f, 2.5f), {150}, {"int[90,151)"}, 150},
        {"ArcaneFocusAddsSixMagicLevels",
         caster(10, 20),
         MonsterState,
         true,
         Spell(1.5f, 2.5f),
         {108},
         {"int[108,181)"},
         108},
        {"LevelFormulaReadsTheLevelAlone",
         caster(30, 50),
         MonsterState,
         false,
         Spell(1, 2, "energy", true),
         {30},
         {"int[30,61)"},
         30},
        {"LevelFormulaIgnoresArcaneFocus",
         caster(30, 50),
         MonsterState,
         true,
         Spell(1, 2, "energy", true),
         {30},
         {"int[30,61)"},
         30},
        // Halves go to the even neighbour: 20.5 to 20, 41.5 to 42.
        {"MonsterMultipliersAreItsRange",
         MonsterState,
         PlayerState,
         false,
         Spell(20.5f, 41.5f),
         {41},
         {"int[20,42)"},
         41},
        {"ImmuneReceiver", caster(10, 20), immune, false, Spell(1.5f, 2.5f), {}, {}, 0, false, true},
        {"ImmunityNeedsAnElement",
         caster(10, 20),
         [] {
             BattleState state = MonsterState();
             state.immunities = {""};
             return state;
         },
         false,
         Spell(1.5f, 2.5f, ""),
         {100},
         {"int[90,151)"},
         100},
        {"ZeroMaxMultiplierDoesNotLand", caster(10, 20), MonsterState, false, Spell(1, 0), {}, {}, 0, false},
        {"HalvedOnAPartyPlayer", caster(10, 20), partyPlayer, false, Spell(1.5f, 2.5f), {101}, {"int[90,151)"}, 50},
    };
}

class GetBattleMagicHitTest : public ::testing::TestWithParam<MagicCase> {};

TEST_P(GetBattleMagicHitTest, DrawsAndResult) {
    const MagicCase& c = GetParam();
    HitScene scene;
    Combatant instigator = scene.Add("instigator", c.instigator());
    Combatant receiver = scene.Add("receiver", c.receiver());
    // The status belongs to the instigator, since it strengthens the caster, and it must be
    // registered before the hit is generated.
    if (c.arcaneFocus) {
        scene.statuses->RegisterBattleStatus(
            std::make_shared<ArcaneFocusStatus>(instigator.character, instigator.character, 20, 2000, std::nullopt),
            nullptr, true);
    }
    ScriptedDraws random;
    random.script.assign(c.script.begin(), c.script.end());

    // The receiver is passed as a pointer because a spell may have none, as in the healing test
    // further down.
    BattleHit hit = GenerateBattleHit::GetBattleMagicHit(*instigator, receiver.state.get(), c.spell, random);

    EXPECT_EQ(random.draws, c.draws);
    EXPECT_EQ(hit.value, c.value);
    EXPECT_EQ(hit.isHit, c.isHit);
    EXPECT_EQ(hit.isImmunity, c.isImmunity);
    // An immune receiver still yields a magic hit although nothing lands, while a spell that fails
    // on its zero multiplier does not carry the mark.
    EXPECT_EQ(hit.isMagic, c.isHit || c.isImmunity);
    EXPECT_EQ(hit.element, c.spell.element);
}

INSTANTIATE_TEST_SUITE_P(Cases, GetBattleMagicHitTest, ::testing::ValuesIn(MagicCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs without a battle scene and with a null receiver, so immunity and the receiver's reductions
// have nothing to work on and the drawn 120 is returned whole.
TEST(GetBattleMagicHitMarksTest, HealingSpellWithoutReceiverKeepsItsMarks) {
    engine::testing::TestEngine test;
    BattleState caster = PlayerState();
    caster.level = 10;
    caster.magicLevel = 20;
    BattleSpell spell = Spell(1.5f, 2.5f, "holy");
    spell.isHeal = true;
    ScriptedDraws random{120};
    BattleHit hit = GenerateBattleHit::GetBattleMagicHit(caster, nullptr, spell, random);
    EXPECT_TRUE(hit.isHit);
    EXPECT_TRUE(hit.isHeal);
    EXPECT_TRUE(hit.isMagic);
    EXPECT_EQ(hit.shootEffect, "spark");
    EXPECT_EQ(hit.value, 120);
}

TEST(BaseSpellFormulaTest, TwiceLevelPlusSkill) {
    EXPECT_EQ(GenerateBattleHit::BaseSpellFormula(10, 20), 60);
    // The base of 60 times 1.25 and 2.25 gives 75 and 135. The pair holds the inclusive maximum;
    // the extra one seen in the logged ranges belongs to the draw.
    EXPECT_EQ(GenerateBattleHit::GetMinMaxMagicDamage(Spell(1.25f, 2.25f), 20, 10, nullptr), (std::pair{75, 135}));
}

// Halving drops the fraction, so 9 becomes 4 and 2 becomes 1, while 1 is left alone so that a ward
// never turns a hit into nothing. A ward of another element changes nothing.
TEST(ApplyStatusResistancesTest, WardsHalveTheirElementFromTwoUp) {
    struct Case {
        std::string element;
        BattleStatusType ward;
        int value;
        int expected;
    };
    for (const Case& c :
         {Case{"fire", BattleStatusType::FlameWard, 9, 4}, Case{"energy", BattleStatusType::StormWard, 9, 4},
          Case{"fire", BattleStatusType::StormWard, 9, 9}, Case{"melee", BattleStatusType::FlameWard, 9, 9},
          Case{"fire", BattleStatusType::FlameWard, 1, 1}, Case{"fire", BattleStatusType::FlameWard, 2, 1}}) {
        // A new scene for each case keeps the ward of one case from still being active in the
        // next.
        HitScene scene;
        Combatant receiver = scene.Add("receiver", PlayerState());
        Give(scene, c.ward, receiver);
        BattleHit hit;
        hit.value = c.value;
        hit.element = c.element;
        // The hit is changed in place. Only its value and element are filled in, which is all this
        // step needs here.
        GenerateBattleHit::ApplyStatusResistances(hit, *receiver);
        EXPECT_EQ(hit.value, c.expected) << c.element << " " << c.value;
    }
}

// Static hits start from a given damage instead of a draw, so no script is needed. They still pass
// through immunity and the absorbs of the receiver.
TEST(CreateSimpleStaticBattleHitTest, LandingImmunityAndAbsorbs) {
    HitScene scene;
    Combatant monster = scene.Add("monster", MonsterState());
    BattleState immuneState = MonsterState();
    immuneState.immunities = {"fire"};
    Combatant immune = scene.Add("immune", immuneState);

    BattleHit hit = GenerateBattleHit::CreateSimpleStaticBattleHit(10, "fire", *monster, *monster);
    EXPECT_TRUE(hit.isHit);
    EXPECT_EQ(hit.value, 10);
    EXPECT_EQ(hit.element, "fire");

    // Zero and negative damage end the same way: no hit, reported as Armor.
    for (int nothing : {0, -3}) {
        hit = GenerateBattleHit::CreateSimpleStaticBattleHit(nothing, "fire", *monster, *monster);
        EXPECT_FALSE(hit.isHit) << nothing;
        EXPECT_EQ(hit.blockType, BattleHitBlockType::Armor);
    }

    hit = GenerateBattleHit::CreateSimpleStaticBattleHit(10, "fire", *monster, *immune);
    EXPECT_FALSE(hit.isHit);
    EXPECT_TRUE(hit.isImmunity);

    // Reductions of a player receiver apply; a monster's own items do not count.
    GameItem ring = Template(2207, "Ember Ring");
    ring.slotType = "ring";
    ring.absorbPercentFire = 50;
    // The ring takes 50 percent of fire, so 10 becomes 5 and the hit still lands.
    BattleState player = PlayerState();
    player.ringItem = Item(ring);
    Combatant warded = scene.Add("warded", player);
    hit = GenerateBattleHit::CreateSimpleStaticBattleHit(10, "fire", *monster, *warded);
    EXPECT_TRUE(hit.isHit);
    EXPECT_EQ(hit.value, 5);

    // The same ring on a monster state leaves the damage at 10, so the absorb depends on the kind
    // of receiver and not just on the item being worn.
    BattleState wardedMonster = MonsterState();
    wardedMonster.ringItem = Item(ring);
    hit = GenerateBattleHit::CreateSimpleStaticBattleHit(10, "fire", *monster, wardedMonster);
    EXPECT_EQ(hit.value, 10);
}

// Poison is reduced by the earth absorb. At 150 percent, 5 less 7.5 would be negative, and the
// result is held at 0 so that the receiver does not gain health.
TEST(CreateSimpleStaticBattleHitTest, AnAbsorbAboveAHundredPercentLeavesZeroNotHealing) {
    engine::testing::TestEngine test;
    GameItem amulet = Template(2171, "Bog Amulet");
    amulet.slotType = "amulet";
    amulet.absorbPercentEarth = 150;
    BattleState player = PlayerState();
    player.amuletItem = Item(amulet);
    BattleState monster = MonsterState();
    BattleHit hit = GenerateBattleHit::CreateSimpleStaticBattleHit(5, "poison", monster, player);
    EXPECT_EQ(hit.value, 0);
}

}  // namespace
}  // namespace game
