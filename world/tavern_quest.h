#pragma once
#include "model/random_source.h"
#include "world/tavern_quest_type.h"

namespace game {

// One tavern quest on offer, its rewards drawn when it is made.
struct TavernQuest {
    int exp = 0;
    int soulPoints = 0;
    TavernQuestType type = TavernQuestType::Magic;
    // Skill progress: weapon or shielding hits, or mana spent.
    int value = 0;
    // The share of the next skill level that `value` stands for, in percent.
    float percentToShow = 0;

    TavernQuest() = default;
    // Ten times the reference monster's experience, 4 to 11 soul points and the skill progress
    // of the kind; a fighting quest without a weapon to train gives no progress.
    explicit TavernQuest(TavernQuestType questType, RandomSource& random = EngineRandom());
};

}  // namespace game
