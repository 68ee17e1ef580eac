#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class StepperStepWidget;

// A row of step marks with separators between them; steps count from 0.
class StepperWidget : public engine::Component {
public:
    std::vector<engine::Ref<StepperStepWidget>> stepWidgets;
    // Separator i lies between step i and step i + 1.
    std::vector<engine::Ref<engine::GameObject>> separators;

    void HideAll();
    void SetInfo(int steps, int completed, int currentActive, bool disableCurrentActive);
};

// `stepCount` marks "step0", "step1", ... with separators "separator0", ... between them.
engine::GameObject* StepperWidgetPrefab(engine::GameObject* parent, int stepCount);

}  // namespace game
