#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text.h"

namespace game {

class BattleState;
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
};

}  // namespace game
