#pragma once
#include "battle/popup_battle_result.h"

namespace engine {
class GameObject;
}

namespace game {

// The hidden result popup "popupBattleResult": "resultImage", "totalExpText", "soulPointsText",
// the loot row "lootWidget" with its take-all, the bag "inventoryWidget" and "HandleContinue".
PopupBattleResult* PopupBattleResultPrefab(engine::GameObject* parent);

}  // namespace game
