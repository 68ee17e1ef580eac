#include "model/hp_mana_regen_manager.h"

namespace game {

void HpManaRegenManager::Initialize() {
    if (running_) return;
    playerSaveStacks = 0;
    running_ = true;
}

}  // namespace game
