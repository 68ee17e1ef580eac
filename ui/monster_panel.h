#pragma once
#include <memory>
#include <utility>

#include "model/monster_data.h"
#include "ui/ui_panel.h"

namespace game {

// The information panel of one monster: model, numbers, loot and where it is met.
class MonsterPanel : public UiPanel {
public:
    std::shared_ptr<const MonsterData> currentMonsterData;

    // Fills the panel with the monster and opens it.
    virtual void SetInfo(std::shared_ptr<const MonsterData> monsterData) {
        currentMonsterData = std::move(monsterData);
        Open();
    }
};

}  // namespace game
