#pragma once
#include "engine/core/game_object.h"
#include "engine/core/task.h"
#include "ui/game_popup.h"

#include <string>

namespace game {

// The entrance to the shared idle-life map.
class PopupZanthLife : public GamePopup {
public:
    // The Enter button: joins the map's room behind the loader, announces the player and loads
    // the map; a failed join leaves the player in the city with the room's Error toast.
    void HandleEnterZanthLife();

private:
    engine::Task<> EnterZanthLife();
};

// The hidden popup named `name`: its close button and the Enter button ("HandleEnterZanthLife").
PopupZanthLife* PopupZanthLifePrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
