#pragma once

namespace game {

struct GameItem;

// What dissolving a stack in the cauldron pays. Stateless: the panel makes a new one each time
// it opens.
class AlchemyManager {
public:
    struct DissolveResult {
        int gold = 0;
        int exp = 0;
        // Skill-book uses.
        int scrolls = 0;
        bool operator==(const DissolveResult&) const = default;
    };

    // One unit's value, at least 1.
    static int CalculateItemBaseValue(const GameItem& item);
    // Products beyond the int range saturate (a large downloaded price would overflow them).
    static DissolveResult CalculateDissolveReward(const GameItem& item, int itemQty, int playerLevel);
};

}  // namespace game
