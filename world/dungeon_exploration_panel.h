#pragma once
#include "engine/core/object.h"
#include "ui/ui_panel.h"

#include <memory>
#include <string>

namespace game {

class DungeonExplorationGrid;
struct ExpeditionGroupTemplate;

// The panel of a running dungeon exploration: its board, the cancel of the run and the
// automatic exploration switch.
class DungeonExplorationPanel : public UiPanel {
public:
    static constexpr const char* CancelQuestion = "Are you sure to cancel current dungeon exploration?";

    engine::Ref<DungeonExplorationGrid> dungeonExplorationGrid;

    // A new run of the group, or the active run shown again, then the panel opened.
    virtual void SetInfo(std::shared_ptr<const ExpeditionGroupTemplate> groupTemplate);
    void Refresh();
    void HandleCancelDungeonExploration();
    // Refused while a tile of the active run is searching for monsters.
    void Close() override;
};

// The hidden panel `name`: the board ("dungeonExplorationGrid") of six rows of four tiles
// ("rows{r}" with "tiles{c}"), its line container ("lineParent"), the action buttons
// ("battleButton", "infoButton", "claimButton"), the automatic exploration button ("autoButton")
// and the cancel button ("HandleCancelDungeonExploration").
DungeonExplorationPanel* DungeonExplorationPanelPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
