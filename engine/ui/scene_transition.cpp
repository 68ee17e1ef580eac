/*
 * Changes the scene behind a full-screen overlay: the overlay fades in, its completion callback
 * asks the engine for the new scene, and a second fade then hides and destroys it. The callbacks
 * hold copies and a `Ref`, never this component.
 */
#include "engine/ui/scene_transition.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace engine {

void SceneTransition::PerformTransition() {
    Engine* engine = Engine::Current();
    if (sceneName.empty() || !engine) {
        Log::Warning("Scene transition without a target scene");
        return;
    }
    // A new call replaces a transition still under way: its fade is killed before its overlay is
    // destroyed.
    if (auto* old = overlay_.get()) {
        tween::Kill(old->GetComponent<CanvasGroup>());
        Destroy(old);
    }
    overlay_.reset();
    std::string target = sceneName;
    if (fadeDuration <= 0) {
        engine->LoadScene(target);
        return;
    }

    GameObject* overlay = GameObject::Create("sceneTransitionOverlay");
    // The overlay must survive the scene load, since the fade out runs after it.
    DontDestroyOnLoad(overlay);
    overlay->transform().sizeDelta = Vector2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    overlay->AddComponent<Image>()->SetColor(fadeColor);
    auto* group = overlay->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    // Stored before the hook runs, so `inProgress()` is already true inside it.
    overlay_ = overlay;
    if (onOverlayCreated) Engine::Guard("the scene transition hook", [&] { onOverlayCreated(overlay); });

    // Captures by value: the transition's owner may go with the old scene.
    float duration = fadeDuration;
    Ref<GameObject> overlayRef(overlay);
    tween::Fade(group, 1, duration).SetEase(Ease::Linear).SetUnscaledTime().OnComplete([target, duration, overlayRef] {
        if (auto* e = Engine::Current()) e->LoadScene(target);
        auto* o = overlayRef.get();
        if (!o) return;
        tween::Fade(o->GetComponent<CanvasGroup>(), 0, duration)
            .SetEase(Ease::Linear)
            .SetUnscaledTime()
            .OnComplete([overlayRef] {
                // The overlay may be gone already, for example replaced by a later transition.
                if (auto* gone = overlayRef.get()) Destroy(gone);
            });
    });
}

}  // namespace engine
