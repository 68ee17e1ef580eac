/*
 * Rolls the collect-items offer and measures how far the character's bag satisfies it.
 * GenerateTask fills the record from the crafting, monster and item databases;
 * GetProgressPercentage and HasAllItems then compare the stored items with the bag each time they
 * are asked. Declining and finishing both clear the record and set the same cooldown timer, which
 * ShouldBeVisible reads. Random draws come from the source passed in, so their order is part of
 * the result for a given source.
 */
#include "world/player_collect_task.h"

#include "economy/crafting_database.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "model/item_database.h"
#include "model/monster_database.h"
#include "model/player_character.h"
#include "model/player_item.h"
#include "model/static_reward_formula.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace game {

namespace {

// Item ids kept out of the loot part of an offer.
constexpr int kCoinIds[] = {2148, 2152, 2160};
// Compared with a loot chance divided by 1000: an entry of 3000 is kept, one of 2999 is dropped.
constexpr float kMinLootChancePercent = 3;
constexpr int kCraftedPerOffer = 2;
constexpr int kLootPerOffer = 4;
constexpr int kRewardsPerOffer = 4;

// Orders `list` by one uniform value drawn per entry, in list order.
template <class T>
void OrderByDraws(std::vector<T>& list, RandomSource& random) {
    // A shuffle that takes exactly one draw per entry. The keys are drawn before sorting so that
    // the comparison stays consistent, and the stable sort keeps equal keys in list order, which
    // makes the outcome depend only on the draws.
    std::vector<std::pair<float, T>> keyed;
    keyed.reserve(list.size());
    for (auto& entry : list) keyed.emplace_back(random.Value(), std::move(entry));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    list.clear();
    for (auto& [key, entry] : keyed) list.push_back(std::move(entry));
}

// Looks the name up and asks the bag about a PlayerItem carrying only that game item. An unknown
// name or an absent database counts as 0 owned, so such a requirement stays unmet.
int BagQty(const PlayerCharacter& character, const std::string& itemName) {
    const ItemDatabase* database = ItemDatabase::Instance();
    auto gameItem = database ? database->GetItemByName(itemName) : nullptr;
    if (!gameItem) return 0;
    PlayerItem plain;
    plain.SetGameItem(gameItem);
    return character.playerInventory.GetItemQty(plain);
}

// Each required item once, with the sum of its entries, in the order first required.
std::vector<std::pair<std::string, int>> RequiredByName(const std::vector<PlayerCollectItem>& items) {
    // A list with a linear search, not a map, because the order of first appearance has to
    // survive. Entries of 3 and 4 of the same item become one of 7.
    std::vector<std::pair<std::string, int>> out;
    for (const PlayerCollectItem& entry : items) {
        auto it = std::find_if(out.begin(), out.end(), [&](const auto& p) { return p.first == entry.itemName; });
        if (it == out.end()) {
            out.emplace_back(entry.itemName, entry.qty);
        } else {
            it->second += entry.qty;
        }
    }
    return out;
}

int CharacterLevel() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    return character ? character->GetCurrentLevel() : 1;
}

}  // namespace

bool PlayerCollectTask::ShouldBeVisible() const {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    if (isActive || character == nullptr) return false;
    // A default DateTime stands for no cooldown; this function does not compare the stored time
    // with the clock itself.
    return character->GetCurrentLevel() >= kMinLevel && character->timer.GetTime(kCooldownKey) == engine::DateTime();
}

// The draws run in a fixed order: items, gold, then item rewards. Reordering these steps would
// change the offer a given random source produces.
void PlayerCollectTask::GenerateTask(RandomSource& random) {
    const int level = CharacterLevel();
    items = GetCollectItems(level, random);
    // The upper bound is exclusive, so the factor is 20 to 35: a level 10 character is offered 200
    // to 350 gold.
    goldReward = level * random.Range(20, 36);
    if (auto monster = StaticRewardFormula::GetMonsterDataByPlayerLevel()) {
        expReward = monster->exp * 20;
    } else {
        engine::Log::Warning(
            "No reference monster for the character's level; the collect-items task gives no experience");
        expReward = 0;
    }
    itemsRewards = GenerateItemRewards(random);
}

