/*
 * Derives a character's level, limits and bonuses from experience, class and equipment, and
 * changes its points, spells, battle bars, tutorial step, party and guild. The level is recounted
 * from `exp` whenever it is needed here, and the hp, mana and capacity limits follow from it.
 * Changes are made to the local fields first; several then start a detached repository update,
 * whose result the caller does not see.
 */
#include "model/player_character.h"

#include "engine/core/log.h"
#include "model/base_formulas.h"
#include "model/game_item.h"
#include "model/player_feedback.h"
#include "model/player_item.h"
#include "net/character_repository.h"
#include "net/game_settings.h"
#include "net/guild_repository.h"
#include "social/multiplayer_client.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {

// A limit is perLevel times the level plus one of the two constants. A Knight has 15 * 8 + 145 =
// 265 hp at level 8 and 15 * 9 + 105 = 240 at level 9.
struct ClassNumbers {
    int perLevel;
    int belowLevel9;
    int fromLevel9;
};

// The constants drop at level 9, so every limit falls there once.
int LimitAt(ClassNumbers numbers, int level) {
    return numbers.perLevel * level + (level < 9 ? numbers.belowLevel9 : numbers.fromLevel9);
}

ClassNumbers HpNumbers(CharacterProf prof) {
    switch (prof) {
        case CharacterProf::Knight: return {15, 145, 105};
        case CharacterProf::Archer: return {10, 145, 105};
        default: return {5, 145, 105};
    }
}

ClassNumbers ManaNumbers(CharacterProf prof) {
    switch (prof) {
        case CharacterProf::Archer: return {15, 50, 10};
        case CharacterProf::Druid:
        case CharacterProf::Sorcerer: return {30, 50, 10};
        default: return {5, 50, 10};
    }
}

ClassNumbers CapacityNumbers(CharacterProf prof) {
    switch (prof) {
        case CharacterProf::Knight: return {25, 470, 430};
        case CharacterProf::Archer: return {20, 470, 430};
        default: return {10, 470, 430};
    }
}

// An empty slot, or an item without its game item, counts as not holding it.
bool HoldsItem(const std::shared_ptr<PlayerItem>& slot, int itemId) {
    return slot && slot->gameItem() && slot->gameItem()->id == itemId;
}

}  // namespace

PlayerCharacter::PlayerCharacter() = default;

PlayerCharacter::~PlayerCharacter() {
    if (instance_ == this) instance_ = nullptr;
}

void PlayerCharacter::SetInstance(std::shared_ptr<PlayerCharacter> character) {
    // The raw pointer is taken before the move empties `character`. It also changes before the
    // former character is released below, whose destructor then leaves it alone.
    instance_ = character.get();
    keepAlive_ = std::move(character);
}

void PlayerCharacter::Init() {
    if (instance_ != nullptr) return;
    instance_ = this;
    // Null when no shared pointer owns this character; it is then published without being kept
    // alive.
    keepAlive_ = weak_from_this().lock();
}

bool PlayerCharacter::LoadCharacter(const PlayerSaveData& data) {
    // Published first, so an instance exists while LoadData runs; one published earlier stays in
    // place.
    Init();
    return playerSavingSystem.LoadData(data);
}

// Raises `currentLevel` in place from the value passed in and never lowers it. One call may climb
// several levels, and experience equal to a threshold is enough to pass it.
void PlayerCharacter::IsNextLevelUp(int& currentLevel, int exp) {
    BaseFormulas formulas;
    // Beyond the last positive threshold the count would run on over wrapped ones, for ever for
    // most experience values.
    while (currentLevel < BaseFormulas::MAX_LEVEL && exp >= formulas.ExpToNextLevel(currentLevel)) ++currentLevel;
}

int PlayerCharacter::_GetCurrentLevel(int exp) {
    int level = 1;
    IsNextLevelUp(level, exp);
    return level;
}

// Zero or a negative `forceExp` means the character's own experience.
int PlayerCharacter::GetCurrentLevel(int forceExp) const { return _GetCurrentLevel(forceExp > 0 ? forceExp : exp); }

int PlayerCharacter::_GetMaxHp(CharacterProf prof, int exp, int forceLevel) {
    // A positive `forceLevel` takes precedence, and `exp` is then not looked at.
    int level = forceLevel > 0 ? forceLevel : _GetCurrentLevel(exp);
    return LimitAt(HpNumbers(prof), level);
}

int PlayerCharacter::GetMaxHp(CharacterProf forceProf, int forceLevel) const {
    return _GetMaxHp(forceProf == CharacterProf::None ? prof : forceProf, exp, forceLevel);
}

int PlayerCharacter::_GetMaxMana(CharacterProf prof, int exp) { return LimitAt(ManaNumbers(prof), _GetCurrentLevel(exp)); }

