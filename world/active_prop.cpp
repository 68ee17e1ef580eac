#include "world/active_prop.h"

#include "engine/core/game_object.h"

namespace game {

void ActiveProp::OnGet() {
    GridCell* cell = gridCell.get();
    if (!cell) return;
    cell->isActivePropActive = false;
    if (engine::GameObject* prop = cell->activePropGo.get()) prop->SetActive(false);
}

}  // namespace game
