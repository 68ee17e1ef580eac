#pragma once
#include "model/random_source.h"
#include "world/player_collect_item.h"

#include <boost/describe/class.hpp>

#include <array>
#include <vector>

namespace game {

// The collect-items task; an inactive record may still hold the last offer.
struct PlayerCollectTask {
    bool isActive = false;
    // The items to hand in: crafted items first, then loot items.
    std::vector<PlayerCollectItem> items;
    int goldReward = 0;
    int expReward = 0;
    std::vector<PlayerCollectItem> itemsRewards;

    static constexpr int kMinLevel = 6;
    static constexpr const char* kCooldownKey = "collect_task";
    static constexpr int kDeclineCooldownMinutes = 10;
    static constexpr int kFinishCooldownMinutes = 120;
    // The items an offer pays four of, in their fixed order.
    static constexpr std::array<const char*, 5> kRewardCandidates{"Gold Bag", "Small Runes Bag", "Small Gold Bag",
                                                                  "Small Potions Bag", "Exp Scroll"};

    // No task runs, the character is level 6 or above and no cooldown is set.
    bool ShouldBeVisible() const;
    // Rolls a new offer into the record; nothing posted, `isActive` untouched.
    void GenerateTask(RandomSource& random = EngineRandom());
    // Up to two craftable items of the class and level, then up to four kinds of loot of the
    // monsters of completed stages.
    std::vector<PlayerCollectItem> GetCollectItems(int playerLevel, RandomSource& random = EngineRandom()) const;
    // Four of the reward candidates, 1 to 3 each.
    std::vector<PlayerCollectItem> GenerateItemRewards(RandomSource& random = EngineRandom()) const;
    // The reward candidates the item database knows, in their fixed order.
    std::vector<PlayerCollectItem> GetPossibleItemRewards() const;
    // The share of the required items in the bag, in whole percent. An item required by two
    // entries counts once, against the sum of both.
    int GetProgressPercentage() const;
    // Every required item is in the bag in its (summed) quantity.
    bool HasAllItems() const;
    void Reset();
    // Reset, and no offer for 10 minutes.
    void DontTakeItNow();
    // Reset, and no offer for 120 minutes.
    void Finish();
};
BOOST_DESCRIBE_STRUCT(PlayerCollectTask, (), (isActive, items, goldReward, expReward, itemsRewards))

}  // namespace game
