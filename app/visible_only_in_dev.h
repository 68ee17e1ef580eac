#pragma once
#include "engine/core/component.h"

namespace game {

// Hides its object unless the build is a development build.
class VisibleOnlyInDev : public engine::Component {
protected:
    void OnStart() override;
};

}  // namespace game
