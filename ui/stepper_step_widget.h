/*
 * Describes one step mark: a badge for the current step, and an icon that switches between two
 * sprite names for completed and not completed.
 */
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

namespace game {

// One mark of a step indicator.
class StepperStepWidget : public engine::Component {
public:
    engine::Ref<engine::GameObject> activeBadge;
    engine::Ref<engine::Image> icon;
    std::string completeIcon;
    std::string notCompleteIcon;

    void SetAsCompleted();
    void SetAsNotCompleted();
    void SetAsCurrentActive();
};

}  // namespace game
