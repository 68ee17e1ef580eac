#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui/info_title_widget_builder.h"

namespace game {

class LockedByLevelWidget;
class UiInventoryItem;

// The information tile of the daily-task and multi-merchant screens: texts, pictures, a
// progress bar, items, an open and a claim button and a level lock.
class InfoTitleWidget : public InfoTitleWidgetBuilder {
public:
    engine::Ref<engine::Text> titleGo;
    engine::Ref<engine::Text> subtitleGo;
    engine::Ref<engine::Text> textInfo;
    engine::Ref<engine::Image> backgroundGo;
    engine::Ref<engine::Image> icon1Go;
    engine::Ref<engine::Image> icon2Go;
    engine::Ref<LockedByLevelWidget> lockedByLevelWidget;
    engine::Ref<engine::Text> progressBarText;
    engine::Ref<engine::Slider> progressBar;
    engine::Ref<engine::GameObject> progressBarWrapper;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> completedPane;
    engine::Ref<engine::Button> openButton;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::GameObject> itemsWrapper;
    std::vector<engine::Ref<UiInventoryItem>> uiInventoryItems;

    const std::vector<engine::Ref<UiInventoryItem>>& UiInventoryItems() const { return uiInventoryItems; }

    // Applies the settings to the tile's elements.
    void Build();
};

// A tile with `itemSlots` item slots ("uiInventoryItems0", ...) and every element named after
// its field.
engine::GameObject* InfoTitleWidgetPrefab(engine::GameObject* parent, int itemSlots = 4);

}  // namespace game
