#include "battle/battle_controller.h"
#include "battle/encounter.h"
#include "battle/encounter_manager.h"
#include "engine/core/game_object.h"
#include "engine/testing/test_engine.h"
#include "model/monster_database.h"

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
        encounter.*c.flag = true;
        EXPECT_EQ(encounter.CanGenerateActivePropsOnBattlefield(), c.props) << c.what;
    }
}

TEST(EncounterManagerTest, KeepsTheEncounterOfTheNamedMonstersUntilCleared) {
    engine::testing::TestEngine test;
    MonsterDatabase database;
    ASSERT_TRUE(database.TryBecomeInstance());
    auto rat = std::make_shared<MonsterData>();
    rat->name = "Rat";
    database.monsters = {rat};

    auto* first = GameObject::Create("encounters")->AddComponent<EncounterManager>();
    auto* second = GameObject::Create("copy")->AddComponent<EncounterManager>();
    test.Step();
    ASSERT_EQ(EncounterManager::Instance(), first);
    EXPECT_NE(EncounterManager::Instance(), second);

    first->StartEncounter({"Rat", "Rat"}, "forest");
    ASSERT_NE(first->currentEncounter, nullptr);
    EXPECT_EQ(first->currentEncounter->gridBackground, "forest");
    EXPECT_EQ(first->currentEncounter->monsters, (std::vector<std::shared_ptr<const MonsterData>>{rat, rat}));

    auto prepared = std::make_shared<Encounter>();
    first->StartEncounter(prepared);
    EXPECT_EQ(first->currentEncounter, prepared);
    first->ClearEncounter();
    EXPECT_EQ(first->currentEncounter, nullptr);
}

TEST(BattleControllerTest, TheInstanceIsTheStartedControllerOfTheLivingScene) {
    engine::testing::TestEngine test;
    EXPECT_EQ(BattleController::Instance(), nullptr);
    auto* object = GameObject::Create("battle");
    auto* controller = object->AddComponent<BattleController>();
    test.Step();
    EXPECT_EQ(BattleController::Instance(), controller);
    EXPECT_FALSE(controller->isBattleEnd);
    engine::Destroy(object);
    test.Step();
    EXPECT_EQ(BattleController::Instance(), nullptr);
}

}  // namespace
}  // namespace game
