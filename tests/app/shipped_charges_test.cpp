// The start-up object's charges ticker knows the shipped charged items.
#include "app/game_controller_prefab.h"
#include "engine/core/game_object.h"
#include "engine/testing/test_engine.h"
#include "model/charges_system.h"

#include <gtest/gtest.h>

namespace {

using namespace game;

// Builds the start-up prefab without running it and compares its charge templates with a table of
// expected health and mana. The count is checked first, so together with the lookup by item id an
// added or missing template fails the test. The last template must also be the energy ring's own
// action type, which the loop alone would not notice because it accepts that type as a plain
// healing action.
TEST(ShippedChargesTest, EachShippedHealingItemHasItsAction) {
    engine::testing::TestEngine te;
    auto* root = engine::GameObject::Create("root", nullptr, false);
    GameControllerPrefab(root);
    auto* system = root->GetComponentInChildren<ChargesSystem>(true);
    ASSERT_NE(system, nullptr);
    struct Case {
        int itemId;
        int hp, mana;
    };
    // amulet of healing, life ring, ring of healing, energy ring
    const Case cases[] = {{10006, 5, 1}, {10002, 2, 3}, {10003, 3, 6}, {10001, 0, 10}};
    ASSERT_EQ(system->_templates.size(), std::size(cases));
    for (const auto& c : cases) {
        // Reset for each item, so an id without a template, or with another kind of action, ends
        // in the null check below.
        const HealChargesAction* action = nullptr;
        for (const auto& t : system->_templates)
            if (t.itemId == c.itemId) action = dynamic_cast<const HealChargesAction*>(t.action.get());
        ASSERT_NE(action, nullptr) << c.itemId;
        EXPECT_EQ(action->hp(), c.hp) << c.itemId;
        EXPECT_EQ(action->mana(), c.mana) << c.itemId;
    }
    EXPECT_NE(dynamic_cast<const EnergyRingChargesAction*>(system->_templates.back().action.get()), nullptr);
}

}  // namespace
