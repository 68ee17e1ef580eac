#pragma once
#include "model/slot_type.h"

#include <optional>
#include <string>

namespace game {

class SlotTypeConverter {
public:
    // The slot text, or the weapon text when the slot text is none, without "-" and parsed
    // ignoring case as a member name; OneHanded when nothing parses.
    static SlotType FromString(const std::optional<std::string>& slotType, const std::optional<std::string>& weaponType);
};

}  // namespace game
