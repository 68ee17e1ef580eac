/*
 * Moves item stacks between the bag and the equipment slots, weighs them, and handles gold as coin
 * stacks lying in the bag. Bag changes go mostly through AddToInventory and RemoveFromInventory,
 * which match stacks with IsTheSameItem, raise the item event and refresh the capacity label.
 * Equipping checks the item first, then returns what was worn to the bag, fills the slot and takes
 * the new stack out of the bag. Level, class and free capacity come from the published character.
 * Changing methods touch memory only; SaveInventoryData is the separate step that posts the
 * result.
 */
#include "model/player_inventory.h"

#include "engine/core/log.h"
#include "model/game_item.h"
#include "model/item_database.h"
#include "model/player_character.h"
#include "model/player_events.h"
#include "model/player_feedback.h"
#include "model/player_item.h"
#include "model/rarity_bonus_executor.h"
#include "model/rarity_static.h"
#include "net/character_repository.h"
#include "net/inventory_entity.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace game {

namespace {

// The coins RemoveGold clears out of the bag. GetTotalGold counts the same three at 1, 100 and
// 10000, and CoinsOf makes them, so a change of coins or values has to reach all three places.
constexpr int kCoinIds[] = {GameItem::GOLD_COIN_ID, GameItem::PLATINUM_COIN_ID, GameItem::CRYSTAL_COIN_ID};

// Totals are summed in 64 bits and clamped here, so a huge weight reads as the largest int instead
// of wrapping to a negative number, which could pass the capacity check.
int SaturatedInt(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A stack without template weighs 0. The cast comes before the product, so quantity times unit
// weight is computed in 64 bits.
int64_t WeightOf(const PlayerItem& stack) {
    const auto& gameItem = stack.gameItem();
    return gameItem ? static_cast<int64_t>(stack.qty) * gameItem->GetWeight() : 0;
}

// A new stack of the item: no rarity, no effect, the template's starting charges.
std::shared_ptr<PlayerItem> PlainStack(int itemId, int qty) {
    auto stack = std::make_shared<PlayerItem>();
    stack->SetGameItemById(itemId);
    stack->qty = qty;
    return stack;
}

// A plain stack of the coin, or none when the content does not know it: a stack without
// template is no coin, whatever id it was saved with.
std::shared_ptr<PlayerItem> KnownCoin(int coinId, int qty) {
    auto coin = PlainStack(coinId, qty);
    return coin->gameItem() ? coin : nullptr;
}

// The fewest coins that make `amount`, largest first; denominations of no coin left out.
std::vector<std::shared_ptr<PlayerItem>> CoinsOf(int amount) {
    // 12345 gives 1 crystal, then the rest 2345 gives 23 platinum and 45 gold. 10000 gives a
    // single crystal stack, and 0 gives an empty list.
    std::vector<std::shared_ptr<PlayerItem>> coins;
    if (amount > 9999) coins.push_back(PlainStack(GameItem::CRYSTAL_COIN_ID, amount / 10000));
    int rest = amount % 10000;
    if (rest > 99) coins.push_back(PlainStack(GameItem::PLATINUM_COIN_ID, rest / 100));
    if (rest % 100 > 0) coins.push_back(PlainStack(GameItem::GOLD_COIN_ID, rest % 100));
    return coins;
}

void RefreshCapLabel() {
    player_feedback::RefreshCapLabel();
}

void RefreshGoldLabel() {
    player_feedback::RefreshGoldLabel();
}

// Without a published character the level counts as 1, so equipping still refuses an item that
// asks for level 2 or more.
int CharacterLevel() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    return character ? character->GetCurrentLevel() : 1;
}

CharacterProf CharacterClass() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    return character ? character->prof : CharacterProf::None;
}

// An empty slot and a stack without rarity effect both give no bonus, so the lookup runs only for
// a stack that has one.
std::optional<RarityBonus> BonusOf(const std::shared_ptr<PlayerItem>& slot) {
    if (!slot || !slot->IsRarityEffect()) return std::nullopt;
    return RarityStatic::GetRarityEffect(slot->rarityEffect);
}

int ArmorOf(const std::shared_ptr<PlayerItem>& slot) { return slot ? slot->GetArmor() : 0; }
int DefenseOf(const std::shared_ptr<PlayerItem>& slot) { return slot ? slot->GetDefense() : 0; }

}  // namespace

