#pragma once
#include "model/game_item.h"

#include <memory>
#include <string>

namespace game {

struct EqItemSaveData;

// An owned stack: a template plus quantity, charges, an embedded soulshard and a rarity.
// Stacks are shared by reference (bag, equipment slots, battle states and item events hold the
// same object), so a charge used in battle is the character's charge.
class PlayerItem {
public:
    PlayerItem() = default;

    const std::shared_ptr<const GameItem>& gameItem() const { return gameItem_; }
    // Stores the template and makes the stack that item (no item for none); a fresh stack (no
    // charges, not used up) takes the template's charges.
    void SetGameItem(std::shared_ptr<const GameItem> gameItem);
    // The template of `itemId` from the item database, as SetGameItem. When the content has no
    // such item (an items file older than the server's, or none) the stack still is item
    // `itemId`, without template, so saving it gives back what was loaded.
    void SetGameItemById(int itemId);
    // The item the stack is of: its template's id, or the id it was made with when it has none.
    int ItemId() const { return itemId_; }

    int qty = 0;
    int charges = 0;
    bool isUsedByCharges = false;
    int socketId = 0;
    int socketCharges = 0;
    int rarity = 0;
    std::string rarityEffect;

    // Same item id, charges, used-up flag, socket, socket charges, rarity and rarity effect;
    // the quantity does not count. A stack with a template and one without are never the same.
    bool IsTheSameItem(const PlayerItem& playerItem) const;
    std::shared_ptr<PlayerItem> GetSinglePlayerItem() const;
    EqItemSaveData ToEqItemSaveData() const;

    static float GetOffensiveMultiplier(int rarity);
    static float GetDefensiveMultiplier(int rarity);
    int GetBonusWithOffensiveMultiplier(int entryValue) const;
    int GetBonusWithDefensiveMultiplier(int entryValue) const;

    // Rarity-adjusted stats of the template; 0 for a stack without template.
    int GetAttack() const;
    int GetMinDmg() const;
    int GetMaxDmg() const;
    int GetArmor() const;
    int GetDefense() const;

    // Embeds a soulshard from the bag (one plain item of it leaves the bag) and posts the
    // inventory; an occupied socket is overwritten. False, with an error toast, for an item
    // that is no soulshard.
    bool EmbedSocket(std::shared_ptr<const GameItem> socketGameItem);
    // Empties the socket and posts the inventory.
    void ClearSocket();

    int GetRarity() const { return rarity; }
    bool IsRarityEffect() const { return !rarityEffect.empty(); }

private:
    void SetItem(int itemId, std::shared_ptr<const GameItem> gameItem);

    std::shared_ptr<const GameItem> gameItem_;
    int itemId_ = 0;
};

}  // namespace game
