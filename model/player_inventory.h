#pragma once
#include "model/rarity_bonus.h"
#include "model/slot_type.h"

#include <memory>
#include <vector>

namespace game {

class PlayerItem;
struct InventoryEntity;

// The character's bag and nine equipment slots. Gold is the coin items in the bag. The
// operations never post: whoever changes the inventory saves it afterwards.
class PlayerInventory {
public:
    // In insertion order; each stack object appears once, and a worn stack is not in the bag.
    std::vector<std::shared_ptr<PlayerItem>> inventory;
    std::shared_ptr<PlayerItem> helmetEqItem;
    std::shared_ptr<PlayerItem> armorEqItem;
    std::shared_ptr<PlayerItem> legsEqItem;
    std::shared_ptr<PlayerItem> bootsEqItem;
    std::shared_ptr<PlayerItem> ringEqItem;
    std::shared_ptr<PlayerItem> amuletEqItem;
    // One- and two-handed weapons alike.
    std::shared_ptr<PlayerItem> weaponEqItem;
    // Empty while a two-handed weapon is worn.
    std::shared_ptr<PlayerItem> shieldEqItem;
    std::shared_ptr<PlayerItem> ammoEqItem;

    // Merges into the first identical stack, or appends the object itself. Items used on
    // arrival (the boosts) are used instead of stored. False when nothing was stored or used:
    // too heavy (with its toast), or a negative quantity.
    bool AddToInventory(std::shared_ptr<PlayerItem> playerItem, bool avoidToCheckCap = false);
    // Removes `playerItem->qty` items of that identity across the bag's stacks, in bag order.
    // A negative quantity is refused.
    void RemoveFromInventory(const std::shared_ptr<PlayerItem>& playerItem);
    // The summed quantity of the bag's stacks identical to `playerItem`.
    int GetItemQty(const PlayerItem& playerItem) const;
    bool HasItem(const PlayerItem& playerItem, int qty) const;
    // The experience and expedition-time boosts are used up on arrival.
    bool TryToUseItemInstantly(const PlayerItem& playerItem);

    // The character's free capacity covers `amount`; otherwise the toast "This item is too heavy.".
    bool HasCap(int amount) const;
    static void SumCap(int& cap, const std::shared_ptr<PlayerItem>& playerItem);
    // Weight of everything carried and worn, in hundredths of an ounce.
    int GetTotalInventoryAndEqCap() const;

    // Wears `playerItemToAddToEq`, a stack of the bag: one item of it, or the whole stack for
    // ammunition and stackable distance weapons.
    void AddToEq(SlotType slotType, const std::shared_ptr<PlayerItem>& playerItemToAddToEq);
    // Empties the slot; the stack returns to the bag (even above capacity) unless
    // `preventAddToInventory`, in which case it is gone.
    void RemoveFromEq(SlotType slotType, bool preventAddToInventory = false);
    int GetTotalArmor() const;
    int GetTotalDefense() const;
    RarityBonus GetTotalRarityBonus() const;

    int GetTotalGold() const;
    // Otherwise the toast "Not enough gold.".
    bool HasGold(int amount) const;
    // Adds `amount` as the fewest coins. All of them or none: false (with the toast "This item
    // is too heavy.") when the character cannot carry them all, unless `avoidToCheckCap`, and
    // for a negative amount.
    bool AddGold(int amount, bool preventNotification = false, bool avoidToCheckCap = false);
    // Pays `amount` and takes the change back as the fewest coins, whatever the weight. False,
    // and nothing taken, for more than the character holds or a negative amount.
    bool RemoveGold(int amount, bool preventNotification = false);

    InventoryEntity GetInventoryEntity() const;
    // Posts the whole inventory, not waiting for the reply.
    void SaveInventoryData() const;

    static constexpr int EXP_BOOST_ID = 8018;
    static constexpr int EXPEDITION_BOOST_ID = 8019;
    // Ticks of 3 s: ten minutes.
    static constexpr int BOOST_TICKS = 200;

private:
    // The slot that `slotType` names; null for a type outside the table.
    std::shared_ptr<PlayerItem>* SlotFor(SlotType slotType);
    // Takes `worn` (the whole of `chosen`, or one item of it) out of the bag.
    void TakeFromBag(const std::shared_ptr<PlayerItem>& chosen, const std::shared_ptr<PlayerItem>& worn);
};

}  // namespace game
