/*
 * Dresses a rig figure from three kinds of source: the played character, a received character
 * entity and an AI companion. Each path strips the rig first, so nothing from an earlier outfit
 * remains, and then passes its items on to EquipGameItem. That method turns the item's slot into a
 * rig part, and Equip looks up the sprite and draws it. Hair takes another route, through the
 * creator controller, which draws on the same rig when the prefab built the figure.
 */
#include "ui/base_character_avatar.h"

#include "engine/core/log.h"
#include "model/ai_player.h"
#include "model/eq_item_save_data.h"
#include "model/game_item.h"
#include "model/item_database.h"
#include "model/player_character.h"
#include "model/player_item.h"
#include "net/character_entity.h"
#include "ui/character_creator_controller.h"

#include <cmath>

namespace game {

void BaseCharacterAvatar::AppendPlayerEq() {
    auto* rig = characterRig.get();
    if (!rig) return;
    rig->SetFacing(engine::RigFacing::Down);
    rig->UnEquipAll();
    auto* character = PlayerCharacter::Instance();
    // With no played character the figure is left bare and facing down, and its hair is not
    // touched.
    if (!character) return;
    const PlayerInventory& inventory = character->playerInventory;
    TryToEquipPlayerItem(inventory.weaponEqItem);
    TryToEquipPlayerItem(inventory.helmetEqItem);
    TryToEquipPlayerItem(inventory.shieldEqItem);
    TryToEquipPlayerItem(inventory.armorEqItem);
    SetHair(character->hairIndex, character->hairColorIndex);
}

void BaseCharacterAvatar::SetInfo(const CharacterEntity& characterEntity) {
    // Comes before the inventory check, so an entity without an inventory still gets its hair on a
    // bare figure.
    SetHair(characterEntity.hairIndex, characterEntity.hairColorIndex);
    if (auto* rig = characterRig.get()) rig->UnEquipAll();
    if (!characterEntity.playerInventory) return;
    const InventoryGetEntity& inventory = *characterEntity.playerInventory;
    // The list holds the addresses of the optional slots, so no slot is copied and an empty one is
    // skipped.
    for (const auto* slot : {&inventory.weapon, &inventory.helmet, &inventory.shield, &inventory.armor}) {
        if (slot->has_value()) TryToEquipPlayerItem((*slot)->ToPlayerItem());
    }
}

void BaseCharacterAvatar::AppendAiPlayerEq(const AiPlayer& aiPlayer) {
    if (auto* rig = characterRig.get()) {
        rig->SetFacing(engine::RigFacing::Down);
        rig->UnEquipAll();
    }
    for (const auto* name : {&aiPlayer.helmet, &aiPlayer.armor, &aiPlayer.weapon, &aiPlayer.shield}) {
        if (name->has_value()) TryToEquipByItemName(**name);
    }
    SetHair(aiPlayer.hairIndex, aiPlayer.hairColorIndex);
}

void BaseCharacterAvatar::SetHair(int hairIndex, int hairColorIndex) {
    auto* creator = characterCreatorController.get();
    if (!creator) return;
    // Both indexes must be stored before the controller's SetHair, which takes no arguments and
    // reads them. An index out of range stays stored but draws nothing.
    creator->currentHairIndex = hairIndex;
    creator->currentColorIndex = hairColorIndex;
    creator->SetHair();
}

void BaseCharacterAvatar::TryToEquipPlayerItem(const std::shared_ptr<PlayerItem>& playerItem) {
    if (!playerItem || !playerItem->gameItem()) return;
    EquipGameItem(*playerItem->gameItem());
}

void BaseCharacterAvatar::TryToEquipByItemName(std::string_view itemName) {
    if (itemName.empty()) return;
    auto* database = ItemDatabase::Instance();
    if (!database) return;
    if (auto item = database->GetItemByName(itemName)) EquipGameItem(*item);
}

void BaseCharacterAvatar::EquipGameItem(const GameItem& gameItem) {
    using engine::EquipmentPart;
    EquipmentPart part;
    switch (gameItem.slotTypeEnum) {
        case SlotType::OneHanded: part = EquipmentPart::MeleeWeapon1H; break;
        case SlotType::TwoHanded:
            // Both hands hold the weapon.
            UnEquip(EquipmentPart::Shield);
            if (gameItem.weaponTypeEnum == WeaponType::Distance) {
                // The name alone tells the two ranged parts apart: one containing the lowercase
                // word crossbow draws on Crossbow, and other distance weapons draw on Bow.
                part =
                    gameItem.name.find("crossbow") != std::string::npos ? EquipmentPart::Crossbow : EquipmentPart::Bow;
            } else {
                part = EquipmentPart::MeleeWeapon2H;
            }
            break;
        case SlotType::Shield: part = EquipmentPart::Shield; break;
        case SlotType::Head: part = EquipmentPart::Helmet; break;
        case SlotType::Body: part = EquipmentPart::Armor; break;
        // Returning here also means that part has a value whenever Equip is reached.
        default: return;
    }
    Equip(gameItem.spriteName, part);
}

void BaseCharacterAvatar::Equip(const std::string& spriteName, engine::EquipmentPart part) {
    auto* rig = characterRig.get();
    if (!rig) return;
    const engine::SpriteCollection* collection = rig->spriteCollection();
    // A rig without a collection ends up like an unknown sprite: null, logged, and nothing drawn.
    const engine::RigSprite* sprite =
        collection ? ItemDatabase::GetCharacterRigItemSprite(spriteName, part, *collection) : nullptr;
    if (!sprite) {
        engine::Log::Info(spriteName + " not found!");
        return;
    }
    rig->Equip(*sprite, part);
}

void BaseCharacterAvatar::UnEquip(engine::EquipmentPart part) {
    if (auto* rig = characterRig.get()) rig->UnEquip(part);
}

void BaseCharacterAvatar::SetDirection(engine::Vector2 direction) {
    auto* rig = characterRig.get();
    if (!rig || (direction.x == 0 && direction.y == 0)) return;
    // A tie goes to the horizontal axis: (1, -1) faces right, while (0.2, -0.5) faces down.
    if (std::fabs(direction.x) >= std::fabs(direction.y)) {
        rig->SetFacing(direction.x > 0 ? engine::RigFacing::Right : engine::RigFacing::Left);
    } else {
        rig->SetFacing(direction.y > 0 ? engine::RigFacing::Up : engine::RigFacing::Down);
    }
}

void BaseCharacterAvatar::StopAnimations() {
    if (auto* rig = characterRig.get()) rig->SetAnimatorEnabled(false);
}

void BaseCharacterAvatar::EnableAnimations() {
    if (auto* rig = characterRig.get()) rig->SetAnimatorEnabled(true);
}

engine::GameObject* BaseCharacterAvatarPrefab(engine::GameObject* parent,
                                              std::shared_ptr<const engine::SpriteCollection> collection) {
    auto* root = engine::GameObject::Create("BaseCharacterAvatar", parent);
    auto* avatar = root->AddComponent<BaseCharacterAvatar>();
    auto* creator =
        CharacterCreatorControllerPrefab(root, std::move(collection))->GetComponent<CharacterCreatorController>();
    // The arrows are created by the controller's prefab, so they can be hidden only after it has
    // run.
    creator->DisableArrows();
    avatar->characterCreatorController = creator;
    // Sharing the controller's rig puts equipment and hair on one figure; with a different rig,
    // SetHair would change a figure that is not being dressed.
    avatar->characterRig = creator->characterRig;
    return root;
}

}  // namespace game
