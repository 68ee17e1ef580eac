#pragma once

namespace game {

// Reports the result of the current guild-war encounter; nothing is awaited.
class GuildWarService {
public:
    static void HandleGuildWarResult(bool isWin) { (void)isWin; }
};

}  // namespace game
