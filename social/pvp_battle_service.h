#pragma once

namespace game {

// Reports the result of the current world PvP encounter; nothing is awaited.
class PvpBattleService {
public:
    // Against the encounter's first PvP enemy; an encounter without one reports nothing.
    static void SetPvpBattleResult(bool isWin);
};

}  // namespace game
