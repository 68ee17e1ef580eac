/*
 * Checks a new Encounter's defaults, which fights may have props on the field, and when the two
 * singletons answer. The encounter tests need no engine. The singleton tests create a TestEngine
 * first, add their components to objects and step it before asking for the instance.
 */
#include "battle/battle_controller.h"
#include "battle/encounter.h"
#include "battle/encounter_manager.h"
#include "engine/core/game_object.h"
#include "engine/testing/test_engine.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::GameObject;

TEST(EncounterTest, NewEncounterIsAnEmptyCaveFight) {
    Encounter encounter;
    EXPECT_EQ(encounter.gridBackground, "cave");
    EXPECT_EQ(encounter.soulPointsCost, 0);
    EXPECT_TRUE(encounter.monsters.empty() && encounter.multiplayerMonsters.empty() && encounter.pvpEnemies.empty() &&
                encounter.pvpAllies.empty() && encounter.multiplayerPlayers.empty());
    EXPECT_EQ(encounter.guildWarType, GuildWarType::None);
    EXPECT_EQ(encounter.expeditionQuestTemplate, nullptr);
    EXPECT_TRUE(encounter.CanGenerateActivePropsOnBattlefield());
}

TEST(EncounterTest, PropsOnlyOutsidePartyGuildWarPvpAndIdleLifeFights) {
    // Each row names a flag by member pointer and sets it on a fresh encounter, so one flag alone
    // decides the result.
    struct Case {
        const char* what;
        bool Encounter::*flag;
        bool props;
    } cases[] = {
        {"party", &Encounter::isMultiplayerBattle, false},
        {"guild war", &Encounter::isGuildWar, false},
        {"world pvp", &Encounter::isWorldPvpBattle, false},
        {"idle-life map", &Encounter::isZanthLife, false},
        {"world dungeon alone", &Encounter::isWorldDungeonBattle, true},
    };
    for (const auto& c : cases) {
        Encounter encounter;
        // The flag was false before, so this is the only difference from a new encounter, which
        // allows props.
        encounter.*c.flag = true;
        EXPECT_EQ(encounter.CanGenerateActivePropsOnBattlefield(), c.props) << c.what;
    }
}

TEST(EncounterManagerTest, TheFirstLivingManagerIsTheInstance) {
    engine::testing::TestEngine test;
    auto* first = GameObject::Create("encounters")->AddComponent<EncounterManager>();
    auto* second = GameObject::Create("copy")->AddComponent<EncounterManager>();
    test.Step();
    ASSERT_EQ(EncounterManager::Instance(), first);
    // A later manager does not take over from a living one.
    EXPECT_NE(EncounterManager::Instance(), second);
}

TEST(BattleControllerTest, TheInstanceIsTheStartedControllerOfTheLivingScene) {
    engine::testing::TestEngine test;
    EXPECT_EQ(BattleController::Instance(), nullptr);
    auto* object = GameObject::Create("battle");
    auto* controller = object->AddComponent<BattleController>();
    test.Step();
    EXPECT_EQ(BattleController::Instance(), controller);
    EXPECT_FALSE(controller->isBattleEnd);
    // The instance is checked after another step, once the destruction has been carried out.
    engine::Destroy(object);
    test.Step();
    EXPECT_EQ(BattleController::Instance(), nullptr);
}

}  // namespace
}  // namespace game
