/*
 * Reads an equipment slot from text, dropping hyphens so that "two-handed" matches TwoHanded.
 */
#include "model/slot_type_converter.h"

#include "model/enum_text.h"

namespace game {

SlotType SlotTypeConverter::FromString(const std::optional<std::string>& slotType,
                                       const std::optional<std::string>& weaponType) {
    // A slot text that is present but empty still wins, so the weapon text is not consulted then.
    const std::optional<std::string>& source = slotType ? slotType : weaponType;
    if (!source) return SlotType::OneHanded;
    std::string text;
    for (char c : *source) {
        if (c != '-') text.push_back(c);
    }
    return ParseEnumNameIgnoreCase<SlotType>(text).value_or(SlotType::OneHanded);
}

}  // namespace game
