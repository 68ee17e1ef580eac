#pragma once
#include <string>

#include "engine/core/component.h"

namespace game {

// A help icon: tapping it shows the scene's help text as an information toast.
class HelpIconWidget : public engine::Component {
public:
    std::string text;

    void OnTap();
};

// A help icon named "OnTap" after what its button runs.
engine::GameObject* HelpIconWidgetPrefab(engine::GameObject* parent, const std::string& text);

}  // namespace game
