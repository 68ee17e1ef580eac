/*
 * Draws one guild war mode and animates the draw. StartRoulette rolls the spin's length, stops a
 * spin still running and starts Spin on its own copy of the modes. Spin shuffles that copy, steps
 * through it with delays taken from slowdownCurve, then shows the result and reports it. With no
 * modes the callback runs before StartRoulette returns, so a caller must have its state ready
 * before the call.
 */
#include "social/guild_war_roulette.h"

#include <algorithm>

#include "model/assets_database.h"
#include "model/helper.h"
#include "ui/translation_manager.h"

namespace game {

void GuildWarRoulette::StartRoulette(Callback callback) {
    // The upper bound is excluded, so a spin is set to 4, 5, 6 or 7 whole seconds.
    slowdownDuration = static_cast<float>(random->Range(4, 8));
    StopRoutine(rouletteCoroutine);
    rouletteCoroutine = {};
    const AssetsDatabase* assets = AssetsDatabase::Instance();
    std::vector<GuildWarAsset> list = assets ? assets->guildWarAssets : std::vector<GuildWarAsset>{};
    if (list.empty()) {
        // Nothing to draw from: the draw ends at once without a mode.
        if (callback) callback(std::nullopt);
        return;
    }
    rouletteCoroutine = StartRoutine(Spin(std::move(list), std::move(callback)));
}

engine::Routine GuildWarRoulette::Spin(std::vector<GuildWarAsset> list, Callback callback) {
    float elapsed = 0;
    Helper::ShuffleList(list, *random);
    const int count = static_cast<int>(list.size());
    int index = random->Range(0, count);
    // The time is the sum of the delays, not the time measured, so a spin is the same on
    // every frame rate.
    while (elapsed < slowdownDuration) {
        Show(list[static_cast<size_t>(index)]);
        // Moves on after showing and wraps at the end: with three modes, 2 is followed by 0.
        index = (index + 1) % count;
        const float slowdown = std::clamp(slowdownCurve.Evaluate(elapsed / slowdownDuration), 0.0f, 1.0f);
        // Runs from initialSpeed up to half a second. With 0.05 and a linear curve the delay is
        // 0.05 at the start and 0.275 halfway. The clamp above keeps it in that range for any
        // curve.
        const float delay = initialSpeed + (0.5f - initialSpeed) * slowdown;
        co_await engine::WaitSeconds(delay);
        elapsed += delay;
    }
    // The index has already moved past the last mode shown, so the result is the next one in the
    // shuffled order.
    const GuildWarAsset result = list[static_cast<size_t>(index)];
    Show(result);
    rouletteCoroutine = {};
    co_await engine::WaitSeconds(1);
    if (callback) callback(result);
}

void GuildWarRoulette::Show(const GuildWarAsset& asset) {
    if (auto* t = titleText.get()) t->SetText(asset.name);
    if (auto* t = descText.get()) t->SetText(TranslationManager::Translate(asset.desc));
    if (auto* i = icon.get()) i->SetSprite(asset.icon);
}

engine::GameObject* GuildWarRoulettePrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("guildWarRoulette", parent);
    auto* roulette = root->AddComponent<GuildWarRoulette>();
    roulette->slowdownCurve = AnimationCurve::Linear(0, 0, 1, 1);
    roulette->icon = engine::GameObject::Create("icon", root)->AddComponent<engine::Image>();
    roulette->titleText = engine::GameObject::Create("titleText", root)->AddComponent<engine::Text>();
    roulette->descText = engine::GameObject::Create("descText", root)->AddComponent<engine::Text>();
    return root;
}

}  // namespace game
