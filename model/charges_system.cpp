#include "model/charges_system.h"

#include "engine/core/log.h"

namespace game {

void ChargesSystem::Initialize() {
    if (running_) return;
    engine::Log::Info("Initialized Charges system.");
    playerSaveCounter = 0;
    running_ = true;
}

}  // namespace game