// True means the item was accepted, not that it lies in the bag: a boost is used up on the spot
// and raises no event. With `avoidToCheckCap` the weight is not looked at.
bool PlayerInventory::AddToInventory(std::shared_ptr<PlayerItem> playerItem, bool avoidToCheckCap) {
    if (!playerItem) return false;
    if (playerItem->qty < 0) {
        engine::Log::Warning("Refused to add a negative quantity to the inventory");
        return false;
    }
    // Comes before the weight check, so a boost works even for a character with no capacity left.
    if (TryToUseItemInstantly(*playerItem)) return true;
    if (!avoidToCheckCap && !HasCap(SaturatedInt(WeightOf(*playerItem)))) return false;
    auto same = std::find_if(inventory.begin(), inventory.end(),
                             [&](const std::shared_ptr<PlayerItem>& stack) { return stack->IsTheSameItem(*playerItem); });
    if (same != inventory.end()) {
        (*same)->qty += playerItem->qty;
    } else {
        // The bag keeps the caller's own object here, so later changes through that pointer change
        // the bag. After a merge the bag holds only the older stack, while the event still carries
        // the one passed in.
        inventory.push_back(playerItem);
    }
    PlayerEvents::OnAddToInventory(playerItem);
    RefreshCapLabel();
    return true;
}

// `playerItem` serves as a description: its identity says what to take and its quantity how much,
// and it need not be a stack of the bag. If the bag holds too little, all that matches is removed,
// the shortage is only logged and the event is still raised; callers that need the full amount
// check first.
void PlayerInventory::RemoveFromInventory(const std::shared_ptr<PlayerItem>& playerItem) {
    if (!playerItem) return;
    if (playerItem->qty < 0) {
        // Taking away a negative amount would put items, gold among them, into the bag.
        engine::Log::Warning("Refused to remove a negative quantity from the inventory");
        return;
    }
    // Matches are gathered before anything is erased, because erasing from the bag while walking
    // it would invalidate the iteration. Removing 7 from stacks of 5 and 4 erases the first and
    // leaves 2 in the second.
    std::vector<std::shared_ptr<PlayerItem>> same;
    for (const auto& stack : inventory) {
        if (stack->IsTheSameItem(*playerItem)) same.push_back(stack);
    }
    int toRemove = playerItem->qty;
    for (const auto& stack : same) {
        if (toRemove <= 0) break;
        if (toRemove < stack->qty) {
            stack->qty -= toRemove;
            toRemove = 0;
            break;
        }
        toRemove -= stack->qty;
        std::erase(inventory, stack);
    }
    if (toRemove > 0) engine::Log::Info("Not enough items in inventory to remove the specified quantity");
    PlayerEvents::OnRemoveFromInventory(playerItem);
    RefreshCapLabel();
}

// Sums over all matching stacks of the bag, since the same item may lie in more than one. Worn
// items do not count.
int PlayerInventory::GetItemQty(const PlayerItem& playerItem) const {
    int64_t total = 0;
    for (const auto& stack : inventory) {
        if (stack->IsTheSameItem(playerItem)) total += stack->qty;
    }
    return SaturatedInt(total);
}

bool PlayerInventory::HasItem(const PlayerItem& playerItem, int qty) const { return GetItemQty(playerItem) >= qty; }

// False leaves the item to be added as an ordinary one, which also happens when no character is
// published. Boost time is added to what remains, so boosts taken in a row last longer.
bool PlayerInventory::TryToUseItemInstantly(const PlayerItem& playerItem) {
    const auto& gameItem = playerItem.gameItem();
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (!gameItem || character == nullptr) return false;
    // One boost for the whole stack, whatever its quantity.
    if (gameItem->id == EXPEDITION_BOOST_ID) {
        character->expeditionBoostTime += BOOST_TICKS;
        player_feedback::Toast("2x Expedition Time Boost for 10 minutes!", NotificationType::Normal);
        return true;
    }
    if (gameItem->id == EXP_BOOST_ID) {
        character->expBoostTime += BOOST_TICKS;
        player_feedback::Toast("2x EXP Boost for 10 minutes!", NotificationType::Normal);
        return true;
    }
    return false;
}

