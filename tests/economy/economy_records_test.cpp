/*
 * Checks how store listings are written and read as JSON, and which crafting manager becomes the
 * shared instance. It works on the bare engine, without the server and player fixtures of the
 * merchant and popup tests.
 */
#include "economy/crafting_manager.h"
#include "economy/daily_merchant_manager.h"
#include "economy/player_store_entity.h"
#include "engine/core/game_object.h"
#include "engine/json/json.h"
#include "engine/testing/test_engine.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(PlayerStoreEntityTest, StoreAndListingsTravelInFieldOrder) {
    // The values are given by position, so this line depends on the order of the fields, as does
    // the exact text expected below.
    PlayerStoreItemEntity listing{2400, 0, 3, 1500, 7, 20, 4, "critChance_10", 1};
    EXPECT_EQ(engine::json::Write(listing),
              R"({"itemId":2400,"charges":0,"qty":3,"price":1500,"socketId":7,"socketCharges":20,"rarity":4,)"
              R"("rarityEffect":"critChance_10","qtySold":1})");

    std::string error;
    // The item leaves out charges, socket and rarity, and parsing accepts that. The trailing Z
    // makes the time UTC.
    auto store = engine::json::Parse<PlayerStoreEntity>(
        R"({"characterId":"c-1","playerName":"Mira","description":"Blades","createdAt":"2024-05-06T07:08:09Z",)"
        R"("items":[{"itemId":2400,"qty":3,"price":1500}]})",
        {}, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->createdAt, engine::DateTime(2024, 5, 6, 7, 8, 9, engine::DateTimeKind::Utc));
    ASSERT_EQ(store->items.size(), 1u);
    EXPECT_EQ(store->items[0].price, 1500);
}

TEST(CraftingManagerTest, FirstManagerHoldsTheJobsAndALaterCopyIsNotTheInstance) {
    engine::testing::TestEngine test;
    auto* first = engine::GameObject::Create("crafting")->AddComponent<CraftingManager>();
    auto* later = engine::GameObject::Create("copy")->AddComponent<CraftingManager>();
    // The instance is looked up after a step, when both managers exist; the first one created
    // keeps the place.
    test.Step();
    EXPECT_EQ(CraftingManager::Instance(), first);
    EXPECT_NE(CraftingManager::Instance(), later);
    EXPECT_TRUE(first->craftingProgress.empty());
    // No merchant panel is set up here. The task must still come to an end; what it shows is not
    // checked.
    auto task = DailyMerchantManager::RenderDailyMerchant();
    EXPECT_TRUE(test.RunUntil([&] { return task.IsDone(); }, 1.0f));
}

}  // namespace
}  // namespace game
