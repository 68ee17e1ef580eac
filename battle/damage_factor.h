#pragma once
#include <boost/describe/enum.hpp>

namespace game {

// The attacker's stance.
enum class DamageFactor : int { FullAttack = 0, Balanced = 1, FullDefence = 2 };
BOOST_DESCRIBE_ENUM(DamageFactor, FullAttack, Balanced, FullDefence)

// What the stance multiplies a weapon's top damage by.
constexpr float GetDamageFactorValue(DamageFactor factor) {
    switch (factor) {
        case DamageFactor::Balanced: return 0.7f;
        case DamageFactor::FullDefence: return 0.5f;
        case DamageFactor::FullAttack: break;
    }
    return 1.0f;
}

}  // namespace game
