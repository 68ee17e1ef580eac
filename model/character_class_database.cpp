/*
 * Takes its templates from the current editor content and keeps the database that claims the
 * instance across scene loads.
 */
#include "model/character_class_database.h"

#include "engine/core/game_object.h"
#include "model/editor_content.h"

namespace game {

CharacterClassDatabase::CharacterClassDatabase()
    : characterClassTemplates(AsConst(EditorContent::Current()->characterClasses)) {}

void CharacterClassDatabase::OnAwake() {
    if (ClaimInstance(this)) engine::DontDestroyOnLoad(gameObject());
}

}  // namespace game
