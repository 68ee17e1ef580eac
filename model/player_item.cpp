/*
 * Keeps one owned stack's identity, charges, socket and rarity, and derives its fighting stats.
 * Both template setters end in SetItem, so the id and the template change together. The stat
 * getters read the raw template value and pass it with the stack's rarity through
 * ApplyRarityFactor, storing nothing, so a changed rarity shows at the next call. The socket
 * methods change this stack first and then post the character's inventory, when there is a
 * character.
 */
#include "model/player_item.h"

#include "model/eq_item_save_data.h"
#include "model/item_database.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "engine/core/numbers.h"

namespace game {

namespace {

// Scales by `factor` and rounds to a whole number. At 1.2, a stat of 20 becomes 24; at 1.05, a
// stat of 3 gives 3.15, rounds back to 3 and is lifted to 4. A zero stat stays zero, so rarity
// never gives an item a stat its template lacks.
int ApplyRarityFactor(int entryValue, int rarity, float factor) {
    if (entryValue == 0) return 0;
    // Must come before the rounding: with the neutral factor 1.0 an ordinary item would round to
    // its own value and wrongly gain the extra point below.
    if (rarity < 1 || rarity > 5) return entryValue;
    float product = factor * static_cast<float>(entryValue);
    int rounded = engine::RoundHalfEven(static_cast<double>(product));
    // A rare stat is always at least one point above its base.
    if (rounded == entryValue) return entryValue + 1;
    return rounded;
}

}  // namespace

void PlayerItem::SetGameItem(std::shared_ptr<const GameItem> gameItem) {
    // The id is read before the pointer is moved from; no template means id 0.
    int itemId = gameItem ? gameItem->id : 0;
    SetItem(itemId, std::move(gameItem));
}

void PlayerItem::SetGameItemById(int itemId) {
    ItemDatabase* database = ItemDatabase::Instance();
    // Without a database the stack still keeps `itemId`, just with no template.
    SetItem(itemId, database ? database->GetItemById(itemId) : nullptr);
}

void PlayerItem::SetItem(int itemId, std::shared_ptr<const GameItem> gameItem) {
    itemId_ = itemId;
    gameItem_ = std::move(gameItem);
    // Only a stack at zero charges and not marked used up is filled: with a template of 5 charges,
    // 0 becomes 5 while 3 stays 3.
    if (gameItem_ && gameItem_->charges > 0 && charges == 0 && !isUsedByCharges) {
        charges = gameItem_->charges;
    }
}

bool PlayerItem::IsTheSameItem(const PlayerItem& playerItem) const {
    // Stacks without template are told apart by the id they were loaded with, so two unknown
    // items never merge; an unknown stack never passes for a known one (a coin above all).
    bool sameItem = (gameItem_ == nullptr) == (playerItem.gameItem_ == nullptr) && itemId_ == playerItem.itemId_;
    return sameItem && charges == playerItem.charges && isUsedByCharges == playerItem.isUsedByCharges &&
           socketId == playerItem.socketId && socketCharges == playerItem.socketCharges &&
           rarity == playerItem.rarity && rarityEffect == playerItem.rarityEffect;
}

std::shared_ptr<PlayerItem> PlayerItem::GetSinglePlayerItem() const {
    auto single = std::make_shared<PlayerItem>();
    // Comes before the copied numbers, because SetItem may fill in the template's charges; the
    // stack's own charges then replace them. The source stack keeps its quantity.
    single->SetItem(itemId_, gameItem_);
    single->qty = 1;
    single->charges = charges;
    single->isUsedByCharges = isUsedByCharges;
    single->socketId = socketId;
    single->socketCharges = socketCharges;
    single->rarity = rarity;
    single->rarityEffect = rarityEffect;
    return single;
}

EqItemSaveData PlayerItem::ToEqItemSaveData() const {
    EqItemSaveData data;
    // Taken from the id, not the template, so a stack without template is saved as the item it was
    // loaded as.
    data.itemId = itemId_;
    data.qty = qty;
    data.charges = charges;
    data.isUsedByCharges = isUsedByCharges;
    data.socketId = socketId;
    data.socketCharges = socketCharges;
    data.rarity = rarity;
    data.rarityEffect = rarityEffect;
    return data;
}

float PlayerItem::GetOffensiveMultiplier(int rarity) {
    switch (rarity) {
        case 1: return 1.05f;
        case 2: return 1.1f;
        case 3: return 1.2f;
        case 4: return 1.35f;
        case 5: return 1.5f;
        default: return 1.0f;
    }
}

// Equal to the offensive table for rarities 1 and 2 and lower from 3 on: at rarity 3 a base of 100
// gives 120 attack but 115 armor.
float PlayerItem::GetDefensiveMultiplier(int rarity) {
    switch (rarity) {
        case 1: return 1.05f;
        case 2: return 1.1f;
        case 3: return 1.15f;
        case 4: return 1.3f;
        case 5: return 1.45f;
        default: return 1.0f;
    }
}

int PlayerItem::GetBonusWithOffensiveMultiplier(int entryValue) const {
    return ApplyRarityFactor(entryValue, rarity, GetOffensiveMultiplier(rarity));
}

int PlayerItem::GetBonusWithDefensiveMultiplier(int entryValue) const {
    return ApplyRarityFactor(entryValue, rarity, GetDefensiveMultiplier(rarity));
}

int PlayerItem::GetAttack() const { return gameItem_ ? GetBonusWithOffensiveMultiplier(gameItem_->attack) : 0; }

int PlayerItem::GetMinDmg() const { return gameItem_ ? GetBonusWithOffensiveMultiplier(gameItem_->minDmg) : 0; }

int PlayerItem::GetMaxDmg() const { return gameItem_ ? GetBonusWithOffensiveMultiplier(gameItem_->maxDmg) : 0; }

int PlayerItem::GetArmor() const { return gameItem_ ? GetBonusWithDefensiveMultiplier(gameItem_->armor) : 0; }

int PlayerItem::GetDefense() const { return gameItem_ ? GetBonusWithDefensiveMultiplier(gameItem_->defense) : 0; }

}  // namespace game

namespace game {

bool PlayerItem::EmbedSocket(std::shared_ptr<const GameItem> socketGameItem) {
    if (!socketGameItem || !socketGameItem->IsSoulshard()) {
        player_feedback::Toast("It's not a soulshard!", NotificationType::Error);
        return false;
    }
    socketId = socketGameItem->id;
    socketCharges = socketGameItem->soulshardCharges;
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (character != nullptr) {
        auto soulshard = std::make_shared<PlayerItem>();
        // Setting the template on a fresh stack also fills its starting charges, which are part of
        // the identity that the removal matches on.
        soulshard->SetGameItem(std::move(socketGameItem));
        soulshard->qty = 1;
        character->playerInventory.RemoveFromInventory(soulshard);
        // Posted after both the socket and the bag have changed, so that one save carries the two
        // together.
        character->playerInventory.SaveInventoryData();
    }
    return true;
}

void PlayerItem::ClearSocket() {
    socketId = 0;
    socketCharges = 0;
    if (PlayerCharacter* character = PlayerCharacter::Instance()) character->playerInventory.SaveInventoryData();
}

}  // namespace game
