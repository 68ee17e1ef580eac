#pragma once
#include "engine/core/component.h"

namespace game {

// The idle-life map's interface: the action button of a pending cell action.
class ZanthLifeUiManager : public engine::Component {
public:
    void TryToShowActionButton() {}
    void HideActionButton() {}
};

}  // namespace game
