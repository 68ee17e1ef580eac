#pragma once
#include "ui/game_popup.h"

namespace game {

// The collect-items task: what to bring and the reward.
class PopupCollectItemsTask : public GamePopup {
};

}  // namespace game
