#pragma once
#include "engine/core/component.h"
#include "engine/core/singleton.h"
#include "engine/core/task.h"

namespace game {

// Other players' camps on the locations of the world.
class PvpWorldManager : public engine::Component, public engine::NewestInstanceWins<PvpWorldManager> {
public:
    static constexpr int MaxCount = 20;

    // Asks for the players camping on that location and draws their camps; runs on by itself.
    virtual void TryToGetPvpPlayersOnLocation(int locationIndex);
    // The same, awaitable.
    static engine::Task<> FetchAndRender(int locationIndex);

protected:
    void OnAwake() override { ClaimInstance(this); }
    void OnDestroy() override { ReleaseInstance(this); }
};

}  // namespace game
