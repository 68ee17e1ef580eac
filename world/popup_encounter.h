#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/encounter.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "ui/game_popup.h"

namespace game {

class EncounterWidget;

// The pre-battle popup of an encounter: it takes the soul points and starts the battle. It
// keeps its last encounter and callback until it is opened again.
class PopupEncounter : public GamePopup {
public:
    static constexpr const char* NotEnoughSoulPointsText = "Not enough Soul Points!";

    engine::Ref<engine::Text> soulPointsCost;
    std::vector<engine::Ref<EncounterWidget>> encounterWidgets;
    std::shared_ptr<Encounter> currentEncounter;
    std::function<void()> onBeforeBattleStartCb;

    using GamePopup::OverrideOpen;
    void OverrideOpen(std::shared_ptr<Encounter> encounter, std::function<void()> onBeforeBattleStart);
    void OverrideClose() override;
    // The cost and one row per monster.
    void SetInfo(std::function<void()> onBeforeBattleStart);
    // The fight button.
    void StartEncounter();
};

// The hidden popup `name` with its cost text, six monster rows ("encounterWidgets{i}"), the
// fight button ("StartEncounter") and the close button.
PopupEncounter* PopupEncounterPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
