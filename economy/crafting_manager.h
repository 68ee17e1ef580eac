#pragma once
#include "economy/crafting_progress.h"
#include "engine/core/component.h"
#include "engine/core/singleton.h"

#include <vector>

namespace game {

// The running crafting jobs; kept across scene loads. A later copy registers nothing.
class CraftingManager : public engine::Component, public engine::FirstLivingInstanceWins<CraftingManager> {
public:
    // The jobs in start order.
    std::vector<CraftingProgress> craftingProgress;

protected:
    void OnAwake() override { ClaimInstance(this); }
};

}  // namespace game
