/*
 * Takes the editor content's templates at construction and searches them by a linear walk,
 * skipping null entries.
 */
#include "economy/crafting_database.h"

#include "engine/core/game_object.h"
#include "model/editor_content.h"

namespace game {

CraftingDatabase::CraftingDatabase() : craftingTemplates(AsConst(EditorContent::Current()->craftingTemplates)) {}

std::shared_ptr<const CraftingTemplate> CraftingDatabase::GetByItemId(int itemId) const {
    for (const auto& craftingTemplate : craftingTemplates) {
        if (craftingTemplate && craftingTemplate->itemId == itemId) return craftingTemplate;
    }
    return nullptr;
}

void CraftingDatabase::OnAwake() {
    // A later copy fails the claim, so it is not carried over to the next scene.
    if (ClaimInstance(this)) engine::DontDestroyOnLoad(gameObject());
}

}  // namespace game
