#include "model/expedition_time_boost_manager.h"

namespace game {

void ExpeditionTimeBoostManager::Initialize() {
    if (running_) return;
    playerSaveStacks = 0;
    running_ = true;
}

}  // namespace game
