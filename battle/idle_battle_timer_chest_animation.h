#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace game {

// The idle-battle timer's chest: it shakes now and then to be noticed, and a tap opens it,
// shakes it harder and then opens the timer's popup.
class IdleBattleTimerChestAnimation : public engine::Component {
public:
    engine::Ref<engine::GameObject> closedSprite;
    engine::Ref<engine::GameObject> openedSprite;
    float idleShakeInterval = 4;
    float idleShakeStrength = 0.1f;
    float clickShakeDuration = 0.8f;
    float clickShakeStrength = 0.3f;
    bool isOpened = false;

    // Nothing while it is opening.
    void OpenChest();

protected:
    void OnStart() override { StartIdleShake(); }

private:
    // The next idle shake, `idleShakeInterval` s from now whatever the time scale.
    void StartIdleShake();
    void IdleShake();
    void OnOpened();
    void ResetChest();

    engine::Tween nextIdleShake_;
    engine::Tween idleShake_;
};

}  // namespace game
