/*
 * Puts the idle-battle timer under the idle panel's own object.
 */
#include "battle/idle_battle_timer_manager.h"
#include "world/idle_panel.h"

namespace game {

void BuildIdlePanelBattleTimer(IdlePanel* panel) { IdleBattleTimerManagerPrefab(panel->gameObject()); }

}  // namespace game
