/*
 * Fills a guild card from the assets database and builds the card's object tree. Filling depends
 * on the `guild` field, so an owner sets that first and then calls SetInfo, which also runs each
 * time the card is enabled. War points arrive separately, and their label stays hidden until they
 * do. Parts are tested before use, so a card lacking some of them still fills the rest.
 */
#include "social/guild_info_widget.h"

#include "model/assets_database.h"
#include "model/player_character.h"
#include "engine/ui/button.h"
#include "social/guild_emblem_widget.h"
#include "social/guild_panel.h"
#include "social/guild_war_points_widget.h"
#include "ui/translate_component.h"
#include "ui/translation_manager.h"
#include "ui/ui_controller.h"

namespace game {
namespace {

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (auto* l = label.get()) l->SetText(std::move(text));
}

void SetEmblem(const engine::Ref<GuildEmblemWidget>& emblem, Guild guild) {
    if (auto* e = emblem.get()) e->SetInfo(guild);
}

}  // namespace

void GuildInfoWidget::SetInfo() {
    if (auto* badge = yourGuildBadge.get()) {
        // Without a character the badge keeps its current state, since there is no guild to
        // compare with.
        if (const PlayerCharacter* character = PlayerCharacter::Instance()) badge->SetActive(guild == character->guild);
    }

    const AssetsDatabase* assets = AssetsDatabase::Instance();
    // A null asset has two causes, no database yet or no entry for this guild. The texts further
    // down tell them apart by testing `assets` again.
    const GuildAsset* asset = assets ? assets->GetGuildAsset(guild) : nullptr;
    if (asset) {
        SetEmblem(emblem_1, guild);
        SetEmblem(emblem_2, guild);
        if (auto* image = bg.get()) image->SetSprite(asset->bg);
        SetText(title, asset->guildName);
        SetText(desc, TranslationManager::Translate(asset->guildDesc));
        return;
    }
    // Both placeholder cases share the emblems and background, which replace those of a guild
    // shown earlier on the same card.
    SetEmblem(emblem_1, Guild::None);
    SetEmblem(emblem_2, Guild::None);
    if (auto* image = bg.get()) image->SetSprite(guildNoneBg);
    if (!assets) {
        SetText(title, "Loading...");
        SetText(desc, "...");
    } else {
        SetText(title, "Nothing...");
        SetText(desc, "No guild has reached this place yet...");
    }
}

void GuildInfoWidget::SetWarPoints(int points) {
    auto* widget = guildWarPointsWidget.get();
    if (!widget) return;
    // The prefab creates this label inactive, so it has to be switched on along with the first
    // number.
    widget->gameObject()->SetActive(true);
    widget->SetInfo(points);
}

void GuildInfoWidget::HandleOpen() {
    auto* registry = UiController::Instance();
    if (auto* panel = registry ? registry->guildPanel.get() : nullptr) panel->HandleOpenGuildInside(guild);
}

engine::GameObject* GuildInfoWidgetPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("GuildInfoWidget", parent);
    auto* widget = root->AddComponent<GuildInfoWidget>();
    widget->guildNoneBg = "guild_bg_none";
    widget->bg = root->AddComponent<engine::Image>("guild_bg_none");
    // The listener holds a Ref and tests it on each click instead of keeping a bare pointer to the
    // card.
    engine::Ref<GuildInfoWidget> self(widget);
    engine::GameObject::Create("HandleOpen", root)->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* w = self.get()) w->HandleOpen();
    });

    auto* badge = engine::GameObject::Create("yourGuildBadge", root, false);
    AddTranslatedText(engine::GameObject::Create("label", badge), "Your guild");
    widget->yourGuildBadge = badge;

    // Each pair ties an object name to the address of the field it fills, so one loop body builds
    // both emblems.
    for (auto [name, field] : {std::pair{"emblem_1", &widget->emblem_1}, std::pair{"emblem_2", &widget->emblem_2}}) {
        auto* emblem = GuildEmblemWidgetPrefab(root);
        emblem->SetName(name);
        *field = emblem->GetComponent<GuildEmblemWidget>();
    }
    widget->title = engine::GameObject::Create("title", root)->AddComponent<engine::Text>();
    widget->desc = engine::GameObject::Create("desc", root)->AddComponent<engine::Text>();

    auto* points = GuildWarPointsWidgetPrefab(root);
    points->SetName("guildWarPointsWidget");
    points->SetActive(false);
    widget->guildWarPointsWidget = points->GetComponent<GuildWarPointsWidget>();
    return root;
}

}  // namespace game
