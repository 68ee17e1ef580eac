#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/rig/character_rig.h"

#include <memory>
#include <string>

namespace game {

// Dresses a humanoid monster model of the character rig in the sprites its editor content
// names, when the model starts.
class CustomMonsterController : public engine::Component {
public:
    engine::Ref<engine::CharacterRig> characterRig;
    // The collection to take the sprites from; the rig's front view's when unset.
    std::shared_ptr<const engine::SpriteCollection> forceSpriteCollection;
    // Sprite names in the collection; a name of fewer than two characters wears nothing.
    std::string helmetSpriteName;
    std::string armorSpriteName;
    std::string weaponSpriteName;
    std::string shieldSpriteName;

    // Bares the rig, then puts on the helmet, armor, shield and one-handed weapon named.
    void EquipItems();

protected:
    void OnStart() override { EquipItems(); }
};

}  // namespace game
