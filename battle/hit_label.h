#pragma once
#include "battle/battle_hit.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

#include <string>

namespace game {

// The floating number or word over a character for one hit.
class HitLabel : public engine::Component {
public:
    static constexpr engine::Color MagicColor{0, 0.42f, 1, 1};
    static constexpr engine::Color HealColor{0, 1, 0, 1};
    static constexpr engine::Color EarthColor{0, 0.8f, 0, 1};
    static constexpr engine::Color FireColor{1, 0.57f, 0, 1};
    static constexpr engine::Color EnergyColor{0, 1, 1, 1};
    static constexpr engine::Color PhysicalColor{1, 0.02f, 0, 1};

    engine::Ref<engine::Text> label;

    // Text and colour of the hit; a landed hit's element colours it over its kind.
    void SetInfo(const BattleHit& hit);
    void SetCustomInfo(const std::string& text, engine::Color color);
};

// A pooled label that hides itself 1 s after each showing.
engine::GameObject* HitLabelPrefab(engine::GameObject* pool);

}  // namespace game
