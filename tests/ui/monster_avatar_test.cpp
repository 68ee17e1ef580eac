/*
 * Checks how a monster avatar loads a model for its monster and keeps only the right one on show.
 * SetInfo turns the monster's name into an asset key through a map and asks the provider for that
 * key; the model appears only when the request completes. The fake provider leaves requests
 * pending until a test completes or fails them, so tests choose the order in which models arrive.
 * On arrival the avatar parents the model to its wrapper, finds its kind from its components, sets
 * scale and sorting order and calls the callback.
 */
#include "engine/assets/fake_asset_provider.h"
#include "engine/core/game_object.h"
#include "engine/rig/character_rig.h"
#include "engine/rig/monster_rig.h"
#include "engine/rig/skeletal_animation.h"
#include "engine/testing/log_capture.h"
#include "engine/testing/test_engine.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "model/asset_key_map.h"
#include "model/monster_data.h"
#include "ui/is_skeletal_monster_flag.h"
#include "ui/monster_avatar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using game::CharacterAnimatorType;
using game::MonsterAvatar;

// The animation components a test model carries. More than one may be set, to find out which kind
// the avatar settles on.
struct Kits {
    bool monsterRig = false;
    bool characterRig = false;
    bool skeletal = false;
};

// A model with the given kits' components and a sorting group at order 5; the skeletal
// runtime sits on a child, the flag on the root.
engine::Prefab Model(const std::string& name, Kits kits) {
    // The prefab runs only when a request completes, long after this call has returned, so it
    // holds its own copies of name and kits.
    return [name, kits](engine::GameObject* parent) {
        auto* root = engine::GameObject::Create(name, parent);
        root->AddComponent<engine::SortingGroup>()->SetSortingOrder(5);
        if (kits.monsterRig) root->AddComponent<engine::MonsterRig>();
        if (kits.characterRig) root->AddComponent<engine::CharacterRig>();
        if (kits.skeletal) {
            root->AddComponent<game::IsSkeletalMonsterFlag>();
            engine::GameObject::Create("skeleton", root)->AddComponent<engine::SkeletalAnimation>();
        }
        return root;
    };
}

// Sets up the key map, one model for each key and a started avatar inside a card object. Requests
// stay pending until a test settles them.
class MonsterAvatarTest : public ::testing::Test {
protected:
    MonsterAvatarTest() {
        // Every monster that has a model is listed here. Names left out, such as the Ghost used
        // below, stand for monsters without an asset key.
        engine::GameObject::Create("AssetKeyMap")
            ->AddComponent<game::AssetKeyMap>(std::vector<game::AssetKeyEntry>{
                {"Rat", "Monsters/rat"},
                {"Hero", "Monsters/hero"},
                {"Dragon", "Monsters/dragon"},
                {"Armoured Rat", "Monsters/armoured_rat"},
                {"Everything", "Monsters/everything"},
            });
        models.SetPrefab("Monsters/rat", Model("rat", {true, false, false}));
        models.SetPrefab("Monsters/hero", Model("hero", {false, true, false}));
        models.SetPrefab("Monsters/dragon", Model("dragon", {false, false, true}));
        models.SetPrefab("Monsters/armoured_rat", Model("armoured_rat", {true, true, false}));
        models.SetPrefab("Monsters/everything", Model("everything", {true, true, true}));
        avatar = game::MonsterAvatarPrefab(engine::GameObject::Create("card"))->GetComponent<MonsterAvatar>();
        te.Step();
    }

    static std::shared_ptr<game::MonsterData> Monster(const std::string& name) {
        auto monster = std::make_shared<game::MonsterData>();
        monster->name = name;
        return monster;
    }

    // The models under the avatar's wrapper that are not on their way out.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const auto& child : avatar->wrapper->children())
            if (!child->IsDestroying()) names.push_back(child->name());
        return names;
    }

    // Orders the oldest pending request of `key` to complete and runs the frame it lands in.
    void Complete(const std::string& key) {
        // A failed ASSERT leaves only this helper and the calling test goes on, so the key is
        // added to the message to show which request was missing.
        ASSERT_TRUE(models.Complete(key)) << key;
        te.Step();
    }

    engine::testing::TestEngine te;
    engine::FakeAssetProvider models;
    engine::testing::LogCapture logs;
    MonsterAvatar* avatar = nullptr;
};

