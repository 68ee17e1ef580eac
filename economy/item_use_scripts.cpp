/*
 * Holds what happens when a reward item is used: each Exec works out an amount or picks an item,
 * credits the player and shows a toast. Item and coin rewards go through Give, which puts a new
 * stack into the bag; experience, skills and points are changed on PlayerCharacter directly. The
 * scripts ignore the stack passed to them, so using it up is left to the caller.
 * RegisterItemUseScripts has to run before they can be found by name.
 */
#include "economy/item_use_scripts.h"

#include <fmt/format.h>

#include <array>
#include <string>

#include "battle/idle_battle_timer_rewards_manager.h"
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "model/item_database.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "model/player_item.h"
#include "model/static_reward_formula.h"
#include "net/character_repository.h"
#include "ui/translation_manager.h"
#include "ui/ui_controller.h"

namespace game {

namespace {

// These strings are the lookup keys for GetItemByName, so they must match the item data. The array
// size must equal the number of names: a larger one would add null entries that the roll could
// pick.
constexpr std::array<const char*, 11> kMysticPouchNames = {
    "club ring",   "sword ring", "axe ring",          "energy ring",       "life ring",        "ring of healing",
    "might ring",  "time ring",  "amulet of healing", "protection amulet", "stone skin amulet"};
constexpr std::array<const char*, 5> kSmallRunesBagNames = {"light magic missile rune", "intense healing rune",
                                                            "fireball rune", "fire field rune", "energy field rune"};

void Say(const std::string& text) { player_feedback::Toast(text, NotificationType::Normal); }

// Gives 0 when there is no character, which makes the gold bags worth 0.
int Level() {
    auto* character = PlayerCharacter::Instance();
    return character != nullptr ? character->GetCurrentLevel() : 0;
}

// The reward's template, or none (with a warning) when the item file lacks the name.
std::shared_ptr<const GameItem> RewardItem(const char* name) {
    auto* database = ItemDatabase::Instance();
    auto item = database != nullptr ? database->GetItemByName(name) : nullptr;
    if (item == nullptr) engine::Log::Warning(std::string("Reward item \"") + name + "\" is not in the item database");
    return item;
}

// Rewards enter the bag whatever it weighs: the bag or pouch has already been used up, so a
// refusal would lose the reward.
void Give(std::shared_ptr<const GameItem> item, int qty) {
    auto* character = PlayerCharacter::Instance();
    if (character == nullptr) return;
    auto stack = std::make_shared<PlayerItem>();
    stack->SetGameItem(std::move(item));
    stack->qty = qty;
    character->playerInventory.AddToInventory(stack, true);
}

// As the bag's own gold path (the fewest coins and its toast), without its capacity test.
void GiveGold(int amount) {
    // Splits from the largest coin down: 12345 becomes 1 crystal, 23 platinum and 45 gold coins.
    // The order of the table matters, and the unit of 1 at its end leaves no remainder. An amount
    // of 0 is allowed; it adds no coins and still shows the toast.
    auto* database = ItemDatabase::Instance();
    if (amount < 0 || database == nullptr) return;
    const std::pair<int, int> coins[] = {
        {GameItem::CRYSTAL_COIN_ID, 10000}, {GameItem::PLATINUM_COIN_ID, 100}, {GameItem::GOLD_COIN_ID, 1}};
    int rest = amount;
    for (const auto& [id, unit] : coins) {
        const int count = rest / unit;
        rest %= unit;
        if (count > 0)
            if (auto coin = database->GetItemById(id)) Give(coin, count);
    }
    player_feedback::RefreshGoldLabel();
    Say(fmt::format("+{0} gold.", amount));
}

void RollItemOf(const char* name, int qty) {
    if (auto item = RewardItem(name)) {
        // The pointer is copied, not moved, because the toast below still reads the name.
        Give(item, qty);
        Say(fmt::format("Claimed {0}x {1}!", qty, item->name));
    }
}

}  // namespace

void EchoOfTime::Exec(std::shared_ptr<PlayerItem>) {
    auto* character = PlayerCharacter::Instance();
    if (character == nullptr) return;
    // The rates are taken once, before AddExp, so a level gained here does not change the other
    // rewards.
    IdleBattleRewardPerSecond r = IdleBattleTimerRewardsManager::GetRewardPerSecond();
    // Half an hour of idle battle at the current rates. The casts drop the fraction: 0.35 gold per
    // second gives 630, while a rate under 1/1800 gives nothing.
    constexpr float kSeconds = 1800;
    const int exp = static_cast<int>(r.exp * kSeconds);
    const int gold = static_cast<int>(r.gold * kSeconds);
    const int fightingHits = static_cast<int>(r.fightingHits * kSeconds);
    const int shieldingHits = static_cast<int>(r.shieldingHits * kSeconds);
    character->AddExp(exp);
    GiveGold(gold);
    // The same number counts as weapon hits for Knight and Archer but as mana spent for Druid and
    // Sorcerer. Another profession gets neither, though the shielding hits below go to everyone.
    switch (character->prof) {
        case CharacterProf::Knight:
        case CharacterProf::Archer: character->skills.AddHitsToSkill(fightingHits, WeaponType::None); break;
        case CharacterProf::Druid:
        case CharacterProf::Sorcerer: character->skills.AddManaSpentToSkill(fightingHits); break;
        default: break;
    }
    character->skills.AddHitsToSkill(shieldingHits, WeaponType::Shield);
    Say(fmt::format("{0} {1} exp, fighting skill, shielding skill, magic skill.",
                    TranslationManager::Translate("Rewards:"), exp));
}

void ExpScroll::Exec(std::shared_ptr<PlayerItem>) {
    auto* character = PlayerCharacter::Instance();
    if (character == nullptr) return;
    // Worth 5 to 10 kills of the monster that fits the player's level: a roll of 7 with a monster
    // of 40 exp gives 280. Without such a monster the scroll gives 0.
    const int k = Roll(5, 10);
    auto monster = StaticRewardFormula::GetMonsterDataByPlayerLevel();
    const int exp = k * (monster != nullptr ? monster->exp : 0);
    const bool levelUp = character->AddExp(exp);
    Say(fmt::format("+{0} exp!", exp));
    // AddExp reports whether a level was gained; the popup opens only then, after the experience
    // toast.
    if (levelUp)
        if (auto* registry = UiController::Instance()) registry->OpenLevelUpPopup();
}

void GoldBag::Exec(std::shared_ptr<PlayerItem>) {
    // Scales with level: level 8 and a roll of 15 give 120 gold, paid as 1 platinum and 20 gold
    // coins.
    const int gold = Level() * Roll(10, 20);
    GiveGold(gold);
    Say(fmt::format("+{0} gold!", gold));
}

void SmallGoldBag::Exec(std::shared_ptr<PlayerItem>) {
    // The range overlaps the larger bag's, so at the same level a high roll here (15 per level)
    // beats a low one there (10 per level).
    const int gold = Level() * Roll(5, 15);
    GiveGold(gold);
    Say(fmt::format("+{0} gold!", gold));
}

void MysticPouch::Exec(std::shared_ptr<PlayerItem>) {
    // Roll includes both ends, hence the size minus 1. Taking the bound from the array keeps it
    // right when names are added.
    const char* name = kMysticPouchNames[static_cast<size_t>(Roll(0, static_cast<int>(kMysticPouchNames.size()) - 1))];
    auto item = RewardItem(name);
    if (item == nullptr) return;
    // A fresh piece: the template's charges, not used up.
    Give(item, 1);
    Say(TranslationManager::Translate("Rewards:") + " 1x " + item->name + ".");
}

// The first roll picks the kind, the second the amount, so one bag holds 2 to 10 potions of a
// single kind.
void SmallPotionsBag::Exec(std::shared_ptr<PlayerItem>) {
    const char* name = Roll(0, 1) == 0 ? "life potion" : "mana potion";
    const int qty = Roll(2, 10);
    RollItemOf(name, qty);
}

void SmallRunesBag::Exec(std::shared_ptr<PlayerItem>) {
    const char* name = kSmallRunesBagNames[static_cast<size_t>(Roll(0, static_cast<int>(kSmallRunesBagNames.size()) - 1))];
    // All pieces are of the one rune picked above, not a mix.
    const int qty = Roll(10, 20);
    RollItemOf(name, qty);
}

void SoulPointsElixir::Exec(std::shared_ptr<PlayerItem>) {
    auto* character = PlayerCharacter::Instance();
    if (character == nullptr) return;
    const int points = Roll(20, 30);
    character->AddSoulPoints(points);
    // Started after the points are added, since the request is given no amount. It is not awaited,
    // so the label and toast do not wait for the server.
    engine::Detach(CharacterRepository().UpdateCharacterBaseData());
    player_feedback::RefreshSoulPointsLabel();
    Say(fmt::format("+{0} Soul Points!", points));
}

void TavernPointsElixir::Exec(std::shared_ptr<PlayerItem>) {
    auto* character = PlayerCharacter::Instance();
    if (character == nullptr) return;
    const int points = Roll(20, 30);
    // Tavern points are part of the tavern state, so they are sent with UpdateTavern and not with
    // the character's base data.
    character->playerTavern.points += points;
    engine::Detach(CharacterRepository().UpdateTavern());
    Say(fmt::format("+{0} Tavern Points!", points));
}

// Each entry pairs a key with a factory that makes a new script object per call. A new script
// needs a line here besides its class.
void RegisterItemUseScripts() {
    RegisterItemUseScript("EchoOfTime", [] { return std::make_shared<EchoOfTime>(); });
    RegisterItemUseScript("ExpScroll", [] { return std::make_shared<ExpScroll>(); });
    RegisterItemUseScript("GoldBag", [] { return std::make_shared<GoldBag>(); });
    RegisterItemUseScript("SmallGoldBag", [] { return std::make_shared<SmallGoldBag>(); });
    RegisterItemUseScript("MysticPouch", [] { return std::make_shared<MysticPouch>(); });
    RegisterItemUseScript("SmallPotionsBag", [] { return std::make_shared<SmallPotionsBag>(); });
    RegisterItemUseScript("SmallRunesBag", [] { return std::make_shared<SmallRunesBag>(); });
    RegisterItemUseScript("SoulPointsElixir", [] { return std::make_shared<SoulPointsElixir>(); });
    RegisterItemUseScript("TavernPointsElixir", [] { return std::make_shared<TavernPointsElixir>(); });
}

}  // namespace game
