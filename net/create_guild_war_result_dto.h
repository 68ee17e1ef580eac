#pragma once
#include <boost/describe/class.hpp>

#include <optional>
#include <string>
#include <vector>

namespace game {

// The body of "guild/guild-war-result". Unset texts and lists travel as null.
struct CreateGuildWarResultDto {
    // The reporting character's guild by member name.
    std::optional<std::string> guild;
    int warPoints = 0;
    std::optional<std::string> instigatorId;
    // Fighters as "{0} [Lv. {1}]" (name, level).
    std::optional<std::vector<std::string>> allies;
    std::optional<std::vector<std::string>> enemies;
    bool isWin = false;
};
BOOST_DESCRIBE_STRUCT(CreateGuildWarResultDto, (), (guild, warPoints, instigatorId, allies, enemies, isWin))

}  // namespace game
