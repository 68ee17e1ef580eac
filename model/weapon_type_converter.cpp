/*
 * Turns optional weapon text into a WeaponType, treating missing text and unknown names alike as
 * None.
 */
#include "model/weapon_type_converter.h"

#include "model/enum_text.h"

namespace game {

WeaponType WeaponTypeConverter::FromString(const std::optional<std::string>& weaponType) {
    if (!weaponType) return WeaponType::None;
    return ParseEnumNameIgnoreCase<WeaponType>(*weaponType).value_or(WeaponType::None);
}

}  // namespace game
