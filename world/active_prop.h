#pragma once
#include "battle/grid_cell.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class BattleCharacter;

// A pick-up prop on a battle grid cell (gold sack, heal rock, paralyse rock).
class ActiveProp : public engine::Component {
public:
    engine::Ref<GridCell> gridCell;

    // Takes the prop: its effect, then its cell no longer offers it and the prop object hides.
    void OnGet();
    // Clears the cell's flag and hides the shown prop.
    void Disable();

protected:
    // The prop's own effect; each kind first checks RunningBattlePlayer itself.
    virtual void OnGetInternal() = 0;
    // The player's battle character while a battle is being fought, else none: a prop taken
    // before the battle has begun (or after it has gone) does nothing but disappear.
    static BattleCharacter* RunningBattlePlayer();
    // Shows the named effect over the player.
    static void SpawnEffectOnPlayer(BattleCharacter* player, const char* effectName);
};

}  // namespace game
