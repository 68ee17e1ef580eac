/*
 * Builds and fills the row that shows one recorded guild war. The prefab functions create the
 * object trees and store references in the widgets, and SetInfo later writes a record through
 * those references, so a row has to be built before it can show anything. A part whose reference
 * is empty is skipped. The number of opponent badges is fixed when the row is built; each record
 * only fills or hides them.
 */
#include "social/last_guild_war_widget.h"

#include <fmt/format.h>

#include "social/guild_member_widget.h"
#include "social/guild_war_points_widget.h"
#include "social/guild_war_versus_widget.h"
#include "ui/base_character_avatar.h"

namespace game {

void GuildWarVersusWidget::SetInfo(const std::string& text) {
    if (auto* l = label.get()) l->SetText(text);
    // The icon depends on the text alone: "Bob [Lv.12]" contains "[Lv." and gets iconPvp, while a
    // text without that mark gets iconPve. Rewording the opponent strings can therefore change the
    // icon.
    if (auto* i = icon.get()) i->SetSprite(text.find("[Lv.") != std::string::npos ? iconPvp : iconPve);
    gameObject()->SetActive(true);
}

engine::GameObject* GuildWarVersusWidgetPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("GuildWarVersusWidget", parent, false);
    auto* badge = root->AddComponent<GuildWarVersusWidget>();
    badge->iconPve = "gw_icon_pve";
    badge->iconPvp = "gw_icon_pvp";
    badge->icon = engine::GameObject::Create("icon", root)->AddComponent<engine::Image>();
    badge->label = engine::GameObject::Create("label", root)->AddComponent<engine::Text>();
    return root;
}

void LastGuildWarWidget::SetInfo(const GuildWarEntity& entity) {
    // Hidden first because a row can be filled again: after a record with three opponents, one
    // with a single opponent would otherwise leave two old names on show.
    for (auto& badge : versusWidgets)
        if (auto* b = badge.get()) b->gameObject()->SetActive(false);
    // A record without a character is shown as a default one, so the avatar and both texts are
    // overwritten and don't keep the previous record's values.
    const CharacterEntity character = entity.character.value_or(CharacterEntity{});
    if (auto* avatar = baseCharacterAvatar.get()) {
        avatar->StopAnimations();
        avatar->SetInfo(character);
    }
    if (auto* t = profLevelText.get()) t->SetText(ProfLevelText(character));
    if (auto* t = nameText.get()) t->SetText(character.characterName);
    if (auto* points = warPointsWidget.get()) {
        points->SetInfo(fmt::format("+{0}", entity.warPoints));
        points->SetColor(engine::Color(0, 1, 0, 1));
    }
    if (auto* badge = winBadge.get()) badge->SetActive(entity.isWin);
    if (auto* badge = loseBadge.get()) badge->SetActive(!entity.isWin);
    const auto enemies = entity.enemies.value_or(std::vector<std::string>{});
    // Stops at the shorter list: five enemies on three badges show the first three, and one enemy
    // leaves two badges hidden.
    for (size_t i = 0; i < enemies.size() && i < versusWidgets.size(); ++i)
        if (auto* b = versusWidgets[i].get()) b->SetInfo(enemies[i]);
    gameObject()->SetActive(true);
}

engine::GameObject* LastGuildWarWidgetPrefab(engine::GameObject* parent, int versusCount) {
    auto* root = engine::GameObject::Create("LastGuildWarWidget", parent, false);
    auto* row = root->AddComponent<LastGuildWarWidget>();
    auto* avatar = BaseCharacterAvatarPrefab(root, nullptr);
    avatar->SetName("baseCharacterAvatar");
    row->baseCharacterAvatar = avatar->GetComponent<BaseCharacterAvatar>();
    row->profLevelText = engine::GameObject::Create("profLevelText", root)->AddComponent<engine::Text>();
    row->nameText = engine::GameObject::Create("nameText", root)->AddComponent<engine::Text>();
    auto* points = GuildWarPointsWidgetPrefab(root);
    points->SetName("warPointsWidget");
    row->warPointsWidget = points->GetComponent<GuildWarPointsWidget>();
    auto* win = engine::GameObject::Create("winBadge", root, false);
    win->AddComponent<engine::Text>("Win");
    row->winBadge = win;
    auto* lose = engine::GameObject::Create("loseBadge", root, false);
    lose->AddComponent<engine::Text>("Lose");
    row->loseBadge = lose;
    auto* versus = engine::GameObject::Create("versusWidgets", root);
    // A count of zero or less adds no badges, and SetInfo then shows no opponents.
    for (int i = 0; i < versusCount; ++i)
        row->versusWidgets.emplace_back(GuildWarVersusWidgetPrefab(versus)->GetComponent<GuildWarVersusWidget>());
    return root;
}

}  // namespace game
