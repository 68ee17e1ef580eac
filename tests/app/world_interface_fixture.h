/*
 * Sets up, before each test body, a world that tests can move through by the interface's own
 * widgets. WorldTest's constructor hands SmallWorld's locations to a database object, adds
 * monsters, sounds, encounters and a character, and then calls Build for the canvas, the registry
 * and the popup hub. A derived fixture may hold Build back to change the world first. Tests call
 * Enter to show the saved location, act through Drag or the widgets, and read the result with
 * ShownScreen, MapName and ClipsPlayed.
 */
#pragma once
// The world outside the city under test: a small world of four locations, the main interface's
// registry with its pager, panels and bars as the game builds them, the popup hub, sounds, and
// the character of PlayerTest.
#include <memory>
#include <string>
#include <vector>

#include "app/interface_feedback.h"
#include "app/popup_controller_prefab.h"
#include "app/ui_controller_prefab.h"
#include "app/ui_top_bar.h"
#include "battle/encounter_manager.h"
#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/input/event_system.h"
#include "model/monster_database.h"
#include "tests/support/player_fixture.h"
#include "ui/popup_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_sound_manager.h"
#include "world/swipe_world.h"
#include "world/swipe_world_database.h"
#include "world/swipe_world_screen_widget.h"

namespace world_test {

using namespace game;
using game::testing::ExpOfLevel;

// Numbers the stages from 1 and gives each its number and the next one: three lists of monsters
// become {1, 2}, {2, 3} and {3, 4}. The comma expression raises the index only after the stage has
// been stored.
inline std::shared_ptr<ExpeditionQuestTemplate> Quest(int id, std::vector<std::vector<std::string>> stages,
                                                       std::vector<ExpeditionQuestReward> rewards = {}) {
    auto quest = std::make_shared<ExpeditionQuestTemplate>();
    quest->id = id;
    quest->questName = "Quest " + std::to_string(id);
    int index = 1;
    for (auto& monsters : stages) quest->stages.push_back({index, index + 1, monsters}), ++index;
    quest->rewards = std::move(rewards);
    return quest;
}

// Leaves the link to the location unset; SmallWorld fills it in when it puts the group into a
// location.
inline std::shared_ptr<ExpeditionGroupTemplate> Group(const std::string& uniqId, int fromLevel) {
    auto group = std::make_shared<ExpeditionGroupTemplate>();
    group->uniqId = uniqId;
    group->fromLevel = fromLevel;
    return group;
}

// Castle (0) - Vale (1, two maps) - Hollows (2, level 6, quest 2 required) - Reach (3, level 18).
struct SmallWorld {
    // A location's place in this vector is the number used elsewhere for it, such as lastLocation
    // or a pager screen, so new locations belong at the end.
    std::vector<std::shared_ptr<SwipeWorldLocationTemplate>> locations;
    std::shared_ptr<ExpeditionQuestTemplate> quest1 = Quest(1, {{"Rat", "Rat"}, {"Bug"}, {"Rat", "Bug", "Rat"}});
    std::shared_ptr<ExpeditionQuestTemplate> quest2 = Quest(2, {{"Bug"}});

