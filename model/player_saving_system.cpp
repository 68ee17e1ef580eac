/*
 * Turns a server character record into the state of the published character. CheckRecord runs
 * first and converts the names, so a refused record leaves before anything is assigned. LoadData
 * then resets the character, copies the parts, tidies the daily task, timers and battle bars, and
 * builds the item stacks last. Worn items go through UpdatePlayerEqSlot, bag items through the
 * record's own conversion.
 */
#include "model/player_saving_system.h"

#include "engine/core/log.h"
#include "model/eq_item_save_data.h"
#include "model/player_character.h"
#include "model/player_item.h"
#include "net/player_save_data.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <string>
#include <string_view>

namespace game {

namespace {

// The member whose name is exactly `text`; numbers and other letter cases are no names.
template <class E>
std::optional<E> MemberNamed(std::string_view text) {
    std::optional<E> found;
    // The walk over the enumerators cannot stop early, so `!found` keeps the first match. The enum
    // has to be described with Boost.Describe for its names to be visible here.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto member) {
        if (!found && text == member.name) found = member.value;
    });
    return found;
}

// What LoadData takes from a record once it is known to be readable.
struct CheckedNames {
    // Plain values rather than optionals, since the struct is built only after every check has
    // passed.
    CharacterProf prof;
    Guild guild;
    TutorialStep tutorialStep;
};

// `why` must arrive empty, because its being non-empty is what marks a failure. Only the first
// problem is reported. The battle bars and the map progression are not tested here, as LoadData
// has a default for each of them.
std::optional<CheckedNames> CheckRecord(const PlayerSaveData& data, std::string& why) {
    auto prof = MemberNamed<CharacterProf>(data.prof);
    auto guild = MemberNamed<Guild>(data.guild);
    auto tutorialStep = MemberNamed<TutorialStep>(data.tutorialStep);
    if (!prof) why = "the class \"" + data.prof + "\" is no class";
    else if (!guild) why = "the guild \"" + data.guild + "\" is no guild";
    else if (!tutorialStep) why = "the tutorial step \"" + data.tutorialStep + "\" is no step";
    else if (!data.skills) why = "the skills are missing";
    else if (!data.spells) why = "the spells are missing";
    else if (!data.playerInventory) why = "the inventory is missing";
    else if (!data.playerTavern) why = "the tavern is missing";
    else if (!data.complatedQuest) why = "the quest log is missing";
    else if (!data.timeEntry) why = "the timers are missing";
    else if (!data.playerHuntingTask) why = "the hunting task is missing";
    else if (!data.playerDailyTask) why = "the daily task is missing";
    else if (!data.playerCollectTask) why = "the collect task is missing";
    else if (!data.playerBattleConfig) why = "the battle configuration is missing";
    // Past this point all three names and every tested part hold a value, which is what lets
    // LoadData dereference them without asking again.
    if (!why.empty()) return std::nullopt;
    return CheckedNames{*prof, *guild, *tutorialStep};
}

// An empty list first becomes one bar of default slots and then grows like any single bar, ending
// with BATTLE_BAR_SLOTS times BATTLE_BAR_COUNT entries.
std::vector<BattleBarItem> FourBars(std::vector<BattleBarItem> bars) {
    if (bars.empty()) bars.assign(PlayerCharacter::BATTLE_BAR_SLOTS, BattleBarItem{});
    // Only a list of exactly one bar grows to four; any other length is kept as the server sent it.
    if (bars.size() == static_cast<size_t>(PlayerCharacter::BATTLE_BAR_SLOTS)) {
        // Starts at 1 because the entries already in the list are bar 0; each added slot records
        // the number of its bar.
        for (int bar = 1; bar < PlayerCharacter::BATTLE_BAR_COUNT; ++bar) {
            for (int slot = 0; slot < PlayerCharacter::BATTLE_BAR_SLOTS; ++slot) {
                bars.push_back(BattleBarItem{0, std::nullopt, bar});
            }
        }
    }
    return bars;
}

}  // namespace

