#pragma once
#include <boost/describe/class.hpp>

namespace game {

// Automatic and idle battle settings and the active battle bar.
struct PlayerBattleConfig {
    bool isAutoAttack = false;
    bool isIdleDash = false;
    bool isIdleFaceOff = false;
    bool isIdleLoot = false;
    int idleHealThreshold = 0;
    // The bar the battle and the inventory's battle tab show, 0 to 3.
    int activeBattleBar = 0;
    bool autoDungeonExplore = false;

    friend bool operator==(const PlayerBattleConfig&, const PlayerBattleConfig&) = default;
};
BOOST_DESCRIBE_STRUCT(PlayerBattleConfig, (),
    (isAutoAttack, isIdleDash, isIdleFaceOff, isIdleLoot, idleHealThreshold, activeBattleBar, autoDungeonExplore))

}  // namespace game