    SmallWorld() {
        auto add = [this](const std::string& name, int level, std::vector<std::string> maps) {
            auto location = std::make_shared<SwipeWorldLocationTemplate>();
            location->locationName = name;
            location->requiredLevel = level;
            for (const auto& id : maps) {
                auto group = Group(id, level);
                group->swipeWorldLocationTemplate = location;
                location->expeditionGroupTemplates.push_back(group);
            }
            // Neighbours are linked both ways before the new location is pushed, while back() is
            // still the previous one. The first location has nothing before it and skips this.
            if (!locations.empty()) {
                location->prevTemplate = locations.back();
                locations.back()->nextTemplate = location;
            }
            locations.push_back(location);
        };
        add("Guild Castle", 0, {"0_1"});
        add("Vale", 0, {"1_1", "1_2"});
        add("Hollows", 6, {"2_1"});
        add("Reach", 18, {"3_1"});
        locations[1]->expeditionGroupTemplates[0]->questChest = quest1;
        // Every group starts with the level of its location. Vale's own level is 0, and its two
        // maps are then raised to 1 and 3 here.
        locations[1]->expeditionGroupTemplates[0]->fromLevel = 1;
        locations[1]->expeditionGroupTemplates[1]->fromLevel = 3;
        locations[2]->requiredQuests = {quest2};
    }
};

class WorldTest : public game::testing::PlayerTest {
protected:
    // Pass false to change the world before the interface exists; the derived constructor must
    // then call Build itself, as canvas, registry, hub and pager stay null until it does.
    explicit WorldTest(bool buildInterface = true) {
        // Copies the pointers, not the templates. A later change to a location is seen through
        // both vectors, but one added to world.locations is not in this list.
        std::vector<std::shared_ptr<const SwipeWorldLocationTemplate>> all(world.locations.begin(), world.locations.end());
        database = engine::GameObject::Create("SwipeWorldDatabase")->AddComponent<SwipeWorldDatabase>(all);
        monsters = engine::GameObject::Create("MonsterDatabase")->AddComponent<MonsterDatabase>();
        for (const char* name : {"Rat", "Bug"}) {
            auto monster = std::make_shared<MonsterData>();
            monster->name = name;
            monster->exp = 5;
            monster->hp = 20;
            monsters->monsters.push_back(monster);
        }
        monsters->TryBecomeInstance();
        engine::Instantiate(UiSoundManagerPrefab);
        encounters = engine::GameObject::Create("EncounterManager")->AddComponent<EncounterManager>();
        InstallInterfaceFeedback();
        // Starts in Vale at level 8, which is enough for the Hollows (6) and too low for Reach
        // (18).
        character->lastLocation = 1;
        character->exp = ExpOfLevel(8);
        character->guild = Guild::Frostveil;
        if (buildInterface) Build();
    }

    void Build() {
        canvas = engine::GameObject::Create("Canvas");
        registry = UiControllerPrefab(canvas)->GetComponent<UiController>();
        registry->topBar->gameObject()->SetActive(true);
        hub = PopupControllerPrefab(canvas)->GetComponent<PopupController>();
        // The step gives the new objects a frame before the pager is taken from the registry and
        // used by a test.
        test.Step();
        pager = registry->swipeWorld.get();
    }

    // The main interface's entry: the saved location shown.
    void Enter() {
        pager->SetActiveScreen(character->lastLocation);
        Settle();
        test.RunFor(0.2f);
    }

    // A finger from x `from` to x `to` across the pager, then the snap-back to its end.
    void Drag(float from, float to) {
        // Both ends have the same height, so the drag is purely sideways. The waits after it cover
        // the snap and whatever requests a change of location starts.
        engine::EventSystem::Drag(pager->contentPanel.get(), {from, 900}, {to, 900}, 4);
        test.RunFor(0.3f);
        Settle();
        test.RunFor(0.1f);
    }

    // Gives the index of the first active screen, or -1 when none is active. If two were active at
    // once, the lower index would be returned.
    int ShownScreen() const {
        for (size_t i = 0; i < pager->widgets.size(); ++i)
            if (pager->widgets[i]->gameObject()->activeSelf()) return static_cast<int>(i);
        return -1;
    }
    std::string MapName() const { return registry->topBar->mapNameText->text(); }
    // Keeps the playing order and repeated clips, so a test can count how often one sound was
    // played.
    std::vector<std::string> ClipsPlayed() const {
        std::vector<std::string> clips;
        for (const auto& s : engine::Audio::Played()) clips.push_back(s.clip);
        return clips;
    }
    // The name goes into the reply's JSON unescaped, so it must not contain quotes or backslashes.
    // The reply has to be set before the action that asks for the owner.
    void CastleOwner(const std::string& guild) {
        server.SetReply("/guild/active-gw", 200,
                        R"({"success":true,"message":null,"data":{"gcOwner":")" + guild + R"(","durationDays":7}})");
    }

    SmallWorld world;
    SwipeWorldDatabase* database = nullptr;
    MonsterDatabase* monsters = nullptr;
    EncounterManager* encounters = nullptr;
    engine::GameObject* canvas = nullptr;
    UiController* registry = nullptr;
    PopupController* hub = nullptr;
    SwipeWorld* pager = nullptr;
};

}  // namespace world_test
