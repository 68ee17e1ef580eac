/*
 * Shows a war-points count next to an icon. The number overload turns its value into text and
 * passes it on, so both end in the same label update, which does nothing if the label is missing.
 */
#include "social/guild_war_points_widget.h"

#include "engine/ui/image.h"

namespace game {

void GuildWarPointsWidget::SetInfo(int points) { SetInfo(std::to_string(points)); }

void GuildWarPointsWidget::SetInfo(const std::string& text) {
    if (auto* label = textLabel.get()) label->SetText(text);
}

void GuildWarPointsWidget::SetColor(engine::Color color) {
    if (auto* label = textLabel.get()) label->SetColor(color);
}

engine::GameObject* GuildWarPointsWidgetPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("GuildWarPointsWidget", parent);
    auto* widget = root->AddComponent<GuildWarPointsWidget>();
    engine::GameObject::Create("icon", root)->AddComponent<engine::Image>("war_points_icon");
    // Starts at "0", so there is text before the first SetInfo.
    widget->textLabel = engine::GameObject::Create("textLabel", root)->AddComponent<engine::Text>("0");
    return root;
}

}  // namespace game
