#pragma once
#include "battle/battle_hit.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text.h"

#include <string>

namespace game {

class BattleState;
class HitLabel;
class ObjectPool;

// A character's overhead name, health bar and hit labels.
class CharacterUiController : public engine::Component {
public:
    engine::Ref<ObjectPool> hitLabelObjectPool;
    // The overhead canvas.
    engine::Ref<engine::GameObject> canvasObject;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::ProgressBar> healthBar;

    void SetInfo(const BattleState& state);
    void SetHealthBar(const BattleState& state);
    void HideHealthBar();
    // A label from the pool over the character, filled from the hit or with the text.
    void SpawnHitLabel(const BattleHit& hit);
    void SpawnCustomLabel(const std::string& text, engine::Color color);
    // The label shown last while it still shows; none once it has hidden.
    const HitLabel* ShownLabel() const;

private:
    HitLabel* TakeLabel();
    engine::Ref<HitLabel> lastLabel_;
};

}  // namespace game
