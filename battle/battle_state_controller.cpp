/*
 * Turns the played character, encounter monsters and party players into the battle states that the
 * fight runs on. The player's state is built from worn equipment and skills and shares the item
 * objects with the character. Enemy-side states are copied from monster data, numbered from 2 and
 * appended to one list; party players among them also get items rebuilt from their saved
 * inventory. The two static builders only return a state, while the other creating methods store
 * it in the controller. Ring charges are spent on the character's own item.
 */
#include "battle/battle_state_controller.h"

#include "battle/encounter.h"
#include "model/game_item.h"
#include "model/item_database.h"
#include "model/monster_database.h"
#include "model/player_character.h"
#include "model/player_item.h"
#include "net/character_entity.h"
#include "ui/game_controller.h"

#include <optional>

namespace game {

namespace {

// Party players' weapons always have their soulshard to hand.
constexpr int kPartyPlayerSocketCharges = 1000;

// Gives null when the database is not there, which leaves a socket empty.
std::shared_ptr<const GameItem> ItemById(int id) {
    ItemDatabase* items = ItemDatabase::Instance();
    return items ? items->GetItemById(id) : nullptr;
}

// An absent entry or an id of 0 or less means an empty slot and gives null. Otherwise a new item
// is made from the template id and the saved charges; socket and rarity are left to the caller,
// which fills them for the weapon.
std::shared_ptr<PlayerItem> PartyPlayerItem(const std::optional<EqItemSaveData>& entry) {
    if (!entry || entry->itemId <= 0) return nullptr;
    auto item = std::make_shared<PlayerItem>();
    item->SetGameItemById(entry->itemId);
    item->charges = entry->charges;
    item->isUsedByCharges = entry->isUsedByCharges;
    return item;
}

}  // namespace

// The totals belong to one battle, so they go back to 0 together with the new state.
void BattleStateController::CreatePlayerState() {
    totalPlayerBattleHits = 0;
    totalPlayerManaSpent = 0;
    totalPlayerShieldHits = 0;
    playerBattleState = CreatePlayerBattleState();
}

// Without a character the result is a blank state, not null, so callers can read it but find
// zeros.
std::shared_ptr<BattleState> BattleStateController::CreatePlayerBattleState() {
    auto state = std::make_shared<BattleState>();
    const PlayerCharacter* character = PlayerCharacter::Instance();
    if (!character) return state;
    const PlayerInventory& eq = character->playerInventory;

    int attack = 0;
    std::string element = "none";
    std::shared_ptr<const GameItem> socket;
    // With no weapon, or one without a template, attack stays 0, the element stays "none" and no
    // socket is looked up.
    if (const PlayerItem* weapon = eq.weaponEqItem.get(); weapon && weapon->gameItem()) {
        attack = weapon->GetAttack();
        element = weapon->gameItem()->element;
        const PlayerItem* ammo = eq.ammoEqItem.get();
        // Ammunition replaces the weapon's attack and element instead of adding to them: a weapon
        // of 5 with ammunition of 30 hits with 30. When the ammo slot is empty or its quantity is
        // 0, the weapon's own values stand.
        if (weapon->gameItem()->IsAmmoRequiredToAttack() && ammo && ammo->gameItem() && ammo->qty >= 1) {
            attack = ammo->GetAttack();
            element = ammo->gameItem()->element;
        }
        // A socketed item counts while it has charges left; at 0 charges the state is built
        // without it.
        if (weapon->socketId > 0 && weapon->socketCharges > 0) socket = ItemById(weapon->socketId);
    }

    state->turnBattleCharacterIndex = 1;
    state->multiplayerId = character->characterId;
    state->isMonster = false;
    state->isPlayer = true;
    state->isFakeMonster = false;
    state->name = character->characterName;
    state->currentHp = character->currentHp;
    state->maxHp = character->GetMaxHp();
    state->currentMana = character->currentMana;
    state->maxMana = character->GetMaxMana();
    state->level = character->GetCurrentLevel();
    state->magicLevel = character->skills.GetTotalMagicLevel();
    state->armor = eq.GetTotalArmor();
    state->defense = eq.GetTotalDefense();
    state->weaponDmg = attack;
    // The worn stacks themselves: charges used in battle are the character's.
    state->weaponItem = eq.weaponEqItem;
    state->shieldItem = eq.shieldEqItem;
    state->amuletItem = eq.amuletEqItem;
    state->ringItem = eq.ringEqItem;
    state->ammoItem = eq.ammoEqItem;
    state->helmetItem = eq.helmetEqItem;
    state->armorItem = eq.armorEqItem;
    state->legsItem = eq.legsEqItem;
    state->bootsItem = eq.bootsEqItem;
    state->shieldingSkill = character->skills.shielding;
    state->attackingSkill = character->skills.GetAttackingSkill();
    state->minAtk = 0;
    state->maxAtk = 0;
    state->attackInterval = 2000;
    state->weaponElement = element;
    state->socketGameItem = socket;
    return state;
}

void BattleStateController::CreateEnemiesBattleStates(const Encounter& encounter) {
    // The index rises only when a state is registered. A list of monster, null, monster therefore
    // gets 2 and 3, with no gap in the turn order.
    int turnIndex = 2;
    if (encounter.isMultiplayerBattle) {
        MonsterDatabase* monsters = MonsterDatabase::Instance();
        for (const auto& entry : encounter.multiplayerMonsters) {
            // In a party battle the entries carry names, so the data is looked up here; an unknown
            // name is skipped. The entry's uniqId becomes the state's multiplayerId, by which
            // messages name the combatant.
            auto data = monsters ? monsters->GetMonsterByName(entry.monsterName) : nullptr;
            if (!data) continue;
            RegisterEnemyBattleState(*data, turnIndex++, false, 0, entry.uniqId);
        }
        // A party battle takes its enemies from the shared list alone; going on would add
        // encounter.monsters as well.
        return;
    }
    for (const auto& data : encounter.monsters) {
        if (!data) continue;
        RegisterEnemyBattleState(*data, turnIndex++, false, 0, "");
    }
}

void BattleStateController::RegisterEnemyBattleState(const MonsterData& monsterData, int turnIndex, bool isSummon,
                                                     int summonOwnerTurnIndex, const std::string& multiplayerId) {
    // Appends without checking the turn index, so the caller must pass one that is not taken yet.
    enemiesBattleStates.push_back(
        CreateEnemyBattleState(monsterData, turnIndex, isSummon, summonOwnerTurnIndex, multiplayerId));
}

std::shared_ptr<BattleState> BattleStateController::CreateEnemyBattleState(const MonsterData& monsterData,
                                                                           int turnIndex, bool isSummon,
                                                                           int summonOwnerTurnIndex,
                                                                           const std::string& multiplayerId) {
    auto state = std::make_shared<BattleState>();
    state->multiplayerId = multiplayerId;
    state->turnBattleCharacterIndex = turnIndex;
    // Set for the whole enemy side, party players and companions included. The flags copied below
    // tell them apart, and IsPureMonster combines them.
    state->isMonster = true;
    state->isPlayer = false;
    state->isFakeMonster = monsterData.isFakeMonster;
    state->isAlly = monsterData.isAlly;
    state->isPvpEnemy = monsterData.isPvpEnemy;
    state->isMultiplayerPlayer = monsterData.isMultiplayerPlayer;
    state->multiplayerName = monsterData.multiplayerName;
    state->name = monsterData.name;
    // Monster data has a single hp value, so an enemy starts at full health.
    state->currentHp = monsterData.hp;
    state->maxHp = monsterData.hp;
    state->armor = monsterData.armor;
    state->defense = monsterData.defense;
    state->monsterAttacks = monsterData.attacks;
    state->monsterDefenses = monsterData.defenses;
    state->monsterSummons = monsterData.summons;
    state->monsterLoot = monsterData.loot;

    const PlayerCharacter* character = PlayerCharacter::Instance();
    // The rate is taken once, for the character's level at the moment the state is created, or for
    // level 1 without a character. With exp 50 and a rate of 3 the state holds 150.
    state->monsterExp = monsterData.exp * GameController::GetExpRate(character ? character->GetCurrentLevel() : 1);
    state->monsterPowerScore = monsterData.GetMonsterPowerScore();
    state->immunities = monsterData.immunities;
    state->isSummon = isSummon;
    state->summonOwnerTurnIndex = summonOwnerTurnIndex;
    state->targetRange = monsterData.targetRange;
    state->aiPlayer = monsterData.aiPlayer;
    state->raceIcon = monsterData.raceConfig ? monsterData.raceConfig->icon : std::string();
    state->multiplayerCharacterEntity = monsterData.multiplayerCharacterEntity;

    const CharacterEntity* entity = monsterData.multiplayerCharacterEntity.get();
    // Gear is filled in for a party player with a saved inventory; other enemies keep empty slots.
    // Ammunition is not among the slots copied, so GetAmmoItem returns null for these states.
    if (monsterData.isMultiplayerPlayer && entity && entity->playerInventory) {
        const InventoryGetEntity& inventory = *entity->playerInventory;
        state->amuletItem = PartyPlayerItem(inventory.amulet);
        state->ringItem = PartyPlayerItem(inventory.ring);
        state->helmetItem = PartyPlayerItem(inventory.helmet);
        state->armorItem = PartyPlayerItem(inventory.armor);
        state->legsItem = PartyPlayerItem(inventory.legs);
        state->bootsItem = PartyPlayerItem(inventory.boots);
        state->shieldItem = PartyPlayerItem(inventory.shield);
        state->weaponItem = PartyPlayerItem(inventory.weapon);
        if (state->weaponItem) {
            // The optional can be read directly: PartyPlayerItem returned an item, which it does
            // only when the entry has a value.
            const EqItemSaveData& weapon = *inventory.weapon;
            state->weaponItem->socketId = weapon.socketId;
            state->weaponItem->rarity = weapon.rarity;
            state->weaponItem->rarityEffect = weapon.rarityEffect;
            state->weaponItem->socketCharges = kPartyPlayerSocketCharges;
            // The socket charges need no test here, unlike for the local player, because they were
            // set to a fixed amount just above.
            if (weapon.socketId > 0) state->socketGameItem = ItemById(weapon.socketId);
        }
    }
    return state;
}

// Maps the weapon type to the id of the ring that serves it and takes one charge if that very ring
// is worn. Weapon types outside the three cases return at once and cost nothing.
void BattleStateController::ConsumeSkillItemCharges(WeaponType weaponType) {
    int ringId = 0;
    switch (weaponType) {
        case WeaponType::Axe: ringId = 2208; break;
        case WeaponType::Sword: ringId = 2207; break;
        case WeaponType::Club: ringId = 2209; break;
        default: return;
    }
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (!character) return;
    const std::shared_ptr<PlayerItem>& ring = character->playerInventory.ringEqItem;
    if (!ring || ring->ItemId() != ringId || ring->charges <= 0) return;
    // playerBattleState shares this item, so the lower count shows there too. From 1 charge the
    // count drops to 0 and the ring is marked; the next call stops at the charge test, so the
    // count does not go below 0.
    ring->charges -= 1;
    if (ring->charges == 0) ring->isUsedByCharges = true;
}

}  // namespace game
