#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <functional>

namespace game {

class PlayerStorePanel;

// The idle-life map's buttons: the action button of a pending cell action and the hunting board.
class ZanthLifeUiManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> actionButton;
    engine::Ref<PlayerStorePanel> playerStorePanel;
    // What the action button runs; none until something registers it.
    std::function<void()> onActionButtonTap;

    // Shows the button only while a tap action is registered.
    void TryToShowActionButton();
    // Hides the button and forgets its action.
    void HideActionButton();
    void RegisterActionButtonTap(std::function<void()> action) { onActionButtonTap = std::move(action); }
    void HandleActionButtonTap();
    // The hunting tasks panel of the current interface.
    void OpenHuntingTask();
};

}  // namespace game
