/*
 * Maps an item's slot text and weapon text to a slot type, the slot text deciding whenever it is
 * present.
 */
#include "model/slot_type_converter.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The weapon text counts only when the slot text is absent. Hyphens are ignored in matching, so
// t-w-o-handed reads like two-handed, and text that matches no slot gives OneHanded.
TEST(SlotTypeConverterTest, SlotTextOrWeaponTextParsedIgnoringCase) {
    using Text = std::optional<std::string>;
    struct Case {
        Text slot, weapon;
        SlotType expected;
    } cases[] = {
        {std::nullopt, "shield", SlotType::Shield},
        {"ring", "sword", SlotType::Ring},
        {std::nullopt, std::nullopt, SlotType::OneHanded},
        {"two-handed", std::nullopt, SlotType::TwoHanded},
        {"head", "sword", SlotType::Head},
        {"AMMO", std::nullopt, SlotType::Ammo},
        {"t-w-o-handed", std::nullopt, SlotType::TwoHanded},
        {std::nullopt, "sword", SlotType::OneHanded},  // a weapon text names no slot
        {"", "shield", SlotType::OneHanded},           // an empty slot text is not none
        {"none", std::nullopt, SlotType::None},
        {"3", std::nullopt, SlotType::OneHanded},  // numbers are not member names
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SlotTypeConverter::FromString(c.slot, c.weapon), c.expected)
            << c.slot.value_or("<none>") << " / " << c.weapon.value_or("<none>");
    }
}

}  // namespace
}  // namespace game
