#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/task.h"
#include "model/guild.h"
#include "net/character_entity.h"
#include "net/guild_war_entity.h"
#include "ui/pagination.h"
#include "ui/ui_panel.h"

namespace game {

class GuildInfoWidget;
class GuildMemberWidget;
class GuildWarProgressWidget;
class LastGuildWarWidget;
class LockedTimerWidget;
class PaginationWidget;
class ServerTimeCountdownTimerWidget;

// Both guilds with their war points and the war's countdown; the inside view of one guild with
// its recent wars, its members and, for the own guild, the way into the guild war.
class GuildPanel : public UiPanel {
public:
    engine::Ref<engine::GameObject> guildsInfoWrapper;
    engine::Ref<engine::GameObject> guildInsideWrapper;
    engine::Ref<ServerTimeCountdownTimerWidget> guildWarTimer;
    engine::Ref<GuildInfoWidget> guildInfoWidgetFlameborn;
    engine::Ref<GuildInfoWidget> guildInfoWidgetFrostveil;
    engine::Ref<GuildWarProgressWidget> guildWarProgressWidget;
    std::vector<engine::Ref<LastGuildWarWidget>> lastGuildWarWidgets;
    engine::Ref<engine::GameObject> guildWarButtonWrapper;
    engine::Ref<LockedTimerWidget> gwLockedTimerWidget;
    engine::Ref<GuildInfoWidget> guildInfoWidget;
    engine::Ref<PaginationWidget> paginationWidget;
    std::vector<engine::Ref<GuildMemberWidget>> guildMemberWidgets;
    Guild currentGuild = Guild::None;
    std::unique_ptr<Pagination<CharacterEntity>> paginationMembers;
    std::unique_ptr<Pagination<GuildWarEntity>> paginationLastWars;

    // The overview, filled afresh.
    void Open() override;
    // Overview shown; war points and the war's end asked side by side.
    void SetInfo();
    void HandleOpenGuildInside(Guild guild);
    // The guild's recent wars, 5 a page; the panel closes when they cannot be read.
    void HandleRenderInfoTab();
    // The guild's members, 10 a page from the server.
    void HandleRenderMembersTab();
    void HandleOpenGuildWar();

private:
    engine::Task<> LoadWarPoints();
    engine::Task<> LoadWarCountdown();
    engine::Task<> LoadLastWars();
    void RenderLastWarsPage();
    void RenderMembersPage();
    void HideLastWarRows();
};

GuildPanel* GuildPanelPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
