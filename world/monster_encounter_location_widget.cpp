#include "world/monster_encounter_location_widget.h"

#include "ui/translation_manager.h"

namespace game {

void MonsterEncounterLocationWidget::SetInfo(const std::string& locationName, bool isLocked) {
    if (auto* text = label.get()) text->SetText(TranslationManager::Translate(locationName));
    if (auto* image = icon.get()) image->SetColor(isLocked ? engine::Color{1, 0, 0, 1} : engine::Color{0, 1, 0, 1});
}

}  // namespace game
