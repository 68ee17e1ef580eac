/*
 * Pins how ItemDatabase finds items by id and by name, what it logs on a miss and which living
 * object counts as the instance. The tests fill the public items list directly, so the order
 * written there is the order searched.
 */
#include "model/item_database.h"

#include "log_capture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

std::shared_ptr<GameItem> Named(int id, const char* name) {
    auto item = std::make_shared<GameItem>();
    item->id = id;
    item->name = name;
    return item;
}

TEST(ItemDatabaseTest, LookUpsTakeTheFirstMatchInFileOrder) {
    ItemDatabase database;
    auto first = Named(5, "Magic Sword");
    auto second = Named(5, "Magic sword");
    database.items = {first, second, Named(6, "Stone")};

    // Id 5 fits two entries, and so does the name, because case is ignored; getting first both
    // times shows that the earlier entry wins.
    EXPECT_EQ(database.GetItemById(5), first);
    EXPECT_EQ(database.GetItemByName("MAGIC SWORD"), first);
    EXPECT_EQ(database.GetItemByName("stone")->id, 6);
    EXPECT_EQ(&database.GetAllItems(), &database.items);
}

TEST(ItemDatabaseTest, MissesLogAnInformationLineExceptForAnEmptyName) {
    ItemDatabase database;
    database.items = {Named(1, "Stone")};
    testing::LogCapture log;
    EXPECT_EQ(database.GetItemById(2), nullptr);
    EXPECT_EQ(database.GetItemByName("Stones"), nullptr);
    // Returns null like the other misses but logs nothing, so three misses leave two messages.
    EXPECT_EQ(database.GetItemByName(""), nullptr);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Cannot find item id: 2", "Cannot find item name: Stones"}));
    for (const auto& entry : log.entries) EXPECT_EQ(entry.type, engine::LogType::Log);
}

TEST(ItemDatabaseTest, TheFirstLivingDatabaseIsTheInstance) {
    EXPECT_EQ(ItemDatabase::Instance(), nullptr);
    {
        ItemDatabase first;
        // Both objects live in this block, so its end must clear the instance pointer.
        ItemDatabase second;
        EXPECT_TRUE(first.TryBecomeInstance());
        EXPECT_FALSE(second.TryBecomeInstance());
        EXPECT_EQ(ItemDatabase::Instance(), &first);
    }
    EXPECT_EQ(ItemDatabase::Instance(), nullptr);
}

}  // namespace
}  // namespace game
