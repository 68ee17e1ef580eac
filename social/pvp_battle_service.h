#pragma once

namespace game {

// Reports the result of the current world PvP encounter; nothing is awaited.
class PvpBattleService {
public:
    static void SetPvpBattleResult(bool isWin) { (void)isWin; }
};

}  // namespace game