bool PlayerSavingSystem::LoadData(const PlayerSaveData& data) {
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (character == nullptr) {
        engine::Log::Error("Character data not loaded: no character to load it into");
        return false;
    }
    std::string why;
    auto names = CheckRecord(data, why);
    // Has to stay ahead of the reset below, or a bad record would wipe the character before being
    // refused.
    if (!names) {
        engine::Log::Error("Character data not loaded: " + why);
        return false;
    }

    // A second load (a double tap of Play) starts from a new character: nothing of the previous
    // one stays, and the bag is not appended to twice.
    *character = PlayerCharacter();

    // The reset replaced the contents and not the object, so this reference and other pointers to
    // the character remain valid.
    PlayerCharacter& c = *character;
    c.characterId = data.id;
    c.characterName = data.characterName;
    c.partyId = data.partyId;
    c.prof = names->prof;
    c.exp = data.exp;
    c.hairIndex = data.hairIndex;
    c.hairColorIndex = data.hairColorIndex;
    c.skills = *data.skills;
    c.currentHp = data.currentHp;
    c.currentMana = data.currentMana;
    c.feedTime = data.feedTime;
    c.soulPoints = data.soulPoints;
    c.tokens = data.tokens;
    // A record without bars gives an empty list here, which FourBars fills further down.
    c.battleBarItems = data.battleBarItems.value_or(std::vector<BattleBarItem>{});
    c.spells.clear();
    c.expBoostTime = data.expBoostTime;
    c.expeditionBoostTime = data.expeditionBoostTime;
    c.playerTavern = *data.playerTavern;
    c.guild = names->guild;
    c.lastLocation = data.lastLocation;
    c.huntingTask = *data.playerHuntingTask;
    c.mapProgression = data.playerMapProgression.value_or(PlayerMapProgression{});
    c.dailyTask = *data.playerDailyTask;
    c.playerCollectTask = *data.playerCollectTask;
    c.playerBattleConfig = *data.playerBattleConfig;
    c.warPoints = data.warPoints;
    c.tutorialStep = names->tutorialStep;
    c.questLog = PlayerQuestLog{};
    c.questLog.completedQuests = *data.complatedQuest;
    c.timer = PlayerTimer{};
    c.timer.serializableTimes = *data.timeEntry;
    // The record holds whole spell entities; the character keeps only their names, in the same
    // order.
    for (const SpellEntity& spell : *data.spells) c.spells.push_back(spell.spellName);
    c.dailyTask.Init();
    // Needs the timers copied above. It also posts the list, even when no timer has run out, so
    // each successful load sends a timer update.
    c.timer.RemoveOldTimers();
    c.battleBarItems = FourBars(std::move(c.battleBarItems));

    const InventoryGetEntity& inventory = *data.playerInventory;
    PlayerInventory& bag = c.playerInventory;
    UpdatePlayerEqSlot(bag.helmetEqItem, inventory.helmet);
    UpdatePlayerEqSlot(bag.armorEqItem, inventory.armor);
    UpdatePlayerEqSlot(bag.legsEqItem, inventory.legs);
    UpdatePlayerEqSlot(bag.bootsEqItem, inventory.boots);
    UpdatePlayerEqSlot(bag.ringEqItem, inventory.ring);
    UpdatePlayerEqSlot(bag.amuletEqItem, inventory.amulet);
    UpdatePlayerEqSlot(bag.weaponEqItem, inventory.weapon);
    UpdatePlayerEqSlot(bag.shieldEqItem, inventory.shield);
    UpdatePlayerEqSlot(bag.ammoEqItem, inventory.ammo);
    // As stored: no merging, no capacity test, no item events.
    for (const EqItemSaveData& item : inventory.items) bag.inventory.push_back(item.ToPlayerItem());

    engine::Log::Info("Character data loaded!");
    return true;
}

// A stack already in the slot is rewritten in place, so whoever else shares that object sees the
// new item as well. An absent record only drops the slot's reference, leaving the object to its
// other holders.
void PlayerSavingSystem::UpdatePlayerEqSlot(std::shared_ptr<PlayerItem>& slotRef,
                                            const std::optional<EqItemSaveData>& dbItem) {
    if (!dbItem) {
        slotRef = nullptr;
        return;
    }
    if (!slotRef) slotRef = std::make_shared<PlayerItem>();
    // Must precede the stored numbers, since it may fill in starting charges: for a template with
    // 5 charges and a record with 0, a new stack briefly has 5 and then ends at 0.
    slotRef->SetGameItemById(dbItem->itemId);
    // The stored numbers win over the template's starting charges.
    slotRef->qty = dbItem->qty;
    slotRef->charges = dbItem->charges;
    slotRef->isUsedByCharges = dbItem->isUsedByCharges;
    slotRef->socketId = dbItem->socketId;
    slotRef->socketCharges = dbItem->socketCharges;
    slotRef->rarity = dbItem->rarity;
    slotRef->rarityEffect = dbItem->rarityEffect;
}

}  // namespace game
