#pragma once
#include "economy/crafting_recipe_template.h"
#include "engine/core/component.h"
#include "engine/core/singleton.h"

#include <memory>
#include <vector>

namespace game {

// The crafting recipe items' recipes. Lives with its scene. Its templates are the editor content's.
class CraftingRecipeDatabase : public engine::Component,
                               public engine::FirstLivingInstanceWins<CraftingRecipeDatabase> {
public:
    CraftingRecipeDatabase();
    explicit CraftingRecipeDatabase(std::vector<std::shared_ptr<const CraftingRecipeTemplate>> recipes)
        : templates(std::move(recipes)) {}

    std::vector<std::shared_ptr<const CraftingRecipeTemplate>> templates;

    // The first recipe of that recipe item; null when there is none.
    std::shared_ptr<const CraftingRecipeTemplate> GetTemplate(int itemId) const;

protected:
    void OnAwake() override;
};

}  // namespace game
