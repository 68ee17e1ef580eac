/*
 * Checks the power score of a monster against totals worked out by hand. Every case starts from
 * the same reference monster, applies one change to it and compares the score.
 */
#include "model/monster_data.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Scores 132: 50 from hp, 40 from exp and 42 from the one attack, which counts because its chance
// is 100.
MonsterData Reference() {
    MonsterData monster;
    monster.hp = 100;
    monster.exp = 50;
    MonsterAttack always;
    always.chance = 100;
    always.max = 20;
    always.attack = 10;
    always.skill = 5;
    monster.attacks = {always};
    return monster;
}

TEST(MonsterDataTest, PowerScore) {
    struct Case {
        const char* what;
        void (*change)(MonsterData&);
        float score;
    } cases[] = {
        {"hp, exp and the always-used attack: 50 + 40 + 42", [](MonsterData&) {}, 132},
        {"an attack of chance 99 adds nothing",
         [](MonsterData& m) {
             MonsterAttack sometimes;
             sometimes.chance = 99;
             sometimes.max = 500;
             m.attacks.push_back(sometimes);
         },
         132},
        {"healing defenses count once, summons once, immunities each",
         [](MonsterData& m) {
             // The three parts together add 240 to the 132. The second healing defense and the
             // second summon change nothing, and the speed defense is ignored.
             m.defenses = {MonsterDefense{"healing", 1, 2, 10, {}}, MonsterDefense{"healing", 1, 2, 10, {}},
                           MonsterDefense{"speed", 0, 0, 10, {}}};
             m.summons = {MonsterSummon{"Rat", 10, 2}, MonsterSummon{"Bat", 10, 2}};
             m.immunities = {"fire", "earth"};
         },
         372},
        {"a defense that is not healing adds nothing",
         [](MonsterData& m) { m.defenses = {MonsterDefense{"Healing", 1, 2, 10, {}}}; }, 132},
        {"no attacks", [](MonsterData& m) { m.attacks.clear(); }, 90},
    };
    for (const auto& c : cases) {
        // A fresh monster per case, since the changes would otherwise add up from row to row.
        MonsterData monster = Reference();
        c.change(monster);
        EXPECT_FLOAT_EQ(monster.GetMonsterPowerScore(), c.score) << c.what;
    }
}

}  // namespace
}  // namespace game
