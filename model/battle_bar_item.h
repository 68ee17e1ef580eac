#pragma once
#include <boost/describe/class.hpp>

#include <optional>
#include <string>

namespace game {

// One slot of the four ten-slot battle bars.
struct BattleBarItem {
    // 0: no item.
    int itemId = 0;
    // None or empty: no spell. An emptied slot travels as null.
    std::optional<std::string> spellName;
    // The bar the slot belongs to, 0 to 3.
    int barId = 0;

    bool HasSpell() const { return spellName && !spellName->empty(); }
    bool IsEmpty() const { return itemId == 0 && !HasSpell(); }

    friend bool operator==(const BattleBarItem&, const BattleBarItem&) = default;
};
BOOST_DESCRIBE_STRUCT(BattleBarItem, (), (itemId, spellName, barId))

}  // namespace game