// Gathers two pools, crafted items and monster loot, then shuffles each and takes its first few.
// The pools are not compared with each other, so an item may be asked for twice; RequiredByName
// merges such entries when the bag is checked.
std::vector<PlayerCollectItem> PlayerCollectTask::GetCollectItems(int playerLevel, RandomSource& random) const {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    const CharacterProf prof = character ? character->prof : CharacterProf::None;
    const ItemDatabase* itemDatabase = ItemDatabase::Instance();

    std::vector<std::string> crafted;
    if (const CraftingDatabase* crafting = CraftingDatabase::Instance()) {
        for (const auto& entry : crafting->craftingTemplates) {
            if (!entry || entry->excludedFromCollectItemsTask || entry->fromLevel > playerLevel) continue;
            // An empty class list means the template is open to everyone. Without a character the
            // class is None, so templates restricted to other classes are left out.
            if (!entry->profs.empty() &&
                std::find(entry->profs.begin(), entry->profs.end(), prof) == entry->profs.end())
                continue;
            auto gameItem = itemDatabase ? itemDatabase->GetItemById(entry->itemId) : nullptr;
            if (!gameItem) {
                engine::Log::Warning("Crafting template of item " + std::to_string(entry->itemId) +
                                     " names an item the item database does not know");
                continue;
            }
            crafted.push_back(gameItem->name);
        }
    }

    std::vector<PlayerCollectItem> loot;
    if (const MonsterDatabase* monsters = MonsterDatabase::Instance()) {
        for (const auto& monster : monsters->GetMonstersFromUnlockedLocationsOnly()) {
            if (!monster) continue;
            for (const MonsterLoot& entry : monster->loot) {
                auto gameItem = itemDatabase ? itemDatabase->GetItemById(entry.id) : nullptr;
                if (!gameItem) {
                    engine::Log::Warning("Monster " + monster->name + " drops item " + std::to_string(entry.id) +
                                         ", which the item database does not know");
                    continue;
                }
                if (std::find(std::begin(kCoinIds), std::end(kCoinIds), gameItem->id) != std::end(kCoinIds)) continue;
                if (static_cast<float>(entry.chance) / 1000.0f < kMinLootChancePercent) continue;
                // The first monster that drops an item decides its quantity. Later duplicates are
                // skipped before the draw below, so they use up no random value.
                if (std::any_of(loot.begin(), loot.end(), [&](const auto& c) { return c.itemName == gameItem->name; }))
                    continue;
                // Equipment is asked for in ones or twos. Other loot comes in tens: a countMax of
                // 5 draws 1 to 4, so 10 to 40 pieces.
                const int qty = gameItem->IsEqItem() ? random.Range(1, 3) : random.Range(1, entry.countMax) * 10;
                loot.push_back({gameItem->name, qty});
            }
        }
    }

    std::vector<PlayerCollectItem> out;
    if (!crafted.empty()) {
        // Shuffling before the cut gives each candidate a chance. A pool smaller than the limit is
        // used whole, and an empty one adds nothing. Crafted quantities are 2 to 12.
        OrderByDraws(crafted, random);
        for (size_t i = 0; i < crafted.size() && i < kCraftedPerOffer; ++i)
            out.push_back({crafted[i], random.Range(2, 13)});
    }
    if (!loot.empty()) {
        OrderByDraws(loot, random);
        for (size_t i = 0; i < loot.size() && i < kLootPerOffer; ++i) out.push_back(loot[i]);
    }
    return out;
}

// Shuffles the known candidates and keeps the first four. The quantity is drawn only for a reward
// that is kept; if the item database knows fewer than four candidates, the offer has fewer
// rewards.
std::vector<PlayerCollectItem> PlayerCollectTask::GenerateItemRewards(RandomSource& random) const {
    auto candidates = GetPossibleItemRewards();
    OrderByDraws(candidates, random);
    std::vector<PlayerCollectItem> out;
    for (const PlayerCollectItem& candidate : candidates) {
        if (out.size() >= kRewardsPerOffer) break;
        if (std::any_of(out.begin(), out.end(), [&](const auto& r) { return r.itemName == candidate.itemName; }))
            continue;
        out.push_back({candidate.itemName, random.Range(1, 4)});
    }
    return out;
}

std::vector<PlayerCollectItem> PlayerCollectTask::GetPossibleItemRewards() const {
    std::vector<PlayerCollectItem> out;
    const ItemDatabase* database = ItemDatabase::Instance();
    for (const char* name : PlayerCollectTask::kRewardCandidates) {
        if (database == nullptr || !database->GetItemByName(name)) {
            engine::Log::Warning(std::string("Collect-items reward \"") + name +
                                 "\" is not an item of the item database");
            continue;
        }
        // The 0 is a placeholder: GenerateItemRewards takes only the name and draws the quantity
        // itself.
        out.push_back({name, 0});
    }
    return out;
}

int PlayerCollectTask::GetProgressPercentage() const {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    int required = 0;
    int owned = 0;
    for (const auto& [name, qty] : RequiredByName(items)) {
        required += qty;
        // Capped per item, so a surplus of one cannot stand in for another. Needing 4 and 12 with
        // 10 and 3 in the bag counts 4 + 3 = 7 of 16, which is 43.75 and shows as 44.
        owned += std::min(qty, character ? BagQty(*character, name) : 0);
    }
    // No requirements means no progress, and it keeps the division below from having a zero
    // divisor.
    if (required == 0) return 0;
    const float percentage = static_cast<float>(owned) / static_cast<float>(required) * 100.0f;
    // Rounding can reach 100 with something still missing, as 299 of 300 does, so HasAllItems is
    // the exact test.
    return static_cast<int>(std::nearbyint(percentage));
}

// With a character but no required items there is nothing to fail and the answer is true, although
// the percentage is 0 in that case.
bool PlayerCollectTask::HasAllItems() const {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    if (character == nullptr) return false;
    for (const auto& [name, qty] : RequiredByName(items))
        if (BagQty(*character, name) < qty) return false;
    return true;
}

// Clears the record only; the cooldown timer is left alone, and the callers below set it
// afterwards.
void PlayerCollectTask::Reset() {
    isActive = false;
    items = {};
    goldReward = 0;
    expReward = 0;
    itemsRewards = {};
}

// Works without a character too: the record is cleared, only the cooldown is not set. Finish
// shares the timer key, so whichever runs last decides when the cooldown ends.
void PlayerCollectTask::DontTakeItNow() {
    Reset();
    if (auto* character = PlayerCharacter::Instance())
        character->timer.SetTime(kCooldownKey, engine::DateTime::Now().AddMinutes(kDeclineCooldownMinutes));
}

void PlayerCollectTask::Finish() {
    Reset();
    if (auto* character = PlayerCharacter::Instance())
        character->timer.SetTime(kCooldownKey, engine::DateTime::Now().AddMinutes(kFinishCooldownMinutes));
}

}  // namespace game
