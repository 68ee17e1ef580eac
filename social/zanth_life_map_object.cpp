#include "social/zanth_life_map_object.h"

#include "engine/core/numbers.h"

namespace game {

void ZanthLifeMapObject::OnStart() {
    // Truncation toward zero: y 3.7 draws at -3, y -2.5 at 2.
    if (auto* group = sg.get()) group->SetSortingOrder(-engine::SaturatingCast<int>(transform().position().y));
}

}  // namespace game
