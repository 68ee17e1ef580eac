#pragma once
#include <boost/describe/class.hpp>

#include <optional>
#include <string>

namespace game {

// The body of "pvp/set-battle-result".
struct PvpBattleResultDto {
    // The attacker.
    std::optional<std::string> instigatorId;
    // The attacked character.
    std::optional<std::string> targetId;
    // `instigatorId` when the attacker won, otherwise `targetId`.
    std::optional<std::string> winner;
};
BOOST_DESCRIBE_STRUCT(PvpBattleResultDto, (), (instigatorId, targetId, winner))

}  // namespace game