// Models with several kits show the order of precedence: a character rig beats a monster rig, and
// a skeleton beats both. Armoured Rat has the first two and counts as CharacterRig; Everything has
// all three and counts as SkeletalMonster. One avatar goes through all the cases, so each model
// also has to replace the one before it.
TEST_F(MonsterAvatarTest, EachKitGetsItsScaleAndTheLastKitFoundWins) {
    struct Case {
        const char* monster;
        const char* key;
        engine::Vector3 scale;
        CharacterAnimatorType type;
    };
    const Case cases[] = {
        {"Rat", "Monsters/rat", MonsterAvatar::kMonsterRigScale, CharacterAnimatorType::MonsterRig},
        {"Hero", "Monsters/hero", MonsterAvatar::kCharacterRigScale, CharacterAnimatorType::CharacterRig},
        {"Dragon", "Monsters/dragon", MonsterAvatar::kSkeletalScale, CharacterAnimatorType::SkeletalMonster},
        {"Armoured Rat", "Monsters/armoured_rat", MonsterAvatar::kCharacterRigScale, CharacterAnimatorType::CharacterRig},
        {"Everything", "Monsters/everything", MonsterAvatar::kSkeletalScale, CharacterAnimatorType::SkeletalMonster},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monster);
        avatar->SetInfo(Monster(c.monster));
        Complete(c.key);
        engine::GameObject* model = avatar->instantiatedGo.get();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->parent(), avatar->wrapper.get());
        EXPECT_EQ(model->transform().localScale, c.scale);
        EXPECT_EQ(avatar->characterAnimatorType, c.type);
        if (c.type == CharacterAnimatorType::SkeletalMonster) {
            ASSERT_NE(avatar->skeletalAnimation.get(), nullptr);
            // The skeletal component sits on a child, so the avatar must search below the model's
            // root to find it.
            EXPECT_EQ(avatar->skeletalAnimation->gameObject()->name(), "skeleton");
        }
        // The sorting group keeps the model's own order without a custom one.
        EXPECT_EQ(model->GetComponent<engine::SortingGroup>()->sortingOrder(), 5);
        // Headless, the model is shown as its asset key.
        ASSERT_NE(model->GetComponent<engine::Text>(), nullptr);
        EXPECT_EQ(model->GetComponent<engine::Text>()->text(), c.key);
    }
    EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(MonsterAvatarTest, ACustomScaleAndSortingOrderWinAndTheCallbackGetsTheModel) {
    engine::GameObject* called = nullptr;
    avatar->SetInfo(Monster("Dragon"), {2, 3, 1}, 7, [&](engine::GameObject* created) { called = created; });
    // SetInfo only sends the request, so the callback must not have run yet.
    EXPECT_EQ(called, nullptr) << "only once the model exists";
    Complete("Monsters/dragon");
    ASSERT_NE(called, nullptr);
    EXPECT_EQ(called, avatar->instantiatedGo.get());
    EXPECT_EQ(called->transform().localScale, (engine::Vector3{2, 3, 1}));
    // The custom order 7 replaces the 5 that the model was built with.
    EXPECT_EQ(called->GetComponent<engine::SortingGroup>()->sortingOrder(), 7);

    // A scale too near zero to be meant keeps the kit's.
    avatar->SetInfo(Monster("Rat"), {1e-6f, 1e-6f, 1e-6f}, 0);
    Complete("Monsters/rat");
    EXPECT_EQ(avatar->instantiatedGo->transform().localScale, MonsterAvatar::kMonsterRigScale);
}

TEST_F(MonsterAvatarTest, AMonsterWithoutAModelLogsTheErrorAndShowsNothing) {
    avatar->SetInfo(Monster("Rat"));
    Complete("Monsters/rat");
    bool called = false;
    // Not in the map: nothing is asked for.
    avatar->SetInfo(Monster("Ghost"), {}, 0, [&](engine::GameObject*) { called = true; });
    te.Step();
    // The single request is the Rat's from the start of the test; the Ghost added none. The old
    // model still has to go, so that the card does not show the wrong monster.
    EXPECT_EQ(models.requests().size(), 1u);
    EXPECT_TRUE(Shown().empty()) << "the old model goes";
    // In the map, but its creation fails.
    avatar->SetInfo(Monster("Hero"), {}, 0, [&](engine::GameObject*) { called = true; });
    // A failed load is reported with the same message as a name that is not in the map. In both
    // cases the callback stays uncalled and no model is held.
    ASSERT_TRUE(models.Fail("Monsters/hero"));
    te.Step();
    EXPECT_FALSE(called);
    EXPECT_EQ(avatar->instantiatedGo.get(), nullptr);
    EXPECT_EQ(logs.Errors(), (std::vector<std::string>{"Ghost not found in addressables map.",
                                                       "Hero not found in addressables map."}));
    // No monster: an information line only.
    avatar->SetInfo(nullptr);
    EXPECT_TRUE(logs.Has("MonsterAvatar.monsterData is null"));
    // Still the two errors from above, so a null monster adds none.
    EXPECT_EQ(logs.Errors().size(), 2u);
}

TEST_F(MonsterAvatarTest, OnlyTheLatestRequestsModelRemainsWhateverOrderTheyArrive) {
    // The second monster's model arrives first, then the first one's.
    avatar->SetInfo(Monster("Rat"));
    avatar->SetInfo(Monster("Dragon"));
    Complete("Monsters/dragon");
    // The Rat was asked for first but lands last. It must neither replace the dragon nor change
    // the animator type already set from it.
    Complete("Monsters/rat");
    te.Step();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"dragon"}));
    EXPECT_EQ(avatar->characterAnimatorType, CharacterAnimatorType::SkeletalMonster);

    // In request order: the older one lands first and goes at once.
    avatar->SetInfo(Monster("Rat"));
    avatar->SetInfo(Monster("Hero"));
    Complete("Monsters/rat");
    // The Rat's model arrives while the Hero is the one wanted, so the avatar must not hold it
    // even for the time until the Hero's model lands.
    EXPECT_EQ(avatar->instantiatedGo.get(), nullptr);
    Complete("Monsters/hero");
    te.Step();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"hero"}));
}

TEST_F(MonsterAvatarTest, DisablingTheAvatarDropsItsModelAndAnyModelStillOnItsWay) {
    avatar->SetInfo(Monster("Rat"));
    Complete("Monsters/rat");
    ASSERT_EQ(Shown(), (std::vector<std::string>{"rat"}));
    // Disabling removes the model on show and clears the reference to it as well.
    avatar->gameObject()->SetActive(false);
    te.Step();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(avatar->instantiatedGo.get(), nullptr);

    avatar->gameObject()->SetActive(true);
    avatar->SetInfo(Monster("Hero"));
    // Disabled while the request is pending. The model lands during that time and must be dropped,
    // and enabling the avatar again must not bring it back.
    avatar->gameObject()->SetActive(false);
    Complete("Monsters/hero");
    avatar->gameObject()->SetActive(true);
    te.Step();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(avatar->instantiatedGo.get(), nullptr);
}

}  // namespace
