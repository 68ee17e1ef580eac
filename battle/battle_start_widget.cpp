#include "battle/battle_start_widget.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace game {

void BattleStartWidget::AnimateBattleStart() {
    engine::GameObject* overlay = battleStartOverlay.get();
    if (!overlay) return;
    overlay->SetActive(true);
    auto* group = overlay->GetComponent<engine::CanvasGroup>();
    if (!group) group = overlay->AddComponent<engine::CanvasGroup>();
    // A fade still running from an earlier call would hide the overlay at its own end.
    engine::tween::Kill(group);
    group->SetAlpha(1);
    engine::Ref<engine::GameObject> target(overlay);
    engine::tween::Fade(group, 0, FadeSeconds).SetEase(engine::Ease::InOutQuad).OnComplete([target] {
        if (engine::GameObject* o = target.get()) o->SetActive(false);
    });
}

BattleStartWidget* BattleStartWidgetPrefab(engine::GameObject* parent, const std::string& name) {
    auto* root = engine::GameObject::Create(name, parent);
    auto* widget = root->AddComponent<BattleStartWidget>();
    auto* overlay = engine::GameObject::Create("battleStartOverlay", root, false);
    // Drawn over the battle but lets touches through: the fight may begin under it.
    overlay->AddComponent<engine::Image>("battle_start_overlay")->SetRaycastTarget(false);
    widget->battleStartOverlay = overlay;
    return widget;
}

}  // namespace game
