/*
 * Adds weighted hp, experience and attack strength to flat trait bonuses, reading the current
 * fields on each call.
 */
#include "model/monster_data.h"

namespace game {

float MonsterData::GetMonsterPowerScore() const {
    int alwaysUsed = 0;
    for (const MonsterAttack& attack : attacks) {
        // Only chance 100 counts: max 50, attack 10 and skill 20 add 80, so 96 points after
        // weighting.
        if (attack.chance == 100) alwaysUsed += attack.max + attack.attack + attack.skill;
    }
    float score = static_cast<float>(hp) * 0.5f + static_cast<float>(exp) * 0.8f +
                  static_cast<float>(alwaysUsed) * 1.2f;
    for (const MonsterDefense& defense : defenses) {
        if (defense.name == "healing") {
            score += 100.0f;
            break;
        }
    }
    if (!summons.empty()) score += 80.0f;
    for (size_t i = 0; i < immunities.size(); ++i) score += 30.0f;
    return score;
}

}  // namespace game
