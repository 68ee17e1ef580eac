#pragma once

namespace game {

// Static flags of the app run.
struct GlobalVariables {
    // From the battle scene's set-up until the battle is left.
    static inline bool isInBattle = false;
    // From the beginning of a battle until its result.
    static inline bool isInBattleAndFighting = false;
    // The character levelled up in a battle; the main interface shows the popup on its next start.
    static inline bool shouldShowLevelUpPopupAfterMainInterfaceStart = false;
    // A world dungeon party is being created or joined.
    static inline bool isWorldDungeonInit = false;
};

}  // namespace game
