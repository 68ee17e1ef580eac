/*
 * Fills one map badge from a location template and handles its tap. SetInfo stores the template,
 * the index and the lock state, and marks the badge whose index equals the character's last
 * location. OnTap works from those stored values: a locked badge shows a reason and plays the
 * error sound, while an open one moves the world pager to the stored index, closes the map and
 * starts an update of the character's base data.
 */
#include "world/world_map_location_widget.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "net/character_repository.h"
#include "ui/translation_manager.h"
#include "ui/ui_controller.h"
#include "ui/ui_sound_manager.h"
#include "world/swipe_world.h"
#include "world/swipe_world_location_template.h"
#include "world/world_map_panel.h"

#include <utility>

namespace game {

void WorldMapLocationWidget::SetInfo(std::shared_ptr<const SwipeWorldLocationTemplate> swipeWorldLocationTemplate,
                                     int index) {
    currentTemplate = std::move(swipeWorldLocationTemplate);
    currentIndex = index;
    // The lock state is read once here and reused by OnTap, so a change in it shows only after the
    // next SetInfo. A null template gives an unlocked badge with an empty name, whose taps OnTap
    // ignores.
    isLocked = currentTemplate && currentTemplate->IsLocked();
    if (auto* t = locationText.get())
        t->SetText(currentTemplate ? TranslationManager::Translate(currentTemplate->locationName) : std::string());
    if (auto* p = padlock.get()) p->SetActive(isLocked);
    const PlayerCharacter* character = PlayerCharacter::Instance();
    const bool here = character && character->lastLocation == index;
    if (auto* o = activeFog.get()) o->SetActive(here);
    if (auto* o = activeArrow.get()) o->SetActive(here);
    if (auto* bg = badgeBg.get()) bg->SetColor(here ? badgeBgColorActive : badgeBgColorInActive);
    if (auto* t = locationText.get()) t->SetColor(here ? badgeTextColorActive : badgeTextColorInActive);
}

void WorldMapLocationWidget::OnTap() {
    if (!currentTemplate) return;
    if (isLocked) {
        const PlayerCharacter* character = PlayerCharacter::Instance();
        // A location can be locked even when the level suffices, so the two cases get different
        // messages. With a required level of 10, a level 12 character sees LockedText, while a
        // level 8 one is told that level 10 is needed. With no character loaded, the level message
        // is used.
        if (character && character->GetCurrentLevel() >= currentTemplate->requiredLevel)
            player_feedback::Toast(SwipeWorld::LockedText, NotificationType::Error);
        else
            player_feedback::Toast(TranslationManager::TranslateFormat(LevelTooLowText, currentTemplate->requiredLevel),
                                   NotificationType::Error);
        if (auto* sound = UiSoundManager::Instance()) sound->PlayError();
        return;
    }
    auto* registry = UiController::Instance();
    if (auto* world = registry ? registry->swipeWorld.get() : nullptr) {
        // The index must be set before SetActiveScreen, so that the call already finds the new
        // location.
        world->currentIndex = currentIndex;
        world->SetActiveScreen();
    }
    if (auto* panel = registry ? registry->worldMapPanel.get() : nullptr) panel->Close();
    // Detached: the tap does not wait for the update, and its outcome is not looked at here.
    engine::Detach(CharacterRepository().UpdateCharacterBaseData());
}

WorldMapLocationWidget* WorldMapLocationWidgetPrefab(engine::GameObject* parent, const std::string& name) {
    auto* root = engine::GameObject::Create(name, parent, false);
    auto* badge = root->AddComponent<WorldMapLocationWidget>();
    badge->badgeBg = root->AddComponent<engine::Image>();
    badge->locationText = engine::GameObject::Create("locationText", root)->AddComponent<engine::Text>();
    badge->padlock = engine::GameObject::Create("padlock", root, false);
    badge->activeFog = engine::GameObject::Create("activeFog", root, false);
    badge->activeArrow = engine::GameObject::Create("activeArrow", root, false);
    engine::Ref<WorldMapLocationWidget> self(badge);
    root->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* b = self.get()) b->OnTap();
    });
    return badge;
}

}  // namespace game
