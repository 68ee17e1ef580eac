/*
 * Checks that text becomes a weapon type whatever its letter case, and that unknown, empty or
 * absent text gives None, as does the digit 7, which is not read as an enum value.
 */
#include "model/weapon_type_converter.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(WeaponTypeConverterTest, ParsesMemberNamesIgnoringCase) {
    const std::pair<std::optional<std::string>, WeaponType> cases[] = {
        {"wand", WeaponType::Wand},         {"DISTANCE", WeaponType::Distance}, {"Axe", WeaponType::Axe},
        {"ammunition", WeaponType::Ammunition}, {"bow", WeaponType::None},   {"", WeaponType::None},
        {std::nullopt, WeaponType::None},   {"7", WeaponType::None},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(WeaponTypeConverter::FromString(text), expected) << text.value_or("<none>");
    }
}

}  // namespace
}  // namespace game
