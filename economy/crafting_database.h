#pragma once
#include "economy/crafting_template.h"
#include "engine/core/component.h"
#include "engine/core/singleton.h"

#include <memory>
#include <vector>

namespace game {

// The craftable items. Its templates are the editor content's.
class CraftingDatabase : public engine::Component, public engine::FirstLivingInstanceWins<CraftingDatabase> {
public:
    CraftingDatabase();
    explicit CraftingDatabase(std::vector<std::shared_ptr<const CraftingTemplate>> templates)
        : craftingTemplates(std::move(templates)) {}

    std::vector<std::shared_ptr<const CraftingTemplate>> craftingTemplates;

    // The first template that makes that item; null when none does.
    std::shared_ptr<const CraftingTemplate> GetByItemId(int itemId) const;

protected:
    // The first database to wake is the instance and is kept across scene loads.
    void OnAwake() override;
};

}  // namespace game
