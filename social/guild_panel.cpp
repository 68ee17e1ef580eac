/*
 * Drives a panel with two exclusive views, the overview of both guilds and the inside of one
 * guild. Opening shows the overview and starts two independent requests for its numbers. Choosing
 * a guild stores it in `currentGuild`, which the tabs read later to decide whose wars or members
 * to ask for. Wars are fetched in one request and paged locally, while members are fetched page by
 * page. Both lists share a single pagination widget, and their rows are built once and reused for
 * each page.
 */
#include "social/guild_panel.h"

#include "engine/ui/button.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "net/guild_repository.h"
#include "social/guild_info_widget.h"
#include "social/guild_member_widget.h"
#include "social/guild_war_panel.h"
#include "social/guild_war_progress_widget.h"
#include "social/last_guild_war_widget.h"
#include "ui/build_panel.h"
#include "ui/pagination_widget.h"
#include "ui/server_time_countdown_timer_widget.h"
#include "ui/translate_component.h"
#include "ui/ui_controller.h"
#include "world/locked_timer_widget.h"

namespace game {
namespace {

// A failed reply and one without members both become an empty page, so the caller sees no
// difference between them.
engine::Task<std::vector<CharacterEntity>> FetchMembersPage(Guild guild, int page) {
    auto reply = co_await GuildRepository().GuildDetails(guild, page);
    if (!reply.success || !reply.data || !reply.data->members) co_return std::vector<CharacterEntity>{};
    co_return *reply.data->members;
}

engine::Task<int> FetchMembersCount(Guild guild) {
    // Asks for page 1 only to read `totalCount` from the reply; its members are ignored. A failure
    // counts as 0.
    auto reply = co_await GuildRepository().GuildDetails(guild, 1);
    if (!reply.success || !reply.data) co_return 0;
    co_return reply.data->totalCount;
}

}  // namespace

void GuildPanel::Open() {
    // Resets to the overview before the panel opens, so a panel closed in the inside view does not
    // come back showing it.
    SetInfo();
    UiPanel::Open();
}

void GuildPanel::SetInfo() {
    if (auto* o = guildsInfoWrapper.get()) o->SetActive(true);
    if (auto* o = guildInsideWrapper.get()) o->SetActive(false);
    // Side by side: neither waits for the other.
    engine::Detach(LoadWarPoints());
    engine::Detach(LoadWarCountdown());
}

engine::Task<> GuildPanel::LoadWarPoints() {
    player_feedback::ShowGlobalLoader();
    auto reply = co_await GuildRepository().GetWarPoints();
    // On failure the cards and the bar keep what they showed before, and the loader is still
    // hidden below because that call stands outside this test.
    if (reply.success && reply.data) {
        if (auto* card = guildInfoWidgetFlameborn.get()) card->SetWarPoints(reply.data->Flameborn);
        if (auto* card = guildInfoWidgetFrostveil.get()) card->SetWarPoints(reply.data->Frostveil);
        if (auto* bar = guildWarProgressWidget.get()) bar->SetInfo(reply.data->Flameborn, reply.data->Frostveil, false);
    }
    player_feedback::HideGlobalLoader();
}

engine::Task<> GuildPanel::LoadWarCountdown() {
    player_feedback::ShowGlobalLoader();
    auto reply = co_await GuildRepository().ActiveGwTime();
    if (reply.success && reply.data) {
        if (auto* timer = guildWarTimer.get()) timer->SetInfo(reply.data->endAt, ServerTimerTimeFormat::DHMS, nullptr);
    }
    player_feedback::HideGlobalLoader();
}

void GuildPanel::HideLastWarRows() {
    for (auto& row : lastGuildWarWidgets)
        if (auto* r = row.get()) r->gameObject()->SetActive(false);
}

void GuildPanel::HandleOpenGuildInside(Guild guild) {
    // Has to be set before the tabs are used, since their requests take the guild from this field.
    currentGuild = guild;
    if (auto* o = guildsInfoWrapper.get()) o->SetActive(false);
    if (auto* o = guildInsideWrapper.get()) o->SetActive(true);
    // The rows may still hold the wars of a guild viewed earlier.
    HideLastWarRows();
    if (auto* card = guildInfoWidget.get()) {
        // The card reads its own `guild` in SetInfo, so the assignment comes first.
        card->guild = currentGuild;
        card->SetInfo();
    }
    const PlayerCharacter* own = PlayerCharacter::Instance();
    // Without a character this is false, which hides both the war button and the cooldown.
    const bool ownGuild = own && currentGuild == own->guild;
    if (auto* button = guildWarButtonWrapper.get()) button->SetActive(ownGuild);
    if (auto* cooldown = gwLockedTimerWidget.get()) {
        if (ownGuild)
            cooldown->SetInfo("gw_time");
        else
            cooldown->gameObject()->SetActive(false);
    }
}

void GuildPanel::HandleRenderInfoTab() { engine::Detach(LoadLastWars()); }

engine::Task<> GuildPanel::LoadLastWars() {
    player_feedback::ShowGlobalLoader();
    auto reply = co_await GuildRepository().GetLastGuildWars(currentGuild, 1);
    // Hidden before the reply is examined, so the early return below cannot leave the loader on
    // screen.
    player_feedback::HideGlobalLoader();
    if (!reply.success || !reply.data || !reply.data->result) {
        Close();
        co_return;
    }
    // Pages of 5 match the 5 rows the prefab builds. A list of 12 wars gives pages of 5, 5 and 2.
    paginationLastWars = std::make_unique<Pagination<GuildWarEntity>>(*reply.data->result, 5, paginationWidget.get());
    // The callback captures `this`; the panel owns the pagination object that holds it.
    paginationLastWars->OnPaginationPageDisplay = [this] { RenderLastWarsPage(); };
    RenderLastWarsPage();
}

void GuildPanel::RenderLastWarsPage() {
    // Hides all rows first, so a short page leaves no rows from the previous one. With 2 wars on a
    // page, only rows 0 and 1 are filled.
    HideLastWarRows();
    if (!paginationLastWars) return;
    const auto page = paginationLastWars->GetCurrentPageItems();
    // Bounded by both the page and the rows, so a mismatch between page size and row count cannot
    // index past either.
    for (size_t i = 0; i < page.size() && i < lastGuildWarWidgets.size(); ++i)
        if (auto* row = lastGuildWarWidgets[i].get()) row->SetInfo(page[i]);
    ScrollToTop();
}

void GuildPanel::HandleRenderMembersTab() {
    // No list is passed in, because the pages come from the fetch functions given below. The page
    // size of 10 matches the 10 rows built by the prefab.
    paginationMembers = std::make_unique<Pagination<CharacterEntity>>(nullptr, 10, paginationWidget.get());
    paginationMembers->OnPaginationPageDisplay = [this] { RenderMembersPage(); };
    // Blanks the rows right away, so members of another guild do not stay visible while the
    // request runs.
    RenderMembersPage();
    // The fetch functions capture this copy, so paging keeps asking for the guild the tab was
    // opened for even if `currentGuild` changes.
    const Guild guild = currentGuild;
    engine::Detach(paginationMembers->UseAsyncPagination([guild](int page) { return FetchMembersPage(guild, page); },
                                                         [guild] { return FetchMembersCount(guild); }));
}

void GuildPanel::RenderMembersPage() {
    // Unlike the war rows, which are hidden, unused member rows stay in place and show dashes.
    for (auto& row : guildMemberWidgets)
        if (auto* r = row.get()) r->Clear();
    if (!paginationMembers) return;
    const auto page = paginationMembers->GetCurrentPageItems();
    for (size_t i = 0; i < page.size() && i < guildMemberWidgets.size(); ++i)
        if (auto* row = guildMemberWidgets[i].get()) row->SetInfo(page[i]);
    ScrollToTop();
}

void GuildPanel::HandleOpenGuildWar() {
    // This panel closes first and does so even when there is no guild war panel to open.
    Close();
    if (auto* registry = UiController::Instance()) {
        if (auto* war = registry->guildWarPanel.get()) war->Open();
    }
}

GuildPanel* GuildPanelPrefab(engine::GameObject* parent, const std::string& name) {
    auto* panel = BuildPanel<GuildPanel>(parent, name);
    auto* root = panel->scrollRect->content.get();
    engine::Ref<GuildPanel> self(panel);
    // Creates a button named after its operation and binds it to a member function. The Ref is
    // tested on each click, and the object is returned so that a label can be attached.
    auto button = [&](engine::GameObject* under, const std::string& operation, void (GuildPanel::*fn)()) {
        auto* b = engine::GameObject::Create(operation, under);
        b->AddComponent<engine::Button>()->onClick.AddListener([self, fn] {
            if (auto* p = self.get()) (p->*fn)();
        });
        return b;
    };

    auto* overview = engine::GameObject::Create("guildsInfoWrapper", root);
    panel->guildsInfoWrapper = overview;
    auto* timer = ServerTimeCountdownTimerWidgetPrefab(overview);
    timer->SetName("guildWarTimer");
    panel->guildWarTimer = timer->GetComponent<ServerTimeCountdownTimerWidget>();
    auto* progress = GuildWarProgressWidgetPrefab(overview);
    progress->SetName("guildWarProgressWidget");
    panel->guildWarProgressWidget = progress->GetComponent<GuildWarProgressWidget>();
    for (auto [guild, field] : {std::pair{Guild::Flameborn, &panel->guildInfoWidgetFlameborn},
                                std::pair{Guild::Frostveil, &panel->guildInfoWidgetFrostveil}}) {
        auto* card = GuildInfoWidgetPrefab(overview);
        card->SetName(guild == Guild::Flameborn ? "guildInfoWidgetFlameborn" : "guildInfoWidgetFrostveil");
        auto* widget = card->GetComponent<GuildInfoWidget>();
        // The prefab leaves `guild` at None, so each overview card is told here which guild it
        // stands for.
        widget->guild = guild;
        *field = widget;
    }

    // Created inactive, so the new panel starts with only the overview visible.
    auto* inside = engine::GameObject::Create("guildInsideWrapper", root, false);
    panel->guildInsideWrapper = inside;
    auto* card = GuildInfoWidgetPrefab(inside);
    card->SetName("guildInfoWidget");
    panel->guildInfoWidget = card->GetComponent<GuildInfoWidget>();
    // Also inactive at first; HandleOpenGuildInside shows it for the character's own guild.
    auto* warButton = engine::GameObject::Create("guildWarButtonWrapper", inside, false);
    panel->guildWarButtonWrapper = warButton;
    AddTranslatedText(engine::GameObject::Create("label", button(warButton, "HandleOpenGuildWar", &GuildPanel::HandleOpenGuildWar)),
                      "Guild War");
    panel->gwLockedTimerWidget = LockedTimerWidgetPrefab(inside, "gwLockedTimerWidget");
    AddTranslatedText(engine::GameObject::Create("label", button(inside, "HandleRenderInfoTab", &GuildPanel::HandleRenderInfoTab)),
                      "Info");
    AddTranslatedText(
        engine::GameObject::Create("label", button(inside, "HandleRenderMembersTab", &GuildPanel::HandleRenderMembersTab)),
        "Members");
    auto* wars = engine::GameObject::Create("lastGuildWarWidgets", inside);
    // The number of rows has to follow the page size in LoadLastWars. With fewer rows, the last
    // wars of each full page would not be drawn.
    for (int i = 0; i < 5; ++i)
        panel->lastGuildWarWidgets.emplace_back(LastGuildWarWidgetPrefab(wars, 4)->GetComponent<LastGuildWarWidget>());
    auto* members = engine::GameObject::Create("guildMemberWidgets", inside);
    for (int i = 0; i < 10; ++i) {
        auto* row = GuildMemberWidgetPrefab(members)->GetComponent<GuildMemberWidget>();
        // Puts the row in its blank state at once, with the avatar and points hidden until a
        // member is shown.
        row->Clear();
        panel->guildMemberWidgets.emplace_back(row);
    }
    auto* pager = PaginationWidgetPrefab(inside);
    pager->SetName("paginationWidget");
    panel->paginationWidget = pager->GetComponent<PaginationWidget>();
    return panel;
}

}  // namespace game
