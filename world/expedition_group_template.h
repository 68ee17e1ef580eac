#pragma once
#include "engine/json/properties.h"
#include "world/expedition_quest_template.h"
#include "world/expedition_template.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace game {

struct CraftingTemplate;
struct SwipeWorldLocationTemplate;

// A tool an expedition takes from the bag when it starts.
struct ExpeditionRequires {
    // The tool's crafting template; its itemId is the item needed. Resolved after loading from
    // `craftingTemplateKey`; none when no crafting template makes that item.
    std::shared_ptr<const CraftingTemplate> craftingTemplate;
    int qty = 0;
    // The stable key the content file names the crafting template by: the item it makes.
    int craftingTemplateKey = 0;
};
BOOST_DESCRIBE_STRUCT(ExpeditionRequires, (), (qty))
// The file keeps the reference under the field's own name.
inline auto JsonProperties(const ExpeditionRequires*) {
    return std::tuple{engine::json::Property{"craftingTemplate", &ExpeditionRequires::craftingTemplateKey,
                                             [](ExpeditionRequires& r, int key) { r.craftingTemplateKey = key; }}};
}

// Loot of a treasure found while exploring.
struct ExpeditionTreasureEntity {
    std::string itemName;
    int qtyFrom = 0;
    int qtyTo = 0;
    // Percent.
    float chance = 0;
};
BOOST_DESCRIBE_STRUCT(ExpeditionTreasureEntity, (), (itemName, qtyFrom, qtyTo, chance))

struct ExpeditionBossStage {
    bool isBossStage = false;
    std::string bossName;
    // The monsters fighting beside the boss.
    std::vector<std::string> monsters;
    // Cooldown after the boss fight.
    int delayInMinutes = 0;
};
BOOST_DESCRIBE_STRUCT(ExpeditionBossStage, (), (isBossStage, bossName, monsters, delayInMinutes))

// A stage point of a location: its expeditions, tools, quest chest, treasures and boss.
struct ExpeditionGroupTemplate {
    // "{world}_{stage}": the map id in the map progression, the cooldown's timer key and the
    // dungeon exploration's id.
    std::string uniqId;
    int fromLevel = 0;
    std::vector<ExpeditionRequires> expeditionRequires;
    // The location that lists this group; set when the content is loaded.
    std::weak_ptr<const SwipeWorldLocationTemplate> swipeWorldLocationTemplate;
    // Most monsters in one encounter; 0 lets the character's level decide.
    int maxMonstersInExpedition = 0;
    std::vector<std::shared_ptr<ExpeditionTemplate>> expeditionTemplates;
    // None for a group without a quest.
    std::shared_ptr<ExpeditionQuestTemplate> questChest;
    std::vector<ExpeditionTreasureEntity> treasures;
    ExpeditionBossStage bossStage;
};
BOOST_DESCRIBE_STRUCT(ExpeditionGroupTemplate, (),
    (uniqId, fromLevel, expeditionRequires, maxMonstersInExpedition, expeditionTemplates, questChest, treasures,
     bossStage))

}  // namespace game
