#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <string>

namespace game {

// The overlay that covers the battle as its scene opens and fades away.
class BattleStartWidget : public engine::Component {
public:
    static constexpr float FadeSeconds = 1.5f;

    engine::Ref<engine::GameObject> battleStartOverlay;

    // Shows the overlay opaque, fades it out and hides it once the fade is done.
    void AnimateBattleStart();

protected:
    void OnStart() override { AnimateBattleStart(); }
};

// The widget object named `name` with its hidden overlay.
BattleStartWidget* BattleStartWidgetPrefab(engine::GameObject* parent, const std::string& name = "battleStartWidget");

}  // namespace game
