#pragma once
#include "engine/core/component.h"

namespace game {

// The top bar's icon of the running hunting task.
class HuntingTaskIconWidget : public engine::Component {
public:
    // Redraws the icon from the character's task.
    void SetInfo() {}
};

}  // namespace game
