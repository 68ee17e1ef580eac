/*
 * Counts down the boost time that the subclass hands out by reference, and drives the icons and
 * the periodic post from it.
 */
#include "model/boost_ticker.h"

#include <algorithm>
#include <vector>

#include "engine/core/task.h"
#include "model/hp_mana_bar.h"
#include "model/hp_mana_regen_manager.h"
#include "model/player_character.h"
#include "net/character_repository.h"

namespace game {

void BoostTicker::Tick() {
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (character == nullptr) return;
    int& time = BoostTime(*character);
    if (time < 1) {
        ShowIconOnBars(false);
        return;
    }
    // The tick that takes 1 to 0 still shows the icon; the next one hides it.
    time = std::max(time - 1, 0);
    ShowIconOnBars(true);
    if (++playerSaveStacks >= TicksPerPost()) {
        playerSaveStacks = 0;
        engine::Detach(CharacterRepository().UpdateCharacterBaseData());
    }
}

void BoostTicker::ShowIconOnBars(bool shown) const {
    auto* regen = HpManaRegenManager::Instance();
    if (regen == nullptr) return;
    // Walks a copy, so the loop does not depend on the manager's list staying unchanged.
    for (HpManaBar* bar : std::vector<HpManaBar*>(regen->GetActiveWidgets())) ShowIcon(*bar, shown);
}

}  // namespace game
