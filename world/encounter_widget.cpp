/*
 * Fills a monster row and turns a tap on it into a move to the monster panel. The prefab function
 * builds the row and wires its button, SetInfo stores the monster, and OnTap later hands that same
 * monster on, so SetInfo has to run before a tap can show anything useful.
 */
#include "world/encounter_widget.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "model/monster_race_config.h"
#include "ui/popup_controller.h"
#include "ui/ui_controller.h"
#include "world/monster_panel.h"

#include <utility>

namespace game {

// A null monster is stored as well, but the texts and icon then keep what they showed before.
void EncounterWidget::SetInfo(std::shared_ptr<const MonsterData> monsterData) {
    currentMonsterData = std::move(monsterData);
    const MonsterData* monster = currentMonsterData.get();
    if (!monster) return;
    if (auto* icon = raceIcon.get()) icon->SetSprite(monster->raceConfig ? monster->raceConfig->icon : std::string());
    if (auto* t = nameText.get()) t->SetText(monster->name);
    if (auto* t = expText.get()) t->SetText(std::to_string(monster->exp));
    if (auto* t = hpText.get()) t->SetText(std::to_string(monster->hp));
}

void EncounterWidget::OnTap() {
    // The two controllers are looked up separately, so a missing popup controller does not stop
    // the panel from being filled.
    if (auto* hub = PopupController::Instance()) hub->HideEncounterPopup();
    auto* registry = UiController::Instance();
    if (auto* panel = registry ? registry->monsterPanel.get() : nullptr) panel->SetInfo(currentMonsterData);
}

EncounterWidget* EncounterWidgetPrefab(engine::GameObject* parent, const std::string& name) {
    auto* root = engine::GameObject::Create(name, parent, false);
    auto* row = root->AddComponent<EncounterWidget>();
    row->nameText = engine::GameObject::Create("nameText", root)->AddComponent<engine::Text>();
    row->expText = engine::GameObject::Create("expText", root)->AddComponent<engine::Text>();
    row->hpText = engine::GameObject::Create("hpText", root)->AddComponent<engine::Text>();
    row->raceIcon = engine::GameObject::Create("raceIcon", root)->AddComponent<engine::Image>();
    engine::Ref<EncounterWidget> self(row);
    // The listener keeps a Ref and tests it on each tap instead of trusting the raw row pointer.
    root->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* r = self.get()) r->OnTap();
    });
    return row;
}

}  // namespace game
