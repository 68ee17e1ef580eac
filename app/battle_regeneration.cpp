/*
 * Connects the model's healing hooks to the running battle by filling two static callbacks. Each
 * looks the player's battle character up anew on every call, so one installation serves later
 * battles too, and without such a character a call changes nothing.
 */
#include "app/battle_regeneration.h"

#include "battle/battle_character.h"
#include "battle/battle_controller.h"
#include "battle/battle_events_manager.h"
#include "battle/battle_state.h"
#include "battle/battle_state_controller.h"
#include "model/charges_item_action.h"
#include "model/hp_mana_regen_manager.h"

namespace game {

namespace {
BattleCharacter* PlayerInBattle() {
    auto* controller = BattleController::Instance();
    auto* state = controller ? controller->battleStateController.get() : nullptr;
    return state ? state->playerBattleCharacter.get() : nullptr;
}
}  // namespace

void InstallBattleRegeneration() {
    HealChargesAction::healPlayerInBattle = [](int hp, int mana, bool manaOnly) {
        auto* player = PlayerInBattle();
        auto* events = player ? player->battleEventsManager.get() : nullptr;
        if (events == nullptr || player->battleState == nullptr) return false;
        const BattleState& s = *player->battleState;
        const bool manaFull = s.currentMana == s.maxMana;
        // False tells the caller that nothing was gained. With mana full and health at 30 of 100,
        // a mana-only charge is refused but a normal one heals; with mana short, both go ahead.
        if (manaFull && (manaOnly || s.currentHp == s.maxHp)) return false;
        if (hp > 0) events->IncrementHp(hp);
        events->IncrementMana(mana);
        return true;
    };
    HpManaRegenManager::incrementPlayerInBattle = [](int hp, int mana) {
        auto* player = PlayerInBattle();
        auto* events = player ? player->battleEventsManager.get() : nullptr;
        if (events == nullptr) return;
        // The battle's increments cap at the battle maxima.
        events->IncrementHp(hp);
        events->IncrementMana(mana);
    };
}

}  // namespace game
