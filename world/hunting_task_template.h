#pragma once
#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace game {

struct HuntingTaskItemReward {
    std::string itemName;
    // Percent; 100 always.
    float chance = 0;
    int qtyFrom = 0;
    int qtyTo = 0;
};
BOOST_DESCRIBE_STRUCT(HuntingTaskItemReward, (), (itemName, chance, qtyFrom, qtyTo))

// A hunting task on offer: kill a number of one monster, then collect experience, gold and items.
struct HuntingTaskTemplate {
    int id = 0;
    // Orders the list; no task is locked by level.
    int fromLevel = 0;
    std::string monsterName;
    // The range of the kill target.
    int countFrom = 0;
    int countTo = 0;
    // Cooldown after a finished task.
    int delayInMinutes = 0;
    std::vector<HuntingTaskItemReward> itemRewards;

    // The target monster's experience times the kill count's bounds. A monster the monster
    // database does not know gives 0.
    int ExpFrom() const;
    int ExpTo() const;
    // The target monster's one-gold-coin drop times the kill count's bounds, at least ten gold a
    // kill; ten gold a kill for a monster that drops no coins (or that the database does not know).
    int GoldFrom() const;
    int GoldTo() const;
};
BOOST_DESCRIBE_STRUCT(HuntingTaskTemplate, (), (id, fromLevel, monsterName, countFrom, countTo, delayInMinutes,
                                                itemRewards))

}  // namespace game
