#pragma once
#include <memory>
#include <utility>

#include "ui/ui_panel.h"

namespace game {

struct ExpeditionGroupTemplate;

// The grid of a running dungeon exploration.
class DungeonExplorationPanel : public UiPanel {
public:
    // Fills the exploration of that group and opens the panel.
    virtual void SetInfo(std::shared_ptr<const ExpeditionGroupTemplate> groupTemplate) {
        currentTemplate = std::move(groupTemplate);
        Open();
    }

    std::shared_ptr<const ExpeditionGroupTemplate> currentTemplate;
};

}  // namespace game
