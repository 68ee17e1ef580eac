#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/ui_event.h"

namespace game {

class TabMenuElementWidget;

// A strip of tabs, optionally switching one view per tab and calling one callback per tab.
class TabMenuWidget : public engine::Component {
public:
    std::vector<engine::Ref<TabMenuElementWidget>> tabs;
    bool enableViews = false;
    bool callCallbacks = false;
    std::vector<engine::Ref<engine::GameObject>> views;
    std::vector<engine::UiEvent<>> callbacks;

    void DisableAllTabs();
    void TryToEnableView();
    // The first tab becomes the selected one; views and callbacks stay as they are.
    void Reset();
    void SetTabActive(int index);
    // The first selected tab; 0 when none is.
    int GetEnabledTabIndex() const;

protected:
    void OnEnable() override;
};

// A strip of `tabCount` tabs named "tab0", "tab1", ..., each with its view "view0", ....
engine::GameObject* TabMenuWidgetPrefab(engine::GameObject* parent, int tabCount, bool enableViews,
                                        bool callCallbacks);

}  // namespace game
