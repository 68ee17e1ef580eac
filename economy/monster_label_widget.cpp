/*
 * Puts a monster's name, or a label given in its place, on a clickable object; a tap hands the
 * monster to the monster panel and then runs the caller's callback.
 */
#include "economy/monster_label_widget.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "ui/ui_controller.h"
#include "world/monster_panel.h"

namespace game {

void MonsterLabelWidget::SetInfo(std::shared_ptr<const MonsterData> monsterData, const std::string& optionalLabel,
                                 std::function<void()> cb) {
    currentMonsterData = std::move(monsterData);
    callback = std::move(cb);
    // A given label wins over the monster's name. With neither, the text is set to empty, so
    // nothing from an earlier use remains.
    if (auto* text = label.get())
        text->SetText(!optionalLabel.empty() || currentMonsterData == nullptr ? optionalLabel
                                                                              : currentMonsterData->name);
}

void MonsterLabelWidget::OnTap() {
    if (currentMonsterData != nullptr) {
        auto* registry = UiController::Instance();
        if (auto* panel = registry != nullptr ? registry->monsterPanel.get() : nullptr)
            panel->SetInfo(currentMonsterData);
    }
    // Runs after the panel has been given the monster, and also when there is no monster or no
    // panel, so the label can serve as a plain button.
    if (callback) callback();
}

engine::GameObject* MonsterLabelWidgetPrefab(engine::GameObject* parent, const std::string& name) {
    auto* root = engine::GameObject::Create(name, parent);
    auto* widget = root->AddComponent<MonsterLabelWidget>();
    widget->label = engine::GameObject::Create("label", root)->AddComponent<engine::Text>();
    engine::Ref<MonsterLabelWidget> self(widget);
    root->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* w = self.get()) w->OnTap();
    });
    return root;
}

}  // namespace game
