#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

// How a monster or character model sits on its battle character: the model's height above the
// cell, the name and health-bar canvas's height above the character, and a scale of its own in
// place of its kind's.
class BattleObjectConfig : public engine::Component {
public:
    // Added to the model's local height.
    float yOffset = 0;
    // Added to the local height of the character's name and health-bar canvas.
    float yCanvasOffset = 0;
    bool isCustomScale = false;
    // Its x and y scale the model when isCustomScale is set.
    engine::Vector3 customScale = engine::Vector3::One();
};

}  // namespace game
