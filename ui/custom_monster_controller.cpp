/*
 * Strips the rig, then looks each sprite name up in one collection for the whole outfit, so a
 * repeated call replaces what is worn instead of adding to it.
 */
#include "ui/custom_monster_controller.h"

#include "model/item_database.h"

#include <utility>

namespace game {

void CustomMonsterController::EquipItems() {
    engine::CharacterRig* rig = characterRig.get();
    if (rig == nullptr) return;
    const engine::SpriteCollection* collection =
        forceSpriteCollection != nullptr ? forceSpriteCollection.get() : rig->spriteCollection();
    // This precedes the collection check, so a rig without a collection ends up bare.
    rig->UnEquipAll();
    if (collection == nullptr) return;
    const std::pair<const std::string*, engine::EquipmentPart> parts[] = {
        {&helmetSpriteName, engine::EquipmentPart::Helmet},
        {&armorSpriteName, engine::EquipmentPart::Armor},
        {&shieldSpriteName, engine::EquipmentPart::Shield},
        {&weaponSpriteName, engine::EquipmentPart::MeleeWeapon1H},
    };
    for (const auto& [name, part] : parts) {
        // Editor fields left at a placeholder character mean "nothing".
        if (name->size() <= 1) continue;
        // A name with no matching sprite leaves its slot empty and the loop goes on.
        if (const engine::RigSprite* sprite = ItemDatabase::GetCharacterRigItemSprite(*name, part, *collection))
            rig->Equip(*sprite, part);
    }
}

}  // namespace game
