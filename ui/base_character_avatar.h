#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/rig/character_rig.h"

#include <memory>
#include <string>
#include <string_view>

namespace game {

class CharacterCreatorController;
class PlayerItem;
struct AiPlayer;
struct CharacterEntity;
struct GameItem;

// Dresses a figure of the character rig with a character's equipment and hair: the played
// character, another player's character, or a computer-run companion. Only the weapon, helmet,
// shield and armor are drawn.
class BaseCharacterAvatar : public engine::Component {
public:
    engine::Ref<engine::CharacterRig> characterRig;
    // Empty where the figure's hair is not drawn.
    engine::Ref<CharacterCreatorController> characterCreatorController;

    // The played character: faces down, bare, then its weapon, helmet, shield and armor, then
    // its hair.
    void AppendPlayerEq();
    // Another player's character: its hair, bare, then the four parts its inventory holds.
    // The facing stays as it is.
    void SetInfo(const CharacterEntity& characterEntity);
    // A companion: faces down, bare, then helmet, armor, weapon and shield by item name, then
    // its hair.
    void AppendAiPlayerEq(const AiPlayer& aiPlayer);
    void SetHair(int hairIndex, int hairColorIndex);
    void TryToEquipPlayerItem(const std::shared_ptr<PlayerItem>& playerItem);
    // An empty name, or one the item database does not know, draws nothing.
    void TryToEquipByItemName(std::string_view itemName);
    // The rig part the item's slot draws on; slots without a part draw nothing.
    void EquipGameItem(const GameItem& gameItem);
    // A sprite the figure's collection lacks is logged and leaves the part as it was.
    void Equip(const std::string& spriteName, engine::EquipmentPart part);
    void UnEquip(engine::EquipmentPart part);
    // The axis with the larger part decides; a zero vector keeps the facing.
    void SetDirection(engine::Vector2 direction);
    void StopAnimations();
    void EnableAnimations();
};

// A figure ("BaseCharacterAvatar") with the avatar, its "characterCreatorController" (arrows
// hidden) and the "characterRig" below it, wearing `collection`.
engine::GameObject* BaseCharacterAvatarPrefab(engine::GameObject* parent,
                                              std::shared_ptr<const engine::SpriteCollection> collection);

}  // namespace game
