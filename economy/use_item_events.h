#pragma once
#include <memory>

namespace game {

class PlayerItem;

// Applies a used item outside battle: food, potions, the two mastery books and the item's
// after-use script; the used item leaves the bag.
class UseItemEvents {
public:
    // `playerItem` is one piece (a copy) of a bag stack.
    static void HandleUseItem(const std::shared_ptr<PlayerItem>& playerItem);
    static void UseFeedItem(const PlayerItem& playerItem);
    static void UseHpPotion(const PlayerItem& playerItem);
    static void UseManaPotion(const PlayerItem& playerItem);
    static void UseFightingMasteryBook(bool preventNotification);
    static void UseMagicMasteryBook(bool preventNotification);

    static constexpr int kMaxFeedTime = 300;
};

}  // namespace game
