#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

#include <string>

namespace game {

// The top bar's icon of the daily task chain: the current task's share done and a mark once it
// can be claimed. Hidden once the chain is done.
class DailyTaskIconWidget : public engine::Component {
public:
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::GameObject> completeIcon;
    engine::Ref<engine::GameObject> iconWrapper;

    // Redraws the icon from the character's task.
    void SetInfo();
    // The daily tasks panel.
    void OnTap();

protected:
    void OnStart() override { SetInfo(); }
};

// The icon on an object `name` that is its button, holding "iconWrapper" with "progressText"
// and "completeIcon".
DailyTaskIconWidget* DailyTaskIconWidgetPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
