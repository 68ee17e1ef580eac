#pragma once
#include "engine/core/math.h"
#include "model/monster_model_kind.h"

#include <boost/describe/class.hpp>

#include <string>

namespace game {

// Editor-made model prefab: what the asset of `assetReference` is made of, and how it sits on
// its battle character.
struct MonsterModelTemplate {
    // The asset key the monster models' map names.
    std::string assetReference;
    MonsterModelKind kind = MonsterModelKind::MonsterRig;
    // Added to the model's local height.
    float yOffset = 0;
    // Added to the local height of the character's name and health-bar canvas.
    float yCanvasOffset = 0;
    bool isCustomScale = false;
    // Its x and y scale the model when isCustomScale is set.
    engine::Vector3 customScale = engine::Vector3::One();
};
BOOST_DESCRIBE_STRUCT(MonsterModelTemplate, (),
    (assetReference, kind, yOffset, yCanvasOffset, isCustomScale, customScale))

}  // namespace game
