/*
 * Copies the current PlayerCharacter into a CharacterEntity summary, leaving out battle bar slots
 * that hold nothing and working out maxHp from class and exp.
 */
#include "net/character_entity.h"

#include "model/player_character.h"
#include "net/inventory_entity.h"

namespace game {

// Without a character the default entity comes back, with an empty id. isMultiplayerPlayer and
// position keep their defaults in either case.
CharacterEntity CharacterEntity::FromPlayerCharacter() {
    CharacterEntity entity;
    const PlayerCharacter* character = PlayerCharacter::Instance();
    if (character == nullptr) return entity;
    for (const BattleBarItem& slot : character->battleBarItems) {
        // A one-letter spell name is no spell: only slots with an item or a real name travel.
        bool hasSpell = slot.spellName && slot.spellName->size() >= 2;
        // Item 0 with spell "x" is dropped, item 5 without a spell stays. Later slots move up, so
        // an index here is not a slot number.
        if (slot.itemId > 0 || hasSpell) entity.battleBarItems.push_back(slot);
    }
    entity.id = character->characterId;
    entity.characterName = character->characterName;
    entity.partyId = character->partyId;
    entity.prof = character->prof;
    entity.exp = character->exp;
    entity.warPoints = character->warPoints;
    entity.hairIndex = character->hairIndex;
    entity.hairColorIndex = character->hairColorIndex;
    entity.playerInventory = InventoryGetEntity::FromInventoryEntity(character->playerInventory.GetInventoryEntity());
    entity.skills = character->skills;
    entity.guild = character->guild;
    entity.currentHp = character->currentHp;
    entity.maxHp = PlayerCharacter::_GetMaxHp(character->prof, character->exp, 0);
    return entity;
}

}  // namespace game
