/*
 * Creates a tappable icon and turns each tap into a Normal notification with the widget's text.
 * The button's listener holds a Ref and checks it on every tap; without a notifications controller
 * a tap does nothing.
 */
#include "ui/help_icon_widget.h"

#include "engine/ui/button.h"
#include "ui/notifications_controller.h"

namespace game {

void HelpIconWidget::OnTap() {
    if (auto* n = NotificationsController::Instance()) n->SetNotification(text, NotificationType::Normal);
}

engine::GameObject* HelpIconWidgetPrefab(engine::GameObject* parent, const std::string& text) {
    auto* root = engine::GameObject::Create("OnTap", parent);
    auto* icon = root->AddComponent<HelpIconWidget>();
    icon->text = text;
    engine::Ref<HelpIconWidget> self(icon);
    root->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* h = self.get()) h->OnTap();
    });
    return root;
}

}  // namespace game
