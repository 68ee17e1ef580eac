#pragma once
#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace game {

// One fight of an expedition quest.
struct ExpeditionQuestStage {
    // The stage at array position k carries k + 1; the quest log records won stages by it.
    int stageIndex = 0;
    int soulPointsCost = 0;
    std::vector<std::string> monsterNames;
};
BOOST_DESCRIBE_STRUCT(ExpeditionQuestStage, (), (stageIndex, soulPointsCost, monsterNames))

struct ExpeditionQuestReward {
    std::string itemName;
    int qty = 0;
};
BOOST_DESCRIBE_STRUCT(ExpeditionQuestReward, (), (itemName, qty))

// The quest chest of an expedition group: stages fought in order, then a chest of rewards.
// Its id is its stable key: locations name the quests they require by it.
struct ExpeditionQuestTemplate {
    int id = 0;
    std::string questName;
    int fromLevel = 0;
    std::vector<ExpeditionQuestStage> stages;
    std::vector<ExpeditionQuestReward> rewards;
};
BOOST_DESCRIBE_STRUCT(ExpeditionQuestTemplate, (), (id, questName, fromLevel, stages, rewards))

}  // namespace game
