#include "engine/core/game_object.h"
#include "engine/testing/test_engine.h"
#include "world/active_prop.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(ActivePropTest, TakingThePropClearsTheCellAndHidesIt) {
    engine::testing::TestEngine test;
    auto* cellObject = engine::GameObject::Create("cell");
    auto* cell = cellObject->AddComponent<GridCell>();
    auto* propObject = engine::GameObject::Create("goldSack", cellObject);
    auto* prop = propObject->AddComponent<ActiveProp>();
    prop->gridCell = cell;
    cell->activePropGo = propObject;
    cell->isActivePropActive = true;
    test.Step();

    prop->OnGet();
    EXPECT_FALSE(cell->isActivePropActive);
    EXPECT_FALSE(propObject->activeSelf());

    ActiveProp* loose = engine::GameObject::Create("loose")->AddComponent<ActiveProp>();
    loose->OnGet();  // no cell: nothing to clear
}

}  // namespace
}  // namespace game
