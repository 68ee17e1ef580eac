/*
 * Builds a badge from a text child and a check icon child that starts hidden, then lets SetInfo
 * fill in both, skipping whichever of them is missing.
 */
#include "ui/badge_widget.h"

namespace game {

void BadgeWidget::SetInfo(const std::string& label, bool isCheckIcon) {
    if (auto* t = text.get()) t->SetText(label);
    if (auto* icon = checkIcon.get()) icon->SetActive(isCheckIcon);
}

engine::GameObject* BadgeWidgetPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("BadgeWidget", parent);
    auto* badge = root->AddComponent<BadgeWidget>();
    badge->text = engine::GameObject::Create("text", root)->AddComponent<engine::Text>();
    badge->checkIcon = engine::GameObject::Create("checkIcon", root, false);
    return root;
}

}  // namespace game
