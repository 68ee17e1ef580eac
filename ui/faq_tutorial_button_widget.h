#pragma once
#include "engine/core/component.h"

namespace game {

// The tutorial button of the screens: it opens the general tutorial popup.
class FaqTutorialButtonWidget : public engine::Component {
public:
    void OpenDiscord();
};

engine::GameObject* FaqTutorialButtonWidgetPrefab(engine::GameObject* parent);

}  // namespace game
