/*
 * Pins the hit generator to a stored table, so that a change in its formulas or in its use of
 * random numbers shows up as a changed row. FiftyHits builds one knight and one orc, seeds
 * BattleRandom and cycles through five kinds of attack, while Row and Outcome turn each result
 * into a line of text. All kinds draw from the same stream, so one extra draw in any of them can
 * shift the rows that follow.
 */
#include "battle/battle_random.h"
#include "battle/battle_statuses.h"
#include "battle/generate_battle_hit.h"
#include "tests/battle/hit_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

using testing::Combatant;
using testing::HitScene;
using testing::Item;
using testing::MonsterState;
using testing::PlayerState;
using testing::Template;

// The order matters: a hit is reported before any block reason is looked at, and immunity goes
// before the block type. Armor is what remains when nothing else applies.
std::string Outcome(const BattleHit& hit) {
    if (hit.isHit) return "hit";
    if (hit.isImmunity) return "immune";
    switch (hit.blockType) {
        case BattleHitBlockType::Shield: return "shield";
        case BattleHitBlockType::Dodge: return "dodge";
        case BattleHitBlockType::Armor: break;
    }
    return "armor";
}

// Numbers are right-aligned and the kind is left-aligned, as in " 2 breath  33 hit". The stored
// table depends on these widths.
std::string Row(int i, const char* kind, const BattleHit& hit) {
    return fmt::format("{:2} {:6} {:3} {}\n", i, kind, hit.value, Outcome(hit));
}

// Fifty hits of one small fight, every draw from the battle's gameplay stream.
std::string FiftyHits(uint64_t seed) {
    // Scene and seed are both renewed on each call, so nothing carries over from an earlier run.
    HitScene scene;
    BattleRandom::Seed(seed);

    BattleState knight = PlayerState();
    knight.attackingSkill = 40;
    // Kept equal to the sword's attack of 28 by hand, as the knight's defense is to the shield's
    // 14.
    knight.weaponDmg = 28;
    knight.weaponElement = "melee";
    GameItem sword = Template(3300, "Bronze Sword");
    sword.attack = 28;
    knight.weaponItem = Item(sword);
    GameItem shield = Template(2510, "Plank Shield");
    shield.defense = 14;
    knight.shieldItem = Item(shield);
    knight.armor = 9;
    knight.defense = 14;
    knight.shieldingSkill = 10;
    knight.level = 18;
    knight.magicLevel = 6;
    GameItem amulet = Template(2198, "Bog Amulet");
    amulet.charges = 12;
    amulet.absorbPercentPhysical = 15;
    knight.amuletItem = Item(amulet);
    Combatant player = scene.Add("player", knight);

    BattleState orc = MonsterState();
    orc.armor = 16;
    orc.minAtk = 4;
    orc.maxAtk = 38;
    // None of the attacks below uses earth, so this immunity produces no row in the table.
    orc.immunities = {"earth"};
    Combatant monster = scene.Add("monster", orc);

    // The knight must already be in the scene, because the status needs its character. With the
    // stored seed no row happens to be a dodge.
    scene.statuses->RegisterBattleStatus(
        std::make_shared<DodgeStatus>(player.character, player.character, 20, 2000, "Haste", 15), nullptr, true);

    // The two monster attacks differ only in type. The breath rows run from 10 to 37, within the
    // orc's range of 4 to 38.
    MonsterAttack melee;
    melee.type = "melee";
    MonsterAttack fire;
    fire.type = "fire";
    BattleSpell bolt;
    bolt.element = "energy";
    bolt.minMultiplier = 1.2f;
    bolt.maxMultiplier = 2.1f;
    BattleSpell flame;
    flame.element = "fire";
    flame.minMultiplier = 1.1f;
    flame.maxMultiplier = 1.9f;

    std::string table;
    for (int i = 0; i < 50; ++i) {
        // Row 7 gives 7 % 5 = 2, a breath; each kind comes up ten times. Reordering the cases
        // changes which draws each kind receives.
        switch (i % 5) {
            case 0:
                table += Row(i, "sword",
                             GenerateBattleHit::GetBattleHit(*player, *monster, DamageFactor::FullAttack, nullptr,
                                                             nullptr, false));
                break;
            case 1:
                table += Row(i, "claw",
                             GenerateBattleHit::GetBattleHit(*monster, *player, DamageFactor::FullAttack, nullptr,
                                                             &melee, false));
                break;
            case 2:
                table += Row(i, "breath",
                             GenerateBattleHit::GetBattleHit(*monster, *player, DamageFactor::FullAttack, nullptr,
                                                             &fire, false));
                break;
            case 3:
                table += Row(i, "flame", GenerateBattleHit::GetBattleMagicHit(*player, monster.state.get(), flame));
                break;
            case 4:
                table += Row(i, "bolt", GenerateBattleHit::GetBattleMagicHit(*player, monster.state.get(), bolt));
                break;
        }
    }
    return table;
}

TEST(BattleHitReplayTest, OneSeedGivesTheSameFiftyHits) {
    // Two runs with one seed must agree, another seed must differ, and only then is the result
    // held against the table.
    std::string first = FiftyHits(20261227);
    EXPECT_EQ(FiftyHits(20261227), first);
    EXPECT_NE(FiftyHits(20261228), first);
    EXPECT_EQ(first, R"( 0 sword    9 hit
 1 claw     0 shield
 2 breath  33 hit
 3 flame   89 hit
 4 bolt    74 hit
 5 sword   24 hit
 6 claw     0 shield
 7 breath  27 hit
 8 flame   82 hit
 9 bolt    73 hit
10 sword   36 hit
11 claw     0 shield
12 breath  34 hit
13 flame   61 hit
14 bolt    77 hit
15 sword   28 hit
16 claw     8 hit
17 breath  36 hit
18 flame   70 hit
19 bolt    59 hit
20 sword   32 hit
21 claw    26 hit
22 breath  14 hit
23 flame   90 hit
24 bolt    68 hit
25 sword   18 hit
26 claw     2 hit
27 breath  22 hit
28 flame   90 hit
29 bolt    99 hit
30 sword    9 hit
31 claw     0 shield
32 breath  33 hit
33 flame   60 hit
34 bolt    88 hit
35 sword    3 hit
36 claw     0 shield
37 breath  12 hit
38 flame   69 hit
39 bolt    60 hit
40 sword   17 hit
41 claw     4 hit
42 breath  37 hit
43 flame   58 hit
44 bolt    70 hit
45 sword    7 hit
46 claw     4 hit
47 breath  10 hit
48 flame   56 hit
49 bolt    98 hit
)");
}

}  // namespace
}  // namespace game
