#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class TutorialComponentWidget;

// The main interface's tutorial hints; the character's step change reaches it through the
// registry (`UiController::tutorialManager`).
class MainInterfaceTutorialManager : public engine::Component {
public:
    std::vector<engine::Ref<TutorialComponentWidget>> tutorialComponentWidgets;

    void SetTutorialComponentsVisibility();

protected:
    void OnStart() override;
};

}  // namespace game
