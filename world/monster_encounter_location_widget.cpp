/*
 * Fills one row with a location's translated name and colours its icon by whether the location is
 * locked. The row keeps no lock state of its own, so the caller passes it in again whenever it
 * changes.
 */
#include "world/monster_encounter_location_widget.h"

#include "engine/core/game_object.h"
#include "ui/translation_manager.h"

namespace game {

void MonsterEncounterLocationWidget::SetInfo(const std::string& locationName, bool isLocked) {
    if (auto* text = label.get()) text->SetText(TranslationManager::Translate(locationName));
    // Red means locked and green open, the same colours as a stage point's dot.
    if (auto* image = icon.get()) image->SetColor(isLocked ? engine::Color{1, 0, 0, 1} : engine::Color{0, 1, 0, 1});
}

MonsterEncounterLocationWidget* MonsterEncounterLocationWidgetPrefab(engine::GameObject* parent,
                                                                     const std::string& name) {
    auto* root = engine::GameObject::Create(name, parent);
    auto* row = root->AddComponent<MonsterEncounterLocationWidget>();
    row->icon = engine::GameObject::Create("icon", root)->AddComponent<engine::Image>();
    row->label = engine::GameObject::Create("label", root)->AddComponent<engine::Text>();
    return row;
}

}  // namespace game
