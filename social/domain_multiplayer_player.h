#pragma once
#include <boost/describe/class.hpp>

#include <optional>
#include <string>

namespace game {

// Message forms of the party room's member records (the elements of the "GetPlayers" reply).
// The synchronised state has classes of the same names in game::schema; these are the plain
// records a reply is read into. The room's numbers are single-precision on both sides.

struct EqItemSaveDataSchema {
    float itemId = 0;
    float qty = 0;
    float charges = 0;
    bool isUsedByCharges = false;
    float socketId = 0;
    float socketCharges = 0;
    float rarity = 0;
    std::string rarityEffect;
};
BOOST_DESCRIBE_STRUCT(EqItemSaveDataSchema, (), (itemId, qty, charges, isUsedByCharges, socketId, socketCharges, rarity,
                                                 rarityEffect))

// A slot the member has nothing in is none.
struct InventoryEntitySchema {
    std::optional<EqItemSaveDataSchema> helmetEqItem;
    std::optional<EqItemSaveDataSchema> armorEqItem;
    std::optional<EqItemSaveDataSchema> legsEqItem;
    std::optional<EqItemSaveDataSchema> bootsEqItem;
    std::optional<EqItemSaveDataSchema> ringEqItem;
    std::optional<EqItemSaveDataSchema> amuletEqItem;
    std::optional<EqItemSaveDataSchema> weaponEqItem;
    std::optional<EqItemSaveDataSchema> shieldEqItem;
    std::optional<EqItemSaveDataSchema> ammoEqItem;
};
BOOST_DESCRIBE_STRUCT(InventoryEntitySchema, (), (helmetEqItem, armorEqItem, legsEqItem, bootsEqItem, ringEqItem,
                                                  amuletEqItem, weaponEqItem, shieldEqItem, ammoEqItem))

struct DomainMultiplayerPlayer {
    std::string sessionId;
    std::string characterId;
    std::string characterName;
    float exp = 0;
    std::string partyId;
    // CharacterProf member name.
    std::string prof;
    float hairIndex = 0;
    float hairColorIndex = 0;
    // Guild member name.
    std::string guild;
    bool isReady = false;
    InventoryEntitySchema playerInventory;
    bool isReadyInLobby = false;
    bool isDead = false;
};
BOOST_DESCRIBE_STRUCT(DomainMultiplayerPlayer, (), (sessionId, characterId, characterName, exp, partyId, prof, hairIndex,
                                                    hairColorIndex, guild, isReady, playerInventory, isReadyInLobby, isDead))

}  // namespace game
