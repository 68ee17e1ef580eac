#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class PopupBattleResult;

// The battle scene's interface: its popups and bars.
class BattleUiController : public engine::Component {
public:
    engine::Ref<PopupBattleResult> popupBattleResult;
};

}  // namespace game
