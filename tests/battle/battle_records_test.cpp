/*
 * Checks how battle records turn into messages and back. BattleHit goes to JSON and is read again,
 * SerializableNode copies a path node and rebuilds it onto a grid cell, and AiPlayer writes an
 * unfilled slot as null.
 */
#include "model/ai_player.h"
#include "battle/battle_hit.h"
#include "battle/serializable_node.h"
#include "engine/core/game_object.h"
#include "engine/json/json.h"
#include "engine/testing/test_engine.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(BattleHitTest, NewHitIsZeroAndTravelsByFieldName) {
    BattleHit hit;
    EXPECT_EQ(engine::json::Write(hit),
              R"({"value":0,"blockType":0,"isHit":false,"isImmunity":false,"shootEffect":"","isHeal":false,)"
              R"("isMagic":false,"element":"","isCrit":false,"isKaPow":false})");

    hit.value = 14;
    hit.blockType = BattleHitBlockType::Dodge;
    hit.isHit = true;
    hit.element = "fire";
    hit.isCrit = true;
    // Names mode writes the enum as text, where the default mode above wrote the number 0.
    engine::json::Json names = engine::json::ToJson(hit, engine::json::WriteMode::Names);
    EXPECT_EQ(names["blockType"], "Dodge");
    BattleHit back;
    ASSERT_TRUE(engine::json::Read(names, back));
    // Comparing the written text covers all the written fields at once, the untouched ones
    // included.
    EXPECT_EQ(engine::json::Write(back), engine::json::Write(hit));
    // A received number is accepted as well as a name.
    ASSERT_TRUE(engine::json::Read(engine::json::Json::parse(R"({"blockType":1})"), back));
    EXPECT_EQ(back.blockType, BattleHitBlockType::Shield);
}

TEST(SerializableNodeTest, CopiesTheNodeWithoutParentAndBackOntoACell) {
    engine::testing::TestEngine test;
    Node parent(0, 0, {}, true);
    Node node(3, 4, {1.5f, 2, 0}, true);
    node.gCost = 24;
    node.hCost = 10;
    // The node has a parent here, so the null parent after ToNode shows that the link was dropped
    // on the way.
    node.parent = &parent;
    SerializableNode message = SerializableNode::FromNode(node);
    EXPECT_EQ(message.x, 3);
    EXPECT_EQ(message.y, 4);
    EXPECT_TRUE(message.walkable);
    EXPECT_EQ(message.worldPosition, (engine::Vector3{1.5f, 2, 0}));
    EXPECT_EQ(message.gCost, 24);
    EXPECT_EQ(message.hCost, 10);

    auto* cell = engine::GameObject::Create("cell")->AddComponent<GridCell>();
    Node back = message.ToNode(cell);
    EXPECT_EQ(back.gridCell.get(), cell);
    EXPECT_EQ(back.parent, nullptr);
    // The costs 24 and 10 survive both copies and add up to 34.
    EXPECT_EQ(back.fCost(), 34);
    EXPECT_EQ(back.worldPosition, node.worldPosition);
}

TEST(AiPlayerTest, EmptySlotsAreNone) {
    AiPlayer ai;
    ai.weapon = "Ember Blade";
    engine::json::Json json = engine::json::ToJson(ai);
    EXPECT_EQ(json["weapon"], "Ember Blade");
    EXPECT_TRUE(json["helmet"].is_null());
}

}  // namespace
}  // namespace game
