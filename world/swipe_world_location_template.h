#pragma once
#include "engine/json/properties.h"
#include "world/expedition_group_template.h"
#include "world/world_dungeon_template.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace game {

// A location of the world pager. Its name is its stable key: neighbours name each other by it
// and the world dungeon room knows the location's dungeon by it.
struct SwipeWorldLocationTemplate {
    std::string locationName;
    bool pvpEnabled = false;
    // 0: never locked.
    int requiredLevel = 0;
    // The battle grid background of fights started here.
    std::string gridBackground;
    std::vector<std::shared_ptr<ExpeditionGroupTemplate>> expeditionGroupTemplates;
    // Quests whose chest must be claimed first; resolved after loading from `requiredQuestKeys`.
    std::vector<std::shared_ptr<const ExpeditionQuestTemplate>> requiredQuests;
    // The neighbours in the row, when there are; resolved after loading.
    std::weak_ptr<const SwipeWorldLocationTemplate> nextTemplate;
    std::weak_ptr<const SwipeWorldLocationTemplate> prevTemplate;
    WorldDungeonTemplate worldDungeonTemplate;

    // The stable keys the content file names the references by: quest ids and location names
    // (empty for no neighbour).
    std::vector<int> requiredQuestKeys;
    std::string nextTemplateKey;
    std::string prevTemplateKey;

    // Whether the played character may not enter yet: the castle and locations without a level
    // are always open; otherwise every map of the previous location, the level and the chests
    // of the required quests are needed.
    bool IsLocked() const;
};
BOOST_DESCRIBE_STRUCT(SwipeWorldLocationTemplate, (),
    (locationName, pvpEnabled, requiredLevel, gridBackground, expeditionGroupTemplates, worldDungeonTemplate))
// The file keeps each reference under the field's own name.
inline auto JsonProperties(const SwipeWorldLocationTemplate*) {
    using T = SwipeWorldLocationTemplate;
    return std::tuple{
        engine::json::Property{"requiredQuests", &T::requiredQuestKeys,
                               [](T& t, std::vector<int> keys) { t.requiredQuestKeys = std::move(keys); }},
        engine::json::Property{"nextTemplate", &T::nextTemplateKey,
                               [](T& t, std::string key) { t.nextTemplateKey = std::move(key); }},
        engine::json::Property{"prevTemplate", &T::prevTemplateKey,
                               [](T& t, std::string key) { t.prevTemplateKey = std::move(key); }},
    };
}

}  // namespace game
