/*
 * Builds a spell's icon path from its words and returns it only when the resource exists.
 */
#include "model/game_spell.h"

#include "engine/core/log.h"
#include "engine/platform/resources.h"

namespace game {

std::string GameSpell::GetSpellSprite() const {
    std::string path = "Spells/" + words;
    // Index 7 is the first character after "Spells/".
    for (size_t i = 7; i < path.size(); ++i) {
        if (path[i] == ' ') path[i] = '_';
    }
    if (engine::Resources::Exists(path)) return path;
    engine::Log::Error("Sprite for spell " + words + " not found in Resources.");
    return "";
}

}  // namespace game
