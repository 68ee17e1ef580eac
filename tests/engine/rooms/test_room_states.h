#pragma once
// The states of the stand-in server's rooms, declared here for the room client's own tests so
// they need nothing of the game. Field for field in the server's order (the position in each
// list is the field's index on the wire), under the server's class names, so the join's type
// reflection matches and every patch decodes in full.
#include "engine/rooms/schema_descriptor.h"

#include <memory>
#include <string>

namespace roomtest {

struct EqItemSaveDataSchema : engine::Schema {
    float itemId = 0;
    float qty = 0;
    float charges = 0;
    bool isUsedByCharges = false;
    float socketId = 0;
    float socketCharges = 0;
    float rarity = 0;
    std::string rarityEffect;
};
ENGINE_SCHEMA(EqItemSaveDataSchema, itemId, qty, charges, isUsedByCharges, socketId, socketCharges, rarity,
              rarityEffect)

struct InventoryEntitySchema : engine::Schema {
    std::shared_ptr<EqItemSaveDataSchema> helmetEqItem = std::make_shared<EqItemSaveDataSchema>();
    std::shared_ptr<EqItemSaveDataSchema> armorEqItem = std::make_shared<EqItemSaveDataSchema>();
    std::shared_ptr<EqItemSaveDataSchema> legsEqItem = std::make_shared<EqItemSaveDataSchema>();
    std::shared_ptr<EqItemSaveDataSchema> bootsEqItem = std::make_shared<EqItemSaveDataSchema>();
    std::shared_ptr<EqItemSaveDataSchema> ringEqItem = std::make_shared<EqItemSaveDataSchema>();
    std::shared_ptr<EqItemSaveDataSchema> amuletEqItem = std::make_shared<EqItemSaveDataSchema>();
    std::shared_ptr<EqItemSaveDataSchema> weaponEqItem = std::make_shared<EqItemSaveDataSchema>();
    std::shared_ptr<EqItemSaveDataSchema> shieldEqItem = std::make_shared<EqItemSaveDataSchema>();
    std::shared_ptr<EqItemSaveDataSchema> ammoEqItem = std::make_shared<EqItemSaveDataSchema>();
};
ENGINE_SCHEMA(InventoryEntitySchema, helmetEqItem, armorEqItem, legsEqItem, bootsEqItem, ringEqItem, amuletEqItem,
              weaponEqItem, shieldEqItem, ammoEqItem)

struct DomainMultiplayerPlayer : engine::Schema {
    std::string sessionId;
    std::string characterId;
    std::string characterName;
    float exp = 0;
    std::string partyId;
    std::string prof;
    float hairIndex = 0;
    float hairColorIndex = 0;
    std::string guild;
    bool isReady = false;
    std::shared_ptr<InventoryEntitySchema> playerInventory = std::make_shared<InventoryEntitySchema>();
    bool isReadyInLobby = false;
    bool isDead = false;
};
ENGINE_SCHEMA(DomainMultiplayerPlayer, sessionId, characterId, characterName, exp, partyId, prof, hairIndex,
              hairColorIndex, guild, isReady, playerInventory, isReadyInLobby, isDead)

struct DomainMultiplayerMonster : engine::Schema {
    std::string uniqId;
    std::string monsterName;
    bool isBoss = false;
    bool isAlive = false;
};
ENGINE_SCHEMA(DomainMultiplayerMonster, uniqId, monsterName, isBoss, isAlive)

// A nested state: maps of records that hold records.
struct PartyRoomState : engine::Schema {
    std::shared_ptr<engine::SchemaMap<DomainMultiplayerPlayer>> players =
        std::make_shared<engine::SchemaMap<DomainMultiplayerPlayer>>();
    std::shared_ptr<engine::SchemaMap<DomainMultiplayerMonster>> monsters =
        std::make_shared<engine::SchemaMap<DomainMultiplayerMonster>>();
    std::string currentPlayerTurn;
    float totalTurns = 0;
    std::string owner;
};
ENGINE_SCHEMA(PartyRoomState, players, monsters, currentPlayerTurn, totalTurns, owner)

struct ChatRoomState : engine::Schema {
    std::shared_ptr<engine::SchemaMap<std::string>> messages = std::make_shared<engine::SchemaMap<std::string>>();
};
ENGINE_SCHEMA(ChatRoomState, messages)

struct DungeonRoomState : engine::Schema {
    std::string test;
};
ENGINE_SCHEMA(DungeonRoomState, test)

struct ZanthLifeRoomState : engine::Schema {
    std::string test;
};
ENGINE_SCHEMA(ZanthLifeRoomState, test)

}  // namespace roomtest
