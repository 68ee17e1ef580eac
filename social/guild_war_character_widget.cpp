/*
 * Fills one fighter slot with a player's avatar, a monster's avatar or neither, plus a line of
 * text. Each fill hides the avatar of the other kind, so a slot can be refilled without calling
 * Clear first. The references are checked one by one, and a missing part skips only its own
 * update. The prefab builds the slot in the state Clear gives it: both avatars hidden and "---" as
 * the text.
 */
#include "social/guild_war_character_widget.h"

#include <fmt/format.h>

#include "engine/json/enum_names.h"
#include "model/player_character.h"
#include "ui/base_character_avatar.h"
#include "ui/monster_avatar.h"

namespace game {

void GuildWarCharacterWidget::SetInfo(const CharacterEntity& entity) {
    if (auto* monster = monsterAvatar.get()) monster->gameObject()->SetActive(false);
    if (auto* avatar = baseCharacterAvatar.get()) {
        avatar->gameObject()->SetActive(true);
        avatar->SetInfo(entity);
        avatar->EnableAnimations();
    }
    if (auto* label = labelText.get())
        label->SetText(
            fmt::format("Lv. {0} {1}", PlayerCharacter::_GetCurrentLevel(entity.exp), engine::json::EnumName(entity.prof)));
}

void GuildWarCharacterWidget::SetInfo(std::shared_ptr<const MonsterData> monster) {
    if (auto* avatar = baseCharacterAvatar.get()) avatar->gameObject()->SetActive(false);
    // The name is read before the pointer is moved into the avatar below; after the move it could
    // no longer be read. A null monster gives an empty label, not "---".
    if (auto* label = labelText.get()) label->SetText(monster ? monster->name : std::string());
    if (auto* model = monsterAvatar.get()) {
        model->gameObject()->SetActive(true);
        model->SetInfo(std::move(monster));
    }
}

void GuildWarCharacterWidget::Clear() {
    if (auto* avatar = baseCharacterAvatar.get()) avatar->gameObject()->SetActive(false);
    if (auto* monster = monsterAvatar.get()) monster->gameObject()->SetActive(false);
    if (auto* label = labelText.get()) label->SetText("---");
}

engine::GameObject* GuildWarCharacterWidgetPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("GuildWarCharacterWidget", parent);
    auto* slot = root->AddComponent<GuildWarCharacterWidget>();
    auto* avatar = BaseCharacterAvatarPrefab(root, nullptr);
    avatar->SetName("baseCharacterAvatar");
    avatar->SetActive(false);
    slot->baseCharacterAvatar = avatar->GetComponent<BaseCharacterAvatar>();
    auto* monster = MonsterAvatarPrefab(root);
    monster->SetActive(false);
    slot->monsterAvatar = monster->GetComponent<MonsterAvatar>();
    slot->labelText = engine::GameObject::Create("labelText", root)->AddComponent<engine::Text>("---");
    return root;
}

}  // namespace game