// Not a silent query: a refusal shows the toast, so callers ask once and before changing anything.
// Without a published character everything is refused.
bool PlayerInventory::HasCap(int amount) const {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    if (character != nullptr && character->GetCap() >= amount) return true;
    player_feedback::Toast("This item is too heavy.", NotificationType::Error);
    return false;
}

void PlayerInventory::SumCap(int& cap, const std::shared_ptr<PlayerItem>& playerItem) {
    if (!playerItem) return;
    cap = SaturatedInt(static_cast<int64_t>(cap) + WeightOf(*playerItem));
}

// Weight carried, worn items included, so moving a stack between bag and slot leaves the sum
// unchanged.
int PlayerInventory::GetTotalInventoryAndEqCap() const {
    int cap = 0;
    for (const auto* slot : {&helmetEqItem, &armorEqItem, &legsEqItem, &bootsEqItem, &ringEqItem, &amuletEqItem,
                             &weaponEqItem, &shieldEqItem, &ammoEqItem}) {
        SumCap(cap, *slot);
    }
    for (const auto& stack : inventory) SumCap(cap, stack);
    return cap;
}

// Gives the address of the member, so callers can both read and replace what is worn. One- and
// two-handed weapons share one slot; a type with no slot gives null, which callers must test.
std::shared_ptr<PlayerItem>* PlayerInventory::SlotFor(SlotType slotType) {
    switch (slotType) {
        case SlotType::OneHanded:
        case SlotType::TwoHanded: return &weaponEqItem;
        case SlotType::Shield: return &shieldEqItem;
        case SlotType::Head: return &helmetEqItem;
        case SlotType::Body: return &armorEqItem;
        case SlotType::Legs: return &legsEqItem;
        case SlotType::Feet: return &bootsEqItem;
        case SlotType::Ring: return &ringEqItem;
        case SlotType::Amulet: return &amuletEqItem;
        case SlotType::Ammo: return &ammoEqItem;
        default: return nullptr;
    }
}

// `worn` is what now sits in the slot, `chosen` the stack it came from. They are the same object
// when a whole stack is equipped; then it leaves the bag with its quantity untouched, as that is
// now the worn quantity. Otherwise a chosen stack of 3 with a worn quantity of 1 stays in the bag
// with 2.
void PlayerInventory::TakeFromBag(const std::shared_ptr<PlayerItem>& chosen, const std::shared_ptr<PlayerItem>& worn) {
    auto it = std::find(inventory.begin(), inventory.end(), chosen);
    if (it == inventory.end()) {
        // Not a stack of the bag: take an identical one, as any removal does.
        RemoveFromInventory(worn);
        return;
    }
    // The chosen stack itself gives the items, not another stack that merely compares equal.
    if (worn == chosen) {
        inventory.erase(it);
    } else {
        chosen->qty -= worn->qty;
        if (chosen->qty <= 0) inventory.erase(it);
    }
    PlayerEvents::OnRemoveFromInventory(worn);
    RefreshCapLabel();
}

