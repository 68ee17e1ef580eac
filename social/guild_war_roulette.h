#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "model/guild_war_asset.h"
#include "model/random_source.h"
#include "social/animation_curve.h"

namespace game {

// The guild war's mode draw: the modes pass by ever slower until one is left.
class GuildWarRoulette : public engine::Component {
public:
    using Callback = std::function<void(std::optional<GuildWarAsset>)>;

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::Image> icon;
    // Elapsed fraction of the spin to slow-down, 0 to 1 (editor content).
    AnimationCurve slowdownCurve;
    // The first delay between two modes, in seconds.
    float initialSpeed = 0.05f;
    // The spin's length; every draw replaces it.
    float slowdownDuration = 5;
    engine::RoutineHandle rouletteCoroutine;
    // Where the draws come from.
    RandomSource* random = &EngineRandom();

    // Stops a running draw and starts a new one; `callback` gets the mode drawn one second of
    // game time after the spin, or at once no mode when there is none to draw.
    void StartRoulette(Callback callback);

private:
    engine::Routine Spin(std::vector<GuildWarAsset> list, Callback callback);
    void Show(const GuildWarAsset& asset);
};

engine::GameObject* GuildWarRoulettePrefab(engine::GameObject* parent);

}  // namespace game
