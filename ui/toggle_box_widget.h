#pragma once
#include <optional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "ui/toggle_box_entity.h"

namespace game {

class ToggleGroupWidget;

// One box of a radio-style group: checking it unchecks the others of its group.
class ToggleBoxWidget : public engine::Component {
public:
    engine::Ref<engine::GameObject> checkImage;
    engine::Ref<engine::GameObject> unCheckImage;
    engine::Ref<engine::Text> textUpper;
    engine::Ref<engine::Text> textBottom;
    // The group of a box placed in the scene.
    engine::Ref<ToggleGroupWidget> predefinedController;
    // The group the box belongs to.
    engine::Ref<ToggleGroupWidget> currnetController;
    std::optional<ToggleBoxEntity> currentToggleBoxEntity;
    bool isSelected = false;

    void SetInfo(ToggleBoxEntity entity, ToggleGroupWidget* controller);
    // The box's button.
    void OnTap();
    void Check();
    void Uncheck();
    const std::optional<ToggleBoxEntity>& GetEntity() const { return currentToggleBoxEntity; }

protected:
    void OnStart() override;
};

// The template box: its button (on the root) checks it.
engine::GameObject* ToggleBoxWidgetPrefab(engine::GameObject* parent);

}  // namespace game
