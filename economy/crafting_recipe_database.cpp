/*
 * Takes the editor content's recipes at construction and finds one by a linear walk over the list,
 * skipping null entries and stopping at the first match.
 */
#include "economy/crafting_recipe_database.h"

#include "model/editor_content.h"

namespace game {

CraftingRecipeDatabase::CraftingRecipeDatabase() : templates(AsConst(EditorContent::Current()->craftingRecipes)) {}

std::shared_ptr<const CraftingRecipeTemplate> CraftingRecipeDatabase::GetTemplate(int itemId) const {
    for (const auto& recipe : templates) {
        if (recipe && recipe->itemId == itemId) return recipe;
    }
    return nullptr;
}

void CraftingRecipeDatabase::OnAwake() { ClaimInstance(this); }

}  // namespace game
