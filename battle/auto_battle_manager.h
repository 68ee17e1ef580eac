#pragma once
#include "battle/battle_multi_action_button_type.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class BattleCharacter;
class BattleMultiActionButton;
class CharacterBaseController;

// The player's automatic actions, started by the multi-action button or by idle play: walk up
// to the nearest enemy and hit it, throw the chosen rune, step onto loot, or dash away.
class AutoBattleManager : public engine::Component {
public:
    engine::Ref<CharacterBaseController> playerCharacterBaseController;
    engine::Ref<game::BattleMultiActionButton> battleMultiActionButton;

    game::BattleMultiActionButton* BattleMultiActionButton() const { return battleMultiActionButton.get(); }

    void SetVariant(BattleMultiActionButtonType type);
    // The base attack: in reach it attacks, otherwise it walks towards the nearest enemy and
    // attacks on arrival when in reach; every path ends the turn unless nothing was found.
    void TryToAutoAttack();
    // The nearest living enemy that is no companion; a summon with a living summoner gives the
    // summoner. None when there is no such enemy.
    BattleCharacter* GetNearestTargetToPlayer();
    // Fires the rune armed on the grid at the nearest enemy, or at the player for a healing rune.
    void TryToRuneAttack();
    // Walks onto the nearest pick-up prop in reach; without one, dashes when idle dash is on.
    void TryToLoot();
    // Walks to the reachable cell farthest from the enemies.
    void TryToRunOut();
    void LockBattleMultiActionButton();
    void UnlockBattleMultiActionButton();

private:
    // The end of the player's turn after an automatic action (at once in idle play).
    void EndTurnSoon();
    // The bar locked, the move range hidden, the countdown stopped: the walk's end ends the turn.
    void PrepareTheMove();
};

}  // namespace game
