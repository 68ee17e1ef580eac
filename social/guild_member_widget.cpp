/*
 * Fills one reusable member row from a character record, or blanks it. The guild panel clears its
 * rows before drawing a page and then fills as many as the page has entries, so SetInfo must undo
 * everything Clear does.
 */
#include "social/guild_member_widget.h"

#include <fmt/format.h>

#include "engine/json/enum_names.h"
#include "model/player_character.h"
#include "social/guild_war_points_widget.h"
#include "ui/base_character_avatar.h"

namespace game {

// The level is not stored in the record but computed from `exp`, and the class is written as its
// enum member name, untranslated.
std::string ProfLevelText(const CharacterEntity& entity) {
    return fmt::format("{0} lv. {1}", engine::json::EnumName(entity.prof), PlayerCharacter::_GetCurrentLevel(entity.exp));
}

void GuildMemberWidget::SetInfo(const CharacterEntity& entity) {
    auto* avatar = baseCharacterAvatar.get();
    auto* points = warPointsWidget.get();
    if (avatar) {
        // Clear deactivates the avatar and the points label, so both are switched on again here.
        // Without this a row that was once blanked would keep them hidden.
        avatar->gameObject()->SetActive(true);
        avatar->StopAnimations();
    }
    if (points) points->gameObject()->SetActive(true);
    if (auto* t = profLevelText.get()) t->SetText(ProfLevelText(entity));
    if (auto* t = nameText.get()) t->SetText(entity.characterName);
    if (points) points->SetInfo(entity.warPoints);
    if (avatar) avatar->SetInfo(entity);
}

void GuildMemberWidget::Clear() {
    if (auto* avatar = baseCharacterAvatar.get()) {
        // Animations are stopped while the avatar is still active, before it is hidden.
        avatar->StopAnimations();
        avatar->gameObject()->SetActive(false);
    }
    if (auto* t = profLevelText.get()) t->SetText("---");
    if (auto* t = nameText.get()) t->SetText("---");
    if (auto* points = warPointsWidget.get()) points->gameObject()->SetActive(false);
}

engine::GameObject* GuildMemberWidgetPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("GuildMemberWidget", parent);
    auto* row = root->AddComponent<GuildMemberWidget>();
    auto* avatar = BaseCharacterAvatarPrefab(root, nullptr);
    avatar->SetName("baseCharacterAvatar");
    row->baseCharacterAvatar = avatar->GetComponent<BaseCharacterAvatar>();
    // The texts start with the same dashes Clear writes.
    row->profLevelText = engine::GameObject::Create("profLevelText", root)->AddComponent<engine::Text>("---");
    row->nameText = engine::GameObject::Create("nameText", root)->AddComponent<engine::Text>("---");
    auto* points = GuildWarPointsWidgetPrefab(root);
    points->SetName("warPointsWidget");
    row->warPointsWidget = points->GetComponent<GuildWarPointsWidget>();
    return root;
}

}  // namespace game