// All checks come before the first change, so a refused item leaves bag and equipment as they
// were.
void PlayerInventory::AddToEq(SlotType slotType, const std::shared_ptr<PlayerItem>& playerItemToAddToEq) {
    if (!playerItemToAddToEq) return;
    const auto gameItem = playerItemToAddToEq->gameItem();
    // Stackable distance weapons and ammunition are worn as a whole stack, everything else as a
    // single item split from the chosen stack.
    bool wholeStack = gameItem && ((gameItem->weaponTypeEnum == WeaponType::Distance && gameItem->stackable) ||
                                   gameItem->weaponTypeEnum == WeaponType::Ammunition);
    std::shared_ptr<PlayerItem> stack = wholeStack ? playerItemToAddToEq : playerItemToAddToEq->GetSinglePlayerItem();
    if (GetItemQty(*stack) == 0) {
        engine::Log::Info("Item not found in inventory");
        return;
    }
    if (gameItem && !gameItem->fromLevel.empty()) {
        int requiredLevel = 0;
        const std::string& text = gameItem->fromLevel;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), requiredLevel);
        // The whole text has to be a number: "20" asks for level 20, while "20+" stops at the plus
        // sign and sets no level requirement.
        bool isNumber = error == std::errc() && end == text.data() + text.size();
        if (isNumber && CharacterLevel() < requiredLevel) {
            player_feedback::Toast("Your level is too low.", NotificationType::Warning);
            return;
        }
    }
    // An empty vocation means no class restriction.
    if (gameItem && !gameItem->vocation.empty()) {
        auto classes = gameItem->GetCanBeUsedBy();
        if (std::find(classes.begin(), classes.end(), CharacterClass()) == classes.end()) {
            player_feedback::Toast("This item cannot be used by your profession", NotificationType::Normal);
            return;
        }
    }

    std::shared_ptr<PlayerItem>* target = nullptr;
    switch (slotType) {
        case SlotType::TwoHanded:
            // Both hands are emptied into the bag before the new weapon is set; the other way
            // round, the removal would take off the weapon just equipped.
            if (weaponEqItem) RemoveFromEq(SlotType::OneHanded, false);
            if (shieldEqItem) RemoveFromEq(SlotType::Shield, false);
            weaponEqItem = stack;
            shieldEqItem = nullptr;
            TakeFromBag(playerItemToAddToEq, stack);
            PlayerEvents::OnAddToEq(stack);
            return;
        case SlotType::Shield:
            // A two-handed weapon leaves no hand for a shield, so it goes back to the bag first. A
            // one-handed weapon stays on.
            if (weaponEqItem && weaponEqItem->gameItem() && weaponEqItem->gameItem()->slotTypeEnum == SlotType::TwoHanded) {
                RemoveFromEq(SlotType::TwoHanded, false);
            }
            target = &shieldEqItem;
            break;
        default:
            target = SlotFor(slotType);
            break;
    }
    if (target == nullptr) {
        engine::Log::Error("Invalid slot type");
        return;
    }
    // The old stack may merge into the chosen one here. If 30 worn arrows join a chosen stack of
    // 20, that object holds 50 when it is worn, and TakeFromBag then lifts it out of the bag, so
    // none are lost or doubled.
    if (*target) RemoveFromEq(slotType, false);
    *target = stack;
    TakeFromBag(playerItemToAddToEq, stack);
    PlayerEvents::OnAddToEq(stack);
}

void PlayerInventory::RemoveFromEq(SlotType slotType, bool preventAddToInventory) {
    std::shared_ptr<PlayerItem>* slot = SlotFor(slotType);
    if (slot == nullptr) {
        engine::Log::Error("Invalid slot type");
        return;
    }
    // The slot is emptied before the bag changes, so listeners called by AddToInventory already
    // see the item as taken off.
    std::shared_ptr<PlayerItem> stack = std::exchange(*slot, nullptr);
    if (slotType == SlotType::TwoHanded) shieldEqItem = nullptr;
    // With `preventAddToInventory` the stack is dropped instead of returned, and no event is
    // raised.
    if (!stack || preventAddToInventory) return;
    // Taking something off never fails for weight: the character may end above its capacity.
    AddToInventory(stack, true);
    PlayerEvents::OnRemoveFromEq(stack);
}

int PlayerInventory::GetTotalArmor() const {
    return ArmorOf(helmetEqItem) + ArmorOf(armorEqItem) + ArmorOf(legsEqItem) + ArmorOf(bootsEqItem);
}

int PlayerInventory::GetTotalDefense() const { return DefenseOf(shieldEqItem) + DefenseOf(weaponEqItem); }

// Ammunition gives no rarity bonus. The arguments all have the same type, so the compiler would
// not notice two slots being swapped.
RarityBonus PlayerInventory::GetTotalRarityBonus() const {
    return RarityBonusExecutor::GetTotalEqRarityBonus(BonusOf(weaponEqItem), BonusOf(armorEqItem), BonusOf(helmetEqItem),
                                                      BonusOf(shieldEqItem), BonusOf(legsEqItem), BonusOf(bootsEqItem),
                                                      BonusOf(ringEqItem), BonusOf(amuletEqItem));
}

int PlayerInventory::GetTotalGold() const {
    // The coin of quantity 0 only serves to match stacks. A coin the content does not know counts
    // as 0.
    auto held = [this](int coinId) -> int64_t {
        auto coin = KnownCoin(coinId, 0);
        return coin ? GetItemQty(*coin) : 0;
    };
    int64_t total = held(GameItem::GOLD_COIN_ID) + int64_t{100} * held(GameItem::PLATINUM_COIN_ID) +
                    int64_t{10000} * held(GameItem::CRYSTAL_COIN_ID);
    return SaturatedInt(total);
}

