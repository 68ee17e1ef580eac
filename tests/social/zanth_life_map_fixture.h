/*
 * Provides a fixture that installs a toast recorder and the own character, then assembles the
 * map's objects and links them through their public fields. BuildMap only wires the objects, and
 * the first engine step after it starts them, so a test can add components in between; StartMap
 * does both at once. Game code and test share the fixture's script of draws, its recorder and its
 * character. A spawn cell has to be scripted before an avatar appears, since an unscripted draw
 * fails the test.
 */
#pragma once
// A small idle-life map built by hand, offline: its manager, a 10 x 16 grid in life-map mode with
// one object standing on (7, 4), the avatars' spawner (kept apart from the manager, so it can
// outlive it) and the own character. The spawn cells come from a scripted draw.
#include "battle/battle_state.h"
#include "battle/character_base_controller.h"
#include "battle/character_movement.h"
#include "battle/character_ui_controller.h"
#include "battle/grid_manager.h"
#include "battle/main_battle_scene.h"
#include "battle/pathfinding.h"
#include "engine/core/game_object.h"
#include "engine/testing/test_engine.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "net/character_entity.h"
#include "social/zanth_life_character_prefab.h"
#include "social/zanth_life_manager.h"
#include "social/zanth_life_object_to_grid_alligner.h"
#include "social/zanth_life_spawner_manager.h"
#include "social/zanth_life_ui_manager.h"
#include "tests/social/scripted_random.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zanth_life_test {

struct RecordingFeedback : game::PlayerFeedback {
    std::vector<std::pair<std::string, game::NotificationType>> toasts;
    void Toast(std::string_view text, game::NotificationType type) override {
        // The text arrives as a view that need not outlive the call, so it is copied.
        toasts.emplace_back(std::string(text), type);
    }
};

inline game::CharacterEntity Entity(const std::string& id, const std::string& name) {
    game::CharacterEntity entity;
    entity.id = id;
    entity.characterName = name;
    entity.prof = game::CharacterProf::Knight;
    // Unlike what a joined avatar shows: the executor's tests expect 100 of 100, so a 42 or 160
    // taken over from the entity would be noticed.
    entity.currentHp = 42;
    entity.maxHp = 160;
    return entity;
}

class ZanthLifeMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::player_feedback::Install(&feedback);
        character = std::make_shared<game::PlayerCharacter>();
        character->characterId = "c-own";
        character->characterName = "Aldric";
        character->prof = game::CharacterProf::Knight;
        // HP and mana lie below a level-1 knight's maxima of 160 and 55, which leaves a heal room
        // to show.
        character->currentHp = 100;
        character->currentMana = 10;
        game::PlayerCharacter::SetInstance(character);
    }
    void TearDown() override {
        // The recorder is a member of the fixture, so the global pointer to it is cleared before
        // the fixture is destroyed.
        game::player_feedback::Install(nullptr);
        game::PlayerCharacter::SetInstance(nullptr);
    }

    // Builds the map; it sets itself up on the next frame, the own avatar on spawn cell `ownCell`.
    void BuildMap(int ownCell = 0) {
        using engine::GameObject;
        // Queued before the map starts, because the own avatar's spawn takes this draw. The number
        // picks a spawn cell: in the tests 1 is (4, 3), 2 is (5, 3), 4 is (4, 4) and 5 is (5, 4).
        random.ints.push_back(ownCell);
        auto* root = GameObject::Create("ZanthLifeManager");
        map = root->AddComponent<game::ZanthLifeManager>();
        auto* gridObject = GameObject::Create("gridManager", root);
        grid = gridObject->AddComponent<game::GridManager>();
        grid->isZanthLife = true;
        grid->width = 10;
        grid->height = 16;
        auto* finder = gridObject->AddComponent<game::Pathfinding>();
        // Grid and path finder refer to each other, so both links are set before the first frame.
        finder->gridManager = grid;
        grid->pathfinding = finder;
        grid->gridParent = GameObject::Create("gridParent", gridObject);
        grid->cellTemplate = game::BattleCellPrefab;
        standing = GameObject::Create("standing", root);
        auto* aligner = standing->AddComponent<game::ZanthLifeObjectToGridAlligner>();
        // The heart's tests attach the heart to this object, so their distances are measured from
        // (7, 4).
        aligner->position = {7, 4};
        grid->zanthLifeObjectToGridAlligners.emplace_back(aligner);
        map->gridManager = grid;
        map->uiManager = GameObject::Create("uiManager", root)->AddComponent<game::ZanthLifeUiManager>();

        auto* spawnerObject = GameObject::Create("spawnerManager");
        spawner = spawnerObject->AddComponent<game::ZanthLifeSpawnerManager>();
        spawner->characterTemplate = [](GameObject* parent) { return game::ZanthLifeCharacterPrefab(parent, nullptr); };
        spawner->playersParent = GameObject::Create("players", spawnerObject);
        // The spawner gets a plain pointer to the fixture's script, so draws queued later by a
        // test reach it too.
        spawner->random = &random;
        map->spawnerManager = spawner;
    }

    // The map, set up.
    void StartMap(int ownCell = 0) {
        BuildMap(ownCell);
        te.Step();
    }

    game::CharacterBaseController* Own() const { return spawner->playerCharacter.get(); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // A reference that reads as null is skipped, so a destroyed avatar has no name here. The
        // list's order is kept, and the tests rely on it being the order of spawning.
        for (const auto& ref : spawner->players)
            if (auto* avatar = ref.get()) names.push_back(avatar->battleState->name);
        return names;
    }
    static engine::Vector3 At(const game::CharacterBaseController* avatar) { return avatar->transform().position(); }

    engine::testing::TestEngine te;
    RecordingFeedback feedback;
    std::shared_ptr<game::PlayerCharacter> character;
    social_test::ScriptedRandom random;
    game::ZanthLifeManager* map = nullptr;
    game::GridManager* grid = nullptr;
    game::ZanthLifeSpawnerManager* spawner = nullptr;
    engine::GameObject* standing = nullptr;
};

}  // namespace zanth_life_test
