#pragma once
#include "model/weapon_type.h"

#include <optional>
#include <string>

namespace game {

class WeaponTypeConverter {
public:
    // The text parsed ignoring case as a member name; None when it does not parse.
    static WeaponType FromString(const std::optional<std::string>& weaponType);
};

}  // namespace game
