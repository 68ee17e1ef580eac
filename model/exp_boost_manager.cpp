#include "model/exp_boost_manager.h"

namespace game {

void ExpBoostManager::Initialize() {
    if (running_) return;
    playerSaveStacks = 0;
    running_ = true;
}

}  // namespace game
