#pragma once
#include "world/daily_task_type.h"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace game {

struct DailyTaskReward {
    std::string itemName;
    int qty = 0;
    // Percent.
    int chance = 0;
};
BOOST_DESCRIBE_STRUCT(DailyTaskReward, (), (itemName, qty, chance))

// One task of the daily chain as the panel shows it, with the rewards of claiming it.
struct DailyTaskTemplate {
    DailyTaskType type = DailyTaskType::None;
    std::string title;
    std::string description;
    // Sprite names.
    std::string icon1;
    std::string icon2;
    std::string background;
    std::vector<DailyTaskReward> dailyTaskRewards;
};
BOOST_DESCRIBE_STRUCT(DailyTaskTemplate, (), (type, title, description, icon1, icon2, background, dailyTaskRewards))

}  // namespace game
