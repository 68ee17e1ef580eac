#include "model/game_spell.h"

namespace game {

std::string GameSpell::GetSpellSpritePath() const {
    std::string path = "Spells/" + words;
    for (size_t i = 7; i < path.size(); ++i) {
        if (path[i] == ' ') path[i] = '_';
    }
    return path;
}

}  // namespace game