int PlayerCharacter::GetMaxMana() const { return _GetMaxMana(prof, exp); }

int PlayerCharacter::GetCap() const {
    // A level 10 Knight has (25 * 10 + 430) * 100 = 68,000 before the carried total is taken off;
    // the result is negative when more than that is carried.
    return LimitAt(CapacityNumbers(prof), GetCurrentLevel()) * 100 - playerInventory.GetTotalInventoryAndEqCap();
}

bool PlayerCharacter::IsLevelGap() const {
    if (GameSettings::Current().IS_DEV) return false;
    // Strictly above: a character at exactly LEVEL_CAP still gains experience.
    return GetCurrentLevel() > LEVEL_CAP;
}

int PlayerCharacter::GetDodge() const {
    int dodge = 0;
    if (HoldsItem(playerInventory.bootsEqItem, 2195)) dodge += 5;
    // The ring counts only while it has charges. HoldsItem has to come first, as it proves the
    // slot is filled before `charges` is read.
    if (HoldsItem(playerInventory.ringEqItem, 2169) && playerInventory.ringEqItem->charges > 0) dodge += 5;
    return dodge;
}

int PlayerCharacter::GetExpBoostRate() const { return expBoostTime > 0 ? 2 : 1; }

bool PlayerCharacter::AddExp(int expEntry) {
    // The cap is tested before the addition only, so one call may carry past it.
    if (IsLevelGap()) return false;
    // Both steps drop the fraction: an entry of 105 gives 115, and a bonus of 50 percent then
    // makes 172 out of 172.5.
    int entry = static_cast<int>(static_cast<float>(expEntry) * 1.1f);
    int extraExpPercent = playerInventory.GetTotalRarityBonus().extraExpPercent;
    if (extraExpPercent >= 1) {
        float factor = static_cast<float>(extraExpPercent) / 100.0f + 1.0f;
        entry = static_cast<int>(factor * static_cast<float>(entry));
    }
    int oldLevel = GetCurrentLevel();
    // Summed in 64 bits and clamped, because overflowing an int is undefined; experience stops at
    // the int maximum instead of wrapping.
    int64_t total = static_cast<int64_t>(exp) + entry;
    exp = static_cast<int>(std::clamp<int64_t>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    int newLevel = GetCurrentLevel();
    player_feedback::RefreshExpSlider();
    return newLevel > oldLevel;
}

void PlayerCharacter::IncrementCurrentHp(int value) {
    currentHp += value;
    // Only the upper end is bounded here; a negative value lowers the hp without a floor.
    currentHp = std::min(currentHp, _GetMaxHp(prof, exp, 0));
}

void PlayerCharacter::IncrementCurrentMana(int value) {
    currentMana += value;
    currentMana = std::min(currentMana, _GetMaxMana(prof, exp));
}

void PlayerCharacter::AddSoulPoints(int value) { soulPoints = std::min(soulPoints + value, MAX_SOUL_POINTS); }

bool PlayerCharacter::ConsumeSoulPoints(int value) {
    if (value < 0) {
        // Spending a negative amount would credit it.
        engine::Log::Warning("Refused to consume a negative amount of soul points");
        return false;
    }
    // Tested before anything changes, so a refusal leaves the points as they were and sends no
    // update.
    if (soulPoints < value) {
        player_feedback::Toast("Not enough Soul Points!", NotificationType::Error);
        return false;
    }
    soulPoints = std::max(soulPoints - value, 0);
    player_feedback::RefreshSoulPointsLabel();
    // Not awaited: true means the points were taken locally, not that the server has stored them.
    engine::Detach(CharacterRepository().UpdateCharacterBaseData());
    return true;
}

bool PlayerCharacter::ConsumeTokens(int value) {
    if (value < 0) {
        engine::Log::Warning("Refused to consume a negative amount of tokens");
        return false;
    }
    if (tokens < value) {
        player_feedback::Toast("Not enough Tokens!", NotificationType::Error);
        return false;
    }
    tokens = std::max(tokens - value, 0);
    engine::Detach(CharacterRepository().UpdateCharacterBaseData());
    return true;
}

void PlayerCharacter::LearnSpell(const std::string& spellName) {
    // A known spell ends here, without a second entry, a toast or an update.
    if (std::find(spells.begin(), spells.end(), spellName) != spells.end()) return;
    spells.push_back(spellName);
    player_feedback::Toast("You have learned new spell!", NotificationType::Normal);
    engine::Detach(CharacterRepository().UpdateSpells());
}

BattleBarItem* PlayerCharacter::BattleBarSlot(int index) {
    if (index < 0) return nullptr;
    // The index runs on across the bars: with ten slots to a bar, 23 is the fourth entry of bar 2.
    const int bar = index / BATTLE_BAR_SLOTS;
    int slot = index % BATTLE_BAR_SLOTS;
    // The bar's slots are its entries in list order, as GetActiveBattleBar shows them; a list
    // of another length than forty still addresses only entries it holds.
    for (BattleBarItem& entry : battleBarItems) {
        if (entry.barId != bar) continue;
        // Counts down over this bar's entries only, comparing before it decrements, so slot 0 is
        // the first match. The pointer returned goes stale once the list reallocates.
        if (slot-- == 0) return &entry;
    }
    return nullptr;
}

void PlayerCharacter::SetBattleBarSlot(int index, BattleBarItem item) {
    BattleBarItem* entry = BattleBarSlot(index);
    if (entry == nullptr) {
        engine::Log::Warning("Battle bar slot " + std::to_string(index) + " does not exist");
        return;
    }
    *entry = std::move(item);
    engine::Detach(CharacterRepository().UpdateBattleBar());
}

void PlayerCharacter::AddToBattleBar(int index, int itemId, std::optional<std::string> spellName) {
    // The bar id is derived from the index because look-ups filter on it; another value would move
    // the entry to a different bar.
    SetBattleBarSlot(index, BattleBarItem{itemId, std::move(spellName), index / BATTLE_BAR_SLOTS});
}

void PlayerCharacter::RemoveFromBattleBar(int index) {
    // The entry is blanked, not erased: erasing it would shift the bar's later slots down by one.
    SetBattleBarSlot(index, BattleBarItem{0, std::nullopt, index / BATTLE_BAR_SLOTS});
}

std::vector<BattleBarItem> PlayerCharacter::GetActiveBattleBar() const {
    std::vector<BattleBarItem> bar;
    for (const BattleBarItem& entry : battleBarItems) {
        if (entry.barId == playerBattleConfig.activeBattleBar) bar.push_back(entry);
    }
    return bar;
}

void PlayerCharacter::SetTutorialStep(TutorialStep step, TutorialStep onlyIf, bool refreshUiComponents,
                                      std::function<void()> callbackIfSet) {
    // None as `onlyIf` means no condition. On a mismatch nothing happens at all, and the callback
    // is not run either.
    if (onlyIf != TutorialStep::None && onlyIf != tutorialStep) return;
    tutorialStep = step;
    engine::Detach(CharacterRepository().UpdateCharacterTutorialStep());
    if (refreshUiComponents) {
        player_feedback::RefreshTutorialComponents();
    }
    if (callbackIfSet) callbackIfSet();
}

// An absent id and an empty one both mean no party; LeaveFromParty writes the empty one.
bool PlayerCharacter::IsInParty() const { return partyId && !partyId->empty(); }

bool PlayerCharacter::IsPartyOwner() const {
    auto* client = MultiplayerClient::Instance();
    if (client == nullptr) return false;
    std::optional<std::string> owner = client->PartyRoomHandler().Owner();
    return owner && *owner == characterId;
}

engine::Task<> PlayerCharacter::LeaveFromParty() {
    // Keeps the character alive until the reply, should it stop being the instance meanwhile.
    std::shared_ptr<PlayerCharacter> keep = weak_from_this().lock();
    // Cleared before the request, so IsInParty turns false at once, whatever the reply.
    partyId = std::string();
    co_await CharacterRepository().UpdatePartyId(std::string());
}

engine::Task<> PlayerCharacter::TryToAssignToGuild() {
    // Level 10 is the first that qualifies, and a character with a guild sends no request.
    if (guild != Guild::None || GetCurrentLevel() <= 9) co_return;
    // Held across the wait, since `guild` is written after the reply.
    std::shared_ptr<PlayerCharacter> keep = weak_from_this().lock();
    player_feedback::ShowGlobalLoader();
    auto reply = co_await GuildRepository().AssignToGuild();
    // On a failure or an answer of None the guild stays None, so a later call can ask again. The
    // loader is hidden on either outcome.
    if (reply.success && reply.data && reply.data->result != Guild::None) {
        // The server made the assignment; nothing to post.
        guild = reply.data->result;
        player_feedback::OpenGuildAssignment(guild);
    }
    player_feedback::HideGlobalLoader();
}

bool PlayerCharacter::CanStartBattle() const {
    // Hp is tested first, so a character failing both conditions sees only this toast.
    if (currentHp < MIN_HP_TO_START_BATTLE) {
        player_feedback::Toast("You need at least 20 HP to start battle!", NotificationType::Error);
        return false;
    }
    if (!playerInventory.weaponEqItem || !playerInventory.weaponEqItem->gameItem()) {
        player_feedback::Toast("You cannot fight without weapon!", NotificationType::Error);
        return false;
    }
    return true;
}

}  // namespace game
