/*
 * Deactivates its object at the start when the settings' IS_DEV flag is off.
 */
#include "app/visible_only_in_dev.h"

#include "ui/game_controller.h"

namespace game {

void VisibleOnlyInDev::OnStart() {
    if (!GameController::Settings().IS_DEV) gameObject()->SetActive(false);
}

}  // namespace game
