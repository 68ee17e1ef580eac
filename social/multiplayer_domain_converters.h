#pragma once
// The party room's member records turned into the game's own: the "GetPlayers" reply's plain
// records and the synchronised state's schema classes convert alike. The room holds numbers as
// floats; they become integers by the saturating cast, so one odd value never breaks a member.
#include "engine/rooms/room_client.h"
#include "model/eq_item_save_data.h"
#include "net/character_entity.h"
#include "net/inventory_get_entity.h"
#include "social/domain_multiplayer_player.h"
#include "social/room_state_schemas.h"

#include <memory>
#include <optional>

namespace game {

// EqItemSaveData.FromMultiplayerDomainEqItem: none for an empty slot (absent, or an item id of
// 0 or less, which is how the state's default records read).
std::optional<EqItemSaveData> FromMultiplayerDomainEqItem(const std::optional<EqItemSaveDataSchema>& item);
std::optional<EqItemSaveData> FromMultiplayerDomainEqItem(const std::shared_ptr<schema::EqItemSaveDataSchema>& item);

// InventoryGetEntity.FromMultiplayerDomainInventory: the nine slots; no bag, no character id.
InventoryGetEntity FromMultiplayerDomainInventory(const InventoryEntitySchema& inventory);
InventoryGetEntity FromMultiplayerDomainInventory(const std::shared_ptr<schema::InventoryEntitySchema>& inventory);

// CharacterEntity.FromDomainMultiplayerPlayer: a party member as a character summary. A class
// or guild name that is no member gives None with a Warning.
CharacterEntity FromDomainMultiplayerPlayer(const DomainMultiplayerPlayer& player);
CharacterEntity FromDomainMultiplayerPlayer(const schema::DomainMultiplayerPlayer& player);

// DomainMultiplayerPlayer.ToDictionary: the party room's join options built from a character
// summary; class and guild by member name, the numbers as integers, empty slots as null.
engine::RoomOptions ToDictionary(const CharacterEntity& entity);

}  // namespace game
