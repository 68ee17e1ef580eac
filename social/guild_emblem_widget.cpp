/*
 * Picks the sprite for a guild emblem from the assets database, either on request or once at start
 * from the widget's own settings.
 */
#include "social/guild_emblem_widget.h"

#include "model/assets_database.h"
#include "model/player_character.h"

namespace game {

void GuildEmblemWidget::SetInfo(Guild shown) {
    const AssetsDatabase* assets = AssetsDatabase::Instance();
    if (!assets) return;
    const GuildAsset* asset = assets->GetGuildAsset(shown);
    if (auto* image = emblem.get()) image->SetSprite(asset ? asset->emblem : guildNone);
}

void GuildEmblemWidget::OnStart() {
    if (guild != Guild::None) SetInfo(guild);
    // Runs after the fixed guild, so with both settings in use the character's guild wins. Without
    // a character the fixed guild's emblem stays.
    if (!usePlayerPref) return;
    if (const PlayerCharacter* character = PlayerCharacter::Instance()) SetInfo(character->guild);
}

engine::GameObject* GuildEmblemWidgetPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("GuildEmblemWidget", parent);
    auto* widget = root->AddComponent<GuildEmblemWidget>();
    widget->guildNone = "guild_emblem_none";
    widget->emblem = engine::GameObject::Create("emblem", root)->AddComponent<engine::Image>("guild_emblem_none");
    return root;
}

}  // namespace game
