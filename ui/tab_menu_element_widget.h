#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"

namespace game {

class TabMenuWidget;

// One tab of a strip: full alpha when selected, dimmed otherwise.
class TabMenuElementWidget : public engine::Component {
public:
    engine::Ref<TabMenuWidget> tabMenuWidget;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // This tab is the selected one.
    bool enabled = false;

    void SetVisibility(bool enable);
    // The tab's button.
    void OnTap();
};

}  // namespace game
