#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace game {

// The top bar's icon of the running hunting task: the share of the kills made and a mark once
// the target is reached. Hidden while no task runs.
class HuntingTaskIconWidget : public engine::Component {
public:
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::GameObject> completeIcon;
    engine::Ref<engine::GameObject> iconWrapper;

    // Redraws the icon from the character's task.
    void SetInfo();
    // The running task's popup.
    void OnTap();

protected:
    void OnStart() override { SetInfo(); }
};

// The icon on an object `name` that is its button, holding "iconWrapper" with "progressText"
// and "completeIcon".
HuntingTaskIconWidget* HuntingTaskIconWidgetPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
