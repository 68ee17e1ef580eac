// The shipped model prefabs in the engine's catalogue: every model the key map names can be
// created, and each is made of what its kind needs, with its battle config.
#include "app/monster_model_prefabs.h"
#include "battle/battle_object_config.h"
#include "engine/assets/asset_provider.h"
#include "engine/rig/monster_rig.h"
#include "engine/rig/skeletal_animation.h"
#include "engine/testing/test_engine.h"
#include "engine/ui/sprite_renderer.h"
#include "model/asset_key_map.h"
#include "model/editor_content.h"
#include "ui/base_character_avatar.h"
#include "ui/character_creator_controller.h"
#include "ui/is_skeletal_monster_flag.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include <string>
#include <vector>

namespace game {
namespace {

// Registers the shipped prefabs for each test and removes them afterwards, with a bare engine and
// one parent object to create models under.
class MonsterModelPrefabsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterMonsterModelPrefabs(*EditorContent::Current()); }
    void TearDown() override {
        // The catalogue is a singleton that outlives the test, so each reference registered in
        // SetUp is taken out again.
        for (const MonsterModelTemplate& model : EditorContent::Current()->monsterModelPrefabs)
            engine::PrefabCatalog::Instance().Unregister(model.assetReference);
    }

    // The model of the monster `key`, created as the battle creates it.
    engine::GameObject* Create(const std::string& key) {
        // Resolves the key to an asset reference, starts the asynchronous creation and runs frames
        // until it is done. An unknown key and a failed creation both come back as null, so
        // callers need just one check.
        const AssetKeyEntry* entry = keys.GetByKey(key);
        if (!entry) return nullptr;
        auto operation = engine::Assets::InstantiateAsync(entry->assetReference, parent);
        test.RunUntil([&] { return operation->IsDone(); });
        return operation->Succeeded() ? operation->Result() : nullptr;
    }

    // Members are initialised in the order they are declared, so the engine has to stay above
    // parent, which creates a game object in it.
    engine::testing::TestEngine test;
    AssetKeyMap keys;
    engine::GameObject* parent = engine::GameObject::Create("character");
};

TEST_F(MonsterModelPrefabsTest, EveryModelOfTheKeyMapIsCreatedUnderItsCharacter) {
    // An empty key map would let the loop below pass without checking a single model.
    ASSERT_FALSE(keys.assetEntries.empty());
    for (const AssetKeyEntry& entry : keys.assetEntries) {
        SCOPED_TRACE(entry.key);
        engine::GameObject* model = Create(entry.key);
        ASSERT_NE(model, nullptr);
        // The model must hang under the object passed to InstantiateAsync, not at the root of the
        // scene.
        EXPECT_EQ(model->parent(), parent);
        EXPECT_NE(model->GetComponent<BattleObjectConfig>(), nullptr);
        EXPECT_NE(model->GetComponent<engine::SortingGroup>(), nullptr);
    }
}

// Every monster the stand-in server hands out has a model, so every screen shows one headless.
TEST_F(MonsterModelPrefabsTest, EverySampleMonsterHasAModel) {
    // The path is built from the source directory set at compile time, so the test finds the file
    // whatever directory it is run from.
    std::ifstream file(std::string(TEST_SOURCE_DIR) + "/../devserver/static/monsters.json");
    ASSERT_TRUE(file.good());
    const auto monsters = nlohmann::json::parse(file);
    ASSERT_FALSE(monsters.empty());
    for (const auto& monster : monsters) {
        // The monster's name serves directly as the key of its model, so renaming a monster in the
        // data calls for the same change in the key map.
        const std::string name = monster.at("name").get<std::string>();
        SCOPED_TRACE(name);
        EXPECT_NE(Create(name), nullptr);
    }
}

TEST_F(MonsterModelPrefabsTest, EachKindCarriesItsFigureAndTheTemplatesConfig) {
    // Each key has exactly one of the three kinds. The skeletal flag stands for two components,
    // the animation and its marker, and characterRig for the rig and its avatar.
    struct Case {
        const char* key;
        bool monsterRig, skeletal, characterRig;
    };
    const Case cases[] = {
        {"Slime", true, false, false},
        {"Dragon", false, true, false},
        {"Ai Player", false, false, true},
        {"Multiplayer Player", false, false, true},
    };
    // Kept for the whole loop, because shipped points into the prefab list of this content.
    const auto content = EditorContent::Current();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        engine::GameObject* model = Create(c.key);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->GetComponent<engine::MonsterRig>() != nullptr, c.monsterRig);
        EXPECT_EQ(model->GetComponent<engine::SkeletalAnimation>() != nullptr, c.skeletal);
        EXPECT_EQ(model->GetComponent<IsSkeletalMonsterFlag>() != nullptr, c.skeletal);
        EXPECT_EQ(model->GetComponent<engine::CharacterRig>() != nullptr, c.characterRig);
        EXPECT_EQ(model->GetComponent<BaseCharacterAvatar>() != nullptr, c.characterRig);

        const MonsterModelTemplate* shipped = nullptr;
        // Finds the template by asset reference, the link between key map and prefab list.
        // GetByKey cannot be null here, since Create returns null for an unknown key and the
        // assertion above would have ended the test.
        for (const MonsterModelTemplate& t : content->monsterModelPrefabs)
            if (t.assetReference == keys.GetByKey(c.key)->assetReference) shipped = &t;
        ASSERT_NE(shipped, nullptr);
        const auto* config = model->GetComponent<BattleObjectConfig>();
        ASSERT_NE(config, nullptr);
        // The values on the model must equal the template's exactly, so a prefab that dropped or
        // altered one during creation fails here.
        EXPECT_EQ(config->yOffset, shipped->yOffset);
        EXPECT_EQ(config->yCanvasOffset, shipped->yCanvasOffset);
        EXPECT_EQ(config->isCustomScale, shipped->isCustomScale);
        EXPECT_EQ(config->customScale, shipped->customScale);
    }
}

TEST_F(MonsterModelPrefabsTest, ACharacterModelIsDressedAndGivenHairThroughItsAvatar) {
    engine::GameObject* model = Create("Ai Player");
    ASSERT_NE(model, nullptr);
    auto* rig = model->GetComponent<engine::CharacterRig>();
    auto* avatar = model->GetComponent<BaseCharacterAvatar>();
    ASSERT_TRUE(rig && avatar);
    ASSERT_NE(rig->spriteCollection(), nullptr);
    const auto& hair = rig->spriteCollection()->hair;
    // Hair index 1 is used below, which needs at least two entries.
    ASSERT_GE(hair.size(), 2u);
    // The arguments are a hair index and a colour index, both counted from zero: the second hair
    // in the collection and the fourth colour in the list on the model's
    // CharacterCreatorController.
    avatar->SetHair(1, 3);
    ASSERT_TRUE(rig->hair().has_value());
    EXPECT_EQ(*rig->hair(), hair[1]);
    EXPECT_EQ(rig->hairColor(), model->GetComponent<CharacterCreatorController>()->hairColors[3]);
    const auto& weapons = rig->spriteCollection()->meleeWeapon1H;
    ASSERT_FALSE(weapons.empty());
    // The avatar takes the item's name and the slot, and the rig must then report the matching
    // collection entry in that slot.
    avatar->Equip(weapons[0].name, engine::EquipmentPart::MeleeWeapon1H);
    EXPECT_EQ(rig->Equipped(engine::EquipmentPart::MeleeWeapon1H), weapons[0]);
}

}  // namespace
}  // namespace game
