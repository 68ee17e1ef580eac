#pragma once
#include <boost/describe/class.hpp>

#include <memory>
#include <optional>
#include <string>

namespace game {

class PlayerItem;

// The save and wire form of a stack: the template replaced by its id.
struct EqItemSaveData {
    int itemId = 0;
    int qty = 0;
    int charges = 0;
    bool isUsedByCharges = false;
    int socketId = 0;
    int socketCharges = 0;
    int rarity = 0;
    // The empty text for a stack without effect (the identity rule compares effects as text).
    std::string rarityEffect;

    static std::optional<EqItemSaveData> GetFromPlayerItem(const PlayerItem* playerItem);
    // The template comes from the item database; an unknown id gives a stack without template.
    std::shared_ptr<PlayerItem> ToPlayerItem() const;

    friend bool operator==(const EqItemSaveData&, const EqItemSaveData&) = default;
};
BOOST_DESCRIBE_STRUCT(EqItemSaveData, (),
    (itemId, qty, charges, isUsedByCharges, socketId, socketCharges, rarity, rarityEffect))

}  // namespace game
