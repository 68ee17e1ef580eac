/*
 * Converts party room members into the game's character, inventory and item records, and a
 * character into the options for joining a room. Members come in two forms, plain records with
 * optional slots and schema classes with shared pointers. Both pass through the same templates, so
 * a changed rule for items or players applies to the two alike. Conversion runs from player to
 * inventory to slot.
 */
#include "social/multiplayer_domain_converters.h"

#include "engine/core/log.h"
#include "engine/core/numbers.h"
#include "engine/json/json.h"
#include "model/character_prof.h"
#include "model/guild.h"

#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>

#include <string>

namespace game {
namespace {

// Clamps to the int range: 3e10 becomes 2147483647, where a plain cast of an out-of-range float
// would be undefined behaviour.
int ToInt(float value) { return engine::SaturatingCast<int>(value); }

// Works for both item types because it relies on field names alone; a field renamed in one of them
// stops the build.
template <class Item>
std::optional<EqItemSaveData> Convert(const Item& item) {
    // Written as a negation so that NaN counts as an empty slot as well: each ordered comparison
    // with NaN is false, and "itemId < 1" would let it through. An id of 0.5 is empty too, while 1
    // is an item.
    if (!(item.itemId >= 1)) return std::nullopt;
    EqItemSaveData out;
    out.itemId = ToInt(item.itemId);
    out.qty = ToInt(item.qty);
    out.charges = ToInt(item.charges);
    out.isUsedByCharges = item.isUsedByCharges;
    out.socketId = ToInt(item.socketId);
    out.socketCharges = ToInt(item.socketCharges);
    out.rarity = ToInt(item.rarity);
    out.rarityEffect = item.rarityEffect;
    return out;
}

// Looks the name up among the enum's described members, so the spelling must match exactly. An
// unknown name yields the zero value and a warning that tells whose record it was, and the rest of
// the member is still converted.
template <class E>
E MemberOrNone(const std::string& name, const char* what, const std::string& who) {
    E value{};
    if (boost::describe::enum_from_string(name.c_str(), value)) return value;
    engine::Log::Warning("Party member " + who + ": " + what + " \"" + name + "\" is unknown; read as None");
    return E{};
}

// The inventory arrives already converted, since each caller's argument type selects the matching
// overload. The other fields have the same names in both player types and are read here once.
template <class Player>
CharacterEntity ConvertPlayer(const Player& player, InventoryGetEntity inventory) {
    CharacterEntity entity;
    entity.id = player.characterId;
    entity.isMultiplayerPlayer = true;
    entity.characterName = player.characterName;
    entity.partyId = player.partyId;
    entity.prof = MemberOrNone<CharacterProf>(player.prof, "class", player.characterName);
    entity.guild = MemberOrNone<Guild>(player.guild, "guild", player.characterName);
    entity.exp = ToInt(player.exp);
    entity.hairIndex = ToInt(player.hairIndex);
    entity.hairColorIndex = ToInt(player.hairColorIndex);
    entity.playerInventory = std::move(inventory);
    return entity;
}

// The null default tells an undescribed value apart from a named one. Such a value is written as
// its number, for example "42", which MemberOrNone would not recognise when reading it back.
template <class E>
std::string MemberName(E value) {
    const char* name = boost::describe::enum_to_string(value, nullptr);
    return name ? name : std::to_string(static_cast<int>(value));
}

}  // namespace

std::optional<EqItemSaveData> FromMultiplayerDomainEqItem(const std::optional<EqItemSaveDataSchema>& item) {
    return item ? Convert(*item) : std::nullopt;
}

std::optional<EqItemSaveData> FromMultiplayerDomainEqItem(const std::shared_ptr<schema::EqItemSaveDataSchema>& item) {
    return item ? Convert(*item) : std::nullopt;
}

// Slots are copied by hand here and in the overload below, so a new slot has to be added in both
// or one form of member loses it.
InventoryGetEntity FromMultiplayerDomainInventory(const InventoryEntitySchema& inventory) {
    InventoryGetEntity out;
    out.helmet = FromMultiplayerDomainEqItem(inventory.helmetEqItem);
    out.armor = FromMultiplayerDomainEqItem(inventory.armorEqItem);
    out.legs = FromMultiplayerDomainEqItem(inventory.legsEqItem);
    out.boots = FromMultiplayerDomainEqItem(inventory.bootsEqItem);
    out.ring = FromMultiplayerDomainEqItem(inventory.ringEqItem);
    out.amulet = FromMultiplayerDomainEqItem(inventory.amuletEqItem);
    out.weapon = FromMultiplayerDomainEqItem(inventory.weaponEqItem);
    out.shield = FromMultiplayerDomainEqItem(inventory.shieldEqItem);
    out.ammo = FromMultiplayerDomainEqItem(inventory.ammoEqItem);
    return out;
}

InventoryGetEntity FromMultiplayerDomainInventory(const std::shared_ptr<schema::InventoryEntitySchema>& inventory) {
    InventoryGetEntity out;
    // A null inventory gives a result with its slots unset, so the member itself still converts.
    if (!inventory) return out;
    out.helmet = FromMultiplayerDomainEqItem(inventory->helmetEqItem);
    out.armor = FromMultiplayerDomainEqItem(inventory->armorEqItem);
    out.legs = FromMultiplayerDomainEqItem(inventory->legsEqItem);
    out.boots = FromMultiplayerDomainEqItem(inventory->bootsEqItem);
    out.ring = FromMultiplayerDomainEqItem(inventory->ringEqItem);
    out.amulet = FromMultiplayerDomainEqItem(inventory->amuletEqItem);
    out.weapon = FromMultiplayerDomainEqItem(inventory->weaponEqItem);
    out.shield = FromMultiplayerDomainEqItem(inventory->shieldEqItem);
    out.ammo = FromMultiplayerDomainEqItem(inventory->ammoEqItem);
    return out;
}

CharacterEntity FromDomainMultiplayerPlayer(const DomainMultiplayerPlayer& player) {
    return ConvertPlayer(player, FromMultiplayerDomainInventory(player.playerInventory));
}

CharacterEntity FromDomainMultiplayerPlayer(const schema::DomainMultiplayerPlayer& player) {
    return ConvertPlayer(player, FromMultiplayerDomainInventory(player.playerInventory));
}

// The keys are the field names that ConvertPlayer reads from a member, so a rename has to be made
// on both sides. A missing party id is sent as empty text, whereas a missing inventory becomes a
// default JSON value.
engine::RoomOptions ToDictionary(const CharacterEntity& entity) {
    engine::RoomOptions options;
    options["characterId"] = entity.id;
    options["characterName"] = entity.characterName;
    options["exp"] = entity.exp;
    options["partyId"] = entity.partyId.value_or("");
    options["prof"] = MemberName(entity.prof);
    options["hairIndex"] = entity.hairIndex;
    options["hairColorIndex"] = entity.hairColorIndex;
    options["guild"] = MemberName(entity.guild);
    options["playerInventory"] = entity.playerInventory ? engine::json::ToJson(*entity.playerInventory) : engine::json::Json();
    return options;
}

}  // namespace game
