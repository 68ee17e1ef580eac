/*
 * Turns lists of sprite names into the rig's sprite lists, keeping order and length, so a name and
 * its sprite share an index.
 */
#include "model/character_rig_sprites.h"

namespace game {

namespace {

std::vector<engine::RigSprite> Sprites(const std::vector<std::string>& names) {
    std::vector<engine::RigSprite> sprites;
    sprites.reserve(names.size());
    for (const std::string& name : names) sprites.push_back({name});
    return sprites;
}

}  // namespace

// Builds a new collection at each call, so names added later do not appear in one handed out
// before.
std::shared_ptr<const engine::SpriteCollection> CharacterRigSpriteNames::ToSpriteCollection() const {
    auto collection = std::make_shared<engine::SpriteCollection>();
    collection->armor = Sprites(armor);
    collection->meleeWeapon1H = Sprites(meleeWeapon1H);
    collection->meleeWeapon2H = Sprites(meleeWeapon2H);
    collection->bow = Sprites(bow);
    collection->crossbow = Sprites(crossbow);
    collection->shield = Sprites(shield);
    collection->hair = Sprites(hair);
    return collection;
}

}  // namespace game
