#pragma once
#include "app/game_settings.h"
#include "engine/core/component.h"

namespace game {

// The start-up object kept for the whole run. Its settings are process-wide, so the REST and
// real-time clients read them whether or not the object exists yet.
class GameController : public engine::Component {
public:
    // IS_DEV, USE_PROD_API, apiVersion and the server addresses of the run.
    static GameSettings& Settings() { return GameSettings::Current(); }
};

}  // namespace game
