/*
 * Checks how a monster built on a character rig is dressed from sprite names set on its
 * controller. The fixture builds the model inactive with its own sprite collection, names and one
 * leftover piece of gear. Dressing happens when the model starts or when EquipItems is called, and
 * each time it begins from a bare rig. One test covers starting and dressing again, the other a
 * collection that replaces the rig's own.
 */
#include "engine/core/game_object.h"
#include "engine/rig/character_rig.h"
#include "engine/testing/test_engine.h"
#include "ui/custom_monster_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using engine::EquipmentPart;

// Armor, shield and weapon get one named sprite each, so two collections built with different
// names can be told apart by what is worn. Helmets are looked up in the armor list, which is why
// iron_cap stands there.
std::shared_ptr<engine::SpriteCollection> Collection(const std::string& armor, const std::string& shield,
                                                     const std::string& weapon) {
    auto collection = std::make_shared<engine::SpriteCollection>();
    // "x" is a real entry: a one-character name must still wear nothing.
    collection->armor = {{"x"}, {"iron_cap"}, {armor}};
    collection->shield = {{shield}};
    collection->meleeWeapon1H = {{weapon}};
    return collection;
}

// A bare part reads as "-", so worn and bare parts can be compared in the same way.
std::string Worn(const engine::CharacterRig& rig, EquipmentPart part) {
    const auto& sprite = rig.Equipped(part);
    return sprite ? sprite->name : std::string("-");
}

class CustomMonsterControllerTest : public ::testing::Test {
protected:
    CustomMonsterControllerTest() {
        // Inactive until a test activates it, so the names can still be changed before the
        // dressing at start.
        auto* model = engine::GameObject::Create("orc_warrior", nullptr, false);
        rig = model->AddComponent<engine::CharacterRig>();
        rig->SetSpriteCollection(Collection("plate", "buckler", "cleaver"));
        controller = model->AddComponent<game::CustomMonsterController>();
        controller->characterRig = rig;
        controller->armorSpriteName = "plate";
        controller->shieldSpriteName = "buckler";
        controller->weaponSpriteName = "cleaver";
        // Worn before the model starts: dressing begins from a bare rig.
        rig->Equip({"old_bow"}, EquipmentPart::Bow);
    }

    engine::testing::TestEngine te;
    engine::CharacterRig* rig = nullptr;
    game::CustomMonsterController* controller = nullptr;
};

TEST_F(CustomMonsterControllerTest, TheModelIsDressedWhenItStartsAndAOneCharacterNameWearsNothing) {
    controller->helmetSpriteName = "x";
    rig->gameObject()->SetActive(true);
    te.Step();
    EXPECT_EQ(Worn(*rig, EquipmentPart::Helmet), "-");
    EXPECT_EQ(Worn(*rig, EquipmentPart::Armor), "plate");
    EXPECT_EQ(Worn(*rig, EquipmentPart::Shield), "buckler");
    EXPECT_EQ(Worn(*rig, EquipmentPart::MeleeWeapon1H), "cleaver");
    // The bow put on in the fixture has no name in the controller, so it has to be gone after the
    // start.
    EXPECT_EQ(Worn(*rig, EquipmentPart::Bow), "-");

    controller->helmetSpriteName = "iron_cap";
    // Emptying a name and dressing again takes that piece off, because the rig is cleared before
    // the names are applied.
    controller->shieldSpriteName = "";
    controller->EquipItems();
    EXPECT_EQ(Worn(*rig, EquipmentPart::Helmet), "iron_cap");
    EXPECT_EQ(Worn(*rig, EquipmentPart::Shield), "-");
}

TEST_F(CustomMonsterControllerTest, AForcedCollectionIsWornInsteadOfTheRigs) {
    controller->forceSpriteCollection = Collection("bone_plate", "skull_shield", "bone_club");
    controller->armorSpriteName = "bone_plate";
    controller->shieldSpriteName = "skull_shield";
    controller->weaponSpriteName = "cleaver";  // only in the rig's own collection
    // Called directly while the model is still inactive, so dressing does not depend on the start
    // having run.
    controller->EquipItems();
    EXPECT_EQ(Worn(*rig, EquipmentPart::Armor), "bone_plate");
    EXPECT_EQ(Worn(*rig, EquipmentPart::Shield), "skull_shield");
    // The forced collection has no cleaver and the rig's own one is not tried instead, so the hand
    // stays empty.
    EXPECT_EQ(Worn(*rig, EquipmentPart::MeleeWeapon1H), "-");
}

}  // namespace
