#pragma once
#include "battle/encounter.h"
#include "model/random_source.h"

namespace game {

// Reports the result of the current guild-war encounter: the points won or lost are posted and
// announced in the global chat; nothing is awaited and nothing changes on the client.
class GuildWarService {
public:
    static void HandleGuildWarResult(bool isWin, RandomSource& random = EngineRandom());

    // The roll of a battle: from the mode's range on a win (0 for a battle of no mode), 1 or 2 on a loss.
    static int RollPoints(bool isWin, GuildWarType type, RandomSource& random);
    // The roll scaled by 1 + 0.05 per level (at most double), in single precision, rounded
    // half to even.
    static int WarPoints(int level, int roll);
};

}  // namespace game
