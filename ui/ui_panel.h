#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/scroll_rect.h"

namespace game {

class PanelBottomNavigationBar;

// Base of every full-screen panel: the same opening and closing (sound, visibility, scroll
// position, the registry's list of open panels) and the same bottom strip of numbers.
class UiPanel : public engine::Component {
public:
    // May be unset: such a panel simply does not scroll.
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<PanelBottomNavigationBar> bottomNavigationBar;

    // Popup sound, show, scroll to the top, the bottom numbers, then listed as open.
    virtual void Open();
    // Close sound, hide, then the panel's first entry in the open list goes.
    virtual void Close();

    void ScrollToTop();
    void ScrollToBottom();
    void UpdateGoldText();
    void UpdateCapText();
    void UpdateSoulPointsText();

    // "123oz": free capacity in whole ounces, thousands as "2.50K".
    static std::string CapacityText(int freeCapacity);
};

}  // namespace game
