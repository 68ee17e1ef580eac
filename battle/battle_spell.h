#pragma once
#include <string>

namespace game {

// The magic parameters of one spell or rune hit.
struct BattleSpell {
    bool isHeal = false;
    std::string element;
    std::string shootEffect;
    float minMultiplier = 0;
    float maxMultiplier = 0;
    // The magic base is the character level alone, without the magic level.
    bool levelFormula = false;
};

}  // namespace game
