/*
 * Runs the taking of a prop and offers helpers to the kinds derived from it. OnGet calls the
 * derived effect and then clears the cell; the effect can ask for the running player and pass it
 * on to show a spell effect.
 */
#include "world/active_prop.h"

#include "battle/battle_character.h"
#include "battle/battle_events_manager.h"
#include "battle/battle_spells_manager.h"
#include "battle/battle_state_controller.h"
#include "battle/main_battle_manager.h"
#include "engine/core/game_object.h"

namespace game {

void ActiveProp::OnGet() {
    // The effect runs while the cell still marks the prop as active. Disabling follows whatever
    // the effect did, even if it found no battle.
    OnGetInternal();
    Disable();
}

void ActiveProp::Disable() {
    GridCell* cell = gridCell.get();
    if (!cell) return;
    cell->isActivePropActive = false;
    if (engine::GameObject* prop = cell->activePropGo.get()) prop->SetActive(false);
}

BattleCharacter* ActiveProp::RunningBattlePlayer() {
    MainBattleManager* battle = MainBattleManager::Instance();
    if (!battle || !battle->isBattleBegun) return nullptr;
    BattleController* controller = battle->battleController.get();
    BattleStateController* states = controller ? controller->battleStateController.get() : nullptr;
    BattleCharacter* player = states ? states->playerBattleCharacter.get() : nullptr;
    if (!player || !player->battleState) return nullptr;
    return player;
}

// The player must not be null, as it is dereferenced at once; a missing events or spells manager
// just means no effect is shown.
void ActiveProp::SpawnEffectOnPlayer(BattleCharacter* player, const char* effectName) {
    BattleEventsManager* events = player->battleEventsManager.get();
    if (BattleSpellsManager* spells = events ? events->battleSpellsManager.get() : nullptr)
        spells->SpawnSpellEffect(player, effectName);
}

}  // namespace game
