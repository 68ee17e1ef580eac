#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

#include <memory>

namespace game {

struct SwipeWorldLocationTemplate;

// A label at the edge of a location screen naming the neighbouring location.
class NextSwipeLocationLabelWidget : public engine::Component {
public:
    // The label's own rectangle: its object.
    engine::Ref<engine::GameObject> rectTransform;
    engine::Ref<engine::Text> label;

    // Shows the neighbour's name as the content writes it; hides itself without a neighbour.
    void SetInfo(const std::shared_ptr<const SwipeWorldLocationTemplate>& swipeWorldLocationTemplate);
};

// A shown object `name` with its "label".
NextSwipeLocationLabelWidget* NextSwipeLocationLabelWidgetPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
