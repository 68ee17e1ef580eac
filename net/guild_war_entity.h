#pragma once
#include <boost/describe/class.hpp>

#include <optional>
#include <string>
#include <vector>

#include "net/character_entity.h"

namespace game {

// One recorded guild-war battle.
struct GuildWarEntity {
    // The reporting guild's name.
    std::optional<std::string> guild;
    int warPoints = 0;
    std::optional<std::string> instigatorId;
    std::optional<std::vector<std::string>> allies;
    std::optional<std::vector<std::string>> enemies;
    bool isWin = false;
    // The reporting character.
    std::optional<CharacterEntity> character;
};
BOOST_DESCRIBE_STRUCT(GuildWarEntity, (), (guild, warPoints, instigatorId, allies, enemies, isWin, character))

}  // namespace game
