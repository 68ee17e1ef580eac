#include "ui/animations/ui_fade_out.h"

#include "engine/tween/tweens.h"

namespace game {

void UiFadeOut::OnEnable() {
    rectTransform = gameObject();
    auto* group = canvasGroup.get();
    if (group) group->SetAlpha(1);
    // A showing that starts again before the last one ended replaces it.
    sequence_.Kill();
    engine::Ref<engine::GameObject> self(gameObject());
    sequence_ = engine::tween::NewSequence();
    sequence_.Append(engine::tween::Scale(gameObject(), 1.2f, duration * 0.5f));
    sequence_.Append(engine::tween::Scale(gameObject(), 0.8f, duration * 0.5f));
    if (group) sequence_.Join(engine::tween::Fade(group, 0, duration));
    sequence_.OnComplete([self] {
        if (auto* o = self.get()) o->SetActive(false);
    });
}

}  // namespace game
