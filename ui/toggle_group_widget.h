#pragma once
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "ui/toggle_box_entity.h"

namespace game {

class ToggleBoxWidget;

// A radio-style group of boxes, either placed in the scene or made from a list of entities.
class ToggleGroupWidget : public engine::Component {
public:
    engine::Prefab toggleBoxWidget;
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::GameObject> noItemsLabel;
    std::vector<engine::Ref<ToggleBoxWidget>> predefinedToggleBoxWidgets;
    std::vector<engine::Ref<ToggleBoxWidget>> renderedWidgets;

    const std::vector<engine::Ref<ToggleBoxWidget>>& Widgets() const { return renderedWidgets; }

    // Remakes the boxes, one per entity, and checks the first (running its onSelect).
    void SetInfo(const std::vector<ToggleBoxEntity>& toggleBoxEntities);
    void Clear();
    void UncheckAll();
    // The entity of the first checked box; none when no box is checked or it carries none.
    std::optional<ToggleBoxEntity> GetSelectedEntity() const;

    // Groups start before the components that check their boxes at start (the language choice).
    int ExecutionOrder() const override { return -100; }

protected:
    void OnStart() override;
};

// A group with an empty container, a hidden no-items label and the plain box template.
engine::GameObject* ToggleGroupWidgetPrefab(engine::GameObject* parent);

}  // namespace game
