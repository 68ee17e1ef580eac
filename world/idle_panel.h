#pragma once
#include "engine/core/object.h"
#include "ui/ui_panel.h"

namespace game {

// The idle hub: the tavern quest, the idle-battle timer and the alchemy cauldron.
class IdlePanel : public UiPanel {
public:
    // Shown while a tavern quest waits to be claimed.
    engine::Ref<engine::GameObject> tavernQuestCompletedBadge;

    void Open() override;
    // The badge of a claimable tavern quest, with the success sound when it shows.
    void ManageTavernQuestTimer();
    // Opens the tavern panel, then closes this one.
    void HandleOpenTavern();
    // Opens the alchemy panel, then closes this one.
    void HandleOpenAlchemy();
};

// The hub's alchemy button "HandleOpenAlchemy" under the panel's object.
void BuildIdlePanelAlchemyButton(IdlePanel* panel);
// The hub's tavern button "HandleOpenTavern" and its badge "tavernQuestCompletedBadge".
void BuildIdlePanelTavernParts(IdlePanel* panel);
// The hub's idle-battle timer "idleBattleTimer": the show and its chest "OpenChest". It starts
// when the panel is first shown.
void BuildIdlePanelBattleTimer(IdlePanel* panel);

}  // namespace game
