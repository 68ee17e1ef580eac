#pragma once
#include <boost/describe/enum.hpp>

namespace game {

// Why the spell popup was opened, and so which buttons it offers.
enum class PopupSpellType : int { PreviewOnly = 0, AddToBattleBar = 1, RemoveFromBattleBar = 2, Spellbook = 3 };
BOOST_DESCRIBE_ENUM(PopupSpellType, PreviewOnly, AddToBattleBar, RemoveFromBattleBar, Spellbook)

}  // namespace game
