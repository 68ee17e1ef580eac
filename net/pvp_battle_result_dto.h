#pragma once
#include <boost/describe/class.hpp>

#include <optional>
#include <string>
#include <utility>

namespace game {

// The body of "pvp/set-battle-result".
struct PvpBattleResultDto {
    // The attacker.
    std::optional<std::string> instigatorId;
    // The attacked character.
    std::optional<std::string> targetId;
    // `instigatorId` when the attacker won, otherwise `targetId`.
    std::optional<std::string> winner;

    // The result of `instigatorId`'s attack on `targetId`, naming the winner by who won.
    static PvpBattleResultDto OfAttack(std::string instigatorId, std::string targetId, bool attackerWon) {
        std::string winner = attackerWon ? instigatorId : targetId;
        return {std::move(instigatorId), std::move(targetId), std::move(winner)};
    }
};
BOOST_DESCRIBE_STRUCT(PvpBattleResultDto, (), (instigatorId, targetId, winner))

}  // namespace game