// Shows a toast when the gold is short, so it suits a purchase attempt; GetTotalGold answers
// silently.
bool PlayerInventory::HasGold(int amount) const {
    if (GetTotalGold() >= amount) return true;
    player_feedback::Toast("Not enough gold.", NotificationType::Warning);
    return false;
}

bool PlayerInventory::AddGold(int amount, bool preventNotification, bool avoidToCheckCap) {
    if (amount < 0) {
        engine::Log::Warning("Refused to add a negative amount of gold");
        return false;
    }
    auto coins = CoinsOf(amount);
    if (!coins.empty() && !avoidToCheckCap) {
        int64_t weight = 0;
        for (const auto& coin : coins) weight += WeightOf(*coin);
        // All the coins or none: a refusal part-way would leave part of the amount added.
        if (!HasCap(SaturatedInt(weight))) return false;
    }
    // The weight of all coins was checked above or waived by the caller, so each coin is added
    // without another check.
    for (const auto& coin : coins) AddToInventory(coin, true);
    RefreshGoldLabel();
    if (!preventNotification) player_feedback::Toast(fmt::format("+{0} gold.", amount), NotificationType::Normal);
    return true;
}

// Pays by taking every coin out and putting the change back in the fewest coins. Paying 250 with
// one crystal leaves 9750, returned as 97 platinum and 50 gold. Since small coins are exchanged
// too, the stacks in the bag may differ afterwards even for a small price.
bool PlayerInventory::RemoveGold(int amount, bool preventNotification) {
    if (amount < 0) {
        engine::Log::Warning("Refused to remove a negative amount of gold");
        return false;
    }
    int total = GetTotalGold();
    if (amount > total) {
        engine::Log::Warning(fmt::format("Cannot pay {0} gold with {1} gold in the bag", amount, total));
        return false;
    }
    for (int coinId : kCoinIds) {
        auto coin = KnownCoin(coinId, 0);
        if (!coin) continue;
        // Asking for the full held quantity makes the removal clear all stacks of this coin.
        coin->qty = GetItemQty(*coin);
        RemoveFromInventory(coin);
    }
    // The change comes back whatever the weight: paying never loses gold.
    for (const auto& coin : CoinsOf(total - amount)) AddToInventory(coin, true);
    RefreshGoldLabel();
    if (!preventNotification) player_feedback::Toast(fmt::format("-{0} gold.", amount), NotificationType::Normal);
    return true;
}

// Builds a record of the current state; an empty slot is passed on as null, and the character id
// is empty when no character is published.
InventoryEntity PlayerInventory::GetInventoryEntity() const {
    InventoryEntity entity;
    const PlayerCharacter* character = PlayerCharacter::Instance();
    entity.characterId = character ? character->characterId : std::string();
    entity.helmetEqItem = EqItemSaveData::GetFromPlayerItem(helmetEqItem.get());
    entity.armorEqItem = EqItemSaveData::GetFromPlayerItem(armorEqItem.get());
    entity.legsEqItem = EqItemSaveData::GetFromPlayerItem(legsEqItem.get());
    entity.bootsEqItem = EqItemSaveData::GetFromPlayerItem(bootsEqItem.get());
    entity.ringEqItem = EqItemSaveData::GetFromPlayerItem(ringEqItem.get());
    entity.amuletEqItem = EqItemSaveData::GetFromPlayerItem(amuletEqItem.get());
    entity.weaponEqItem = EqItemSaveData::GetFromPlayerItem(weaponEqItem.get());
    entity.shieldEqItem = EqItemSaveData::GetFromPlayerItem(shieldEqItem.get());
    entity.ammoEqItem = EqItemSaveData::GetFromPlayerItem(ammoEqItem.get());
    entity.items.reserve(inventory.size());
    for (const auto& stack : inventory) entity.items.push_back(stack->ToEqItemSaveData());
    return entity;
}

// Adding, removing, equipping and paying do not call this, so the caller posts once after its last
// change. The post is not awaited, and its outcome is not reported here.
void PlayerInventory::SaveInventoryData() const {
    engine::Detach(CharacterRepository().UpdateInventory(GetInventoryEntity()));
}

}  // namespace game
