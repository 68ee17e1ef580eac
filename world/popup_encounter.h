#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "battle/encounter.h"
#include "ui/game_popup.h"

namespace game {

// The pre-battle popup of an encounter: it takes the soul points and starts the battle.
class PopupEncounter : public GamePopup {
public:
    using GamePopup::OverrideOpen;
    void OverrideOpen(std::shared_ptr<Encounter> encounter, std::function<void()> onBeforeBattleStart) {
        currentEncounter = std::move(encounter);
        onBeforeBattleStartAction = std::move(onBeforeBattleStart);
        OpenPopup();
    }

    std::shared_ptr<Encounter> currentEncounter;
    std::function<void()> onBeforeBattleStartAction;
};

}  // namespace game
