/*
 * Builds the widget's object with one child that carries the progress bar, and stores that bar in
 * the widget so SetInfo can reach it.
 */
#include "ui/progress_slider_circle_widget.h"

namespace game {

engine::GameObject* ProgressSliderCircleWidgetPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("ProgressSliderCircleWidget", parent);
    auto* widget = root->AddComponent<ProgressSliderCircleWidget>();
    widget->expeditionProgressSlider =
        engine::GameObject::Create("expeditionProgressSlider", root)->AddComponent<engine::ProgressBar>();
    return root;
}

}  // namespace game
