#pragma once
#include "engine/core/component.h"
#include "model/tutorial_step.h"

namespace game {

// A tutorial hint of the main interface, shown until the character has passed its step.
class TutorialComponentWidget : public engine::Component {
public:
    TutorialStep visibleStep = TutorialStep::None;

    // Shown while `visibleStep` is at or above the character's step.
    void SetVisibility();
};

}  // namespace game
