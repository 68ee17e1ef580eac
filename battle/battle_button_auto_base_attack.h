#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace game {

// The HUD's auto-battle toggle: switches the running battle between manual and idle play.
class BattleButtonAutoBaseAttack : public engine::Component {
public:
    // Shown while auto battle is on.
    engine::Ref<engine::GameObject> activeIcon;

    void SetUi();
    void EnableAutoAttack();
    void DisableAutoAttack();
    // Refused in party, guild-war and PvP battles, which are never played idle. The new choice
    // stays in memory; the battle's result posts it with the battle configuration.
    void ToggleAutoAttack();

protected:
    void OnStart() override { SetUi(); }
};

// The toggle "ToggleAutoAttack" (its own button) with its icon "activeIcon".
BattleButtonAutoBaseAttack* BattleButtonAutoBaseAttackPrefab(engine::GameObject* parent);

}  // namespace game
