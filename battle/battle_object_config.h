#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

// Placement values of a monster or character model (editor-made).
class BattleObjectConfig : public engine::Component {
public:
    // Added to the model's local height.
    float yOffset = 0;
    // Added to the local height of the character's name and health-bar canvas.
    float yCanvasOffset = 0;
    bool isCustomScale = false;
    // Its x and y scale the model.
    engine::Vector3 customScale{1, 1, 1};
};

}  // namespace game
