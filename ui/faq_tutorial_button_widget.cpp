/*
 * Builds a button whose click opens the tutorial popup, or does nothing while there is no popup
 * controller. The listener holds a Ref checked on each click, so a destroyed widget is not called.
 */
#include "ui/faq_tutorial_button_widget.h"

#include "engine/ui/button.h"
#include "ui/popup_controller.h"

namespace game {

void FaqTutorialButtonWidget::OpenDiscord() {
    if (auto* hub = PopupController::Instance()) hub->ShowTutorialPopup();
}

engine::GameObject* FaqTutorialButtonWidgetPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("OpenDiscord", parent);
    auto* widget = root->AddComponent<FaqTutorialButtonWidget>();
    engine::Ref<FaqTutorialButtonWidget> self(widget);
    root->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* w = self.get()) w->OpenDiscord();
    });
    return root;
}

}  // namespace game
