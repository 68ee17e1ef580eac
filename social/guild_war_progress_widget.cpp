/*
 * Shows two guilds' points as labels and as shares of one bar, with a countdown beside them.
 * SetInfo updates labels and bar at once, while a detached request fetches the war's end and
 * starts the countdown when the reply arrives. The useGwTimer flag decides only whether the timer
 * is visible; the request is made either way.
 */
#include "social/guild_war_progress_widget.h"

#include "model/helper.h"
#include "net/guild_repository.h"
#include "ui/server_time_countdown_timer_widget.h"

namespace game {

void GuildWarProgressWidget::SetInfo(int red, int blue, bool useGwTimer) {
    if (auto* timer = guildWarTimer.get()) timer->gameObject()->SetActive(useGwTimer);
    // Not awaited: the labels and the bar do not wait for the war's end time.
    engine::Detach(LoadGuildWarEnd());

    if (auto* label = redGuildPointsText.get()) label->SetText(Helper::FormatPrice(red));
    if (auto* label = blueGuildPointsText.get()) label->SetText(Helper::FormatPrice(blue));

    // No points means no share to compute. The labels already read zero here, and a new widget
    // keeps the even split from its prefab.
    if (red == 0 && blue == 0) return;
    // Computed in 64 bits: two large point counts must not overflow into a wrong share.
    const long long sum = static_cast<long long>(red) + blue;
    // Points of 300 and 100 sum to 400, so red fills 0.75 and blue 0.25. A zero sum can still get
    // here when the values cancel out, such as 5 and -5, and must not be divided by.
    const float share = sum == 0 ? 0.5f : static_cast<float>(red) / static_cast<float>(sum);
    if (auto* fill = redGuildFill.get()) fill->SetFillAmount(share);
    if (auto* fill = blueGuildFill.get()) fill->SetFillAmount(1 - share);
}

engine::Task<> GuildWarProgressWidget::LoadGuildWarEnd() {
    auto reply = co_await GuildRepository().ActiveGwTime();
    // A reply without data leaves the timer as it was.
    if (!reply.data) co_return;
    if (auto* timer = guildWarTimer.get()) timer->SetInfo(reply.data->endAt, ServerTimerTimeFormat::DHMS, nullptr);
}

engine::GameObject* GuildWarProgressWidgetPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("GuildWarProgressWidget", parent);
    auto* widget = root->AddComponent<GuildWarProgressWidget>();
    engine::GameObject::Create("bar", root)->AddComponent<engine::Image>("guild_war_bar_bg");
    auto* red = engine::GameObject::Create("redGuildFill", root)->AddComponent<engine::Image>("guild_war_bar_red");
    red->SetFillAmount(0.5f);
    widget->redGuildFill = red;
    auto* blue = engine::GameObject::Create("blueGuildFill", root)->AddComponent<engine::Image>("guild_war_bar_blue");
    blue->SetFillAmount(0.5f);
    widget->blueGuildFill = blue;
    widget->redGuildPointsText = engine::GameObject::Create("redGuildPointsText", root)->AddComponent<engine::Text>("0");
    widget->blueGuildPointsText = engine::GameObject::Create("blueGuildPointsText", root)->AddComponent<engine::Text>("0");
    auto* timer = ServerTimeCountdownTimerWidgetPrefab(root);
    timer->SetName("guildWarTimer");
    widget->guildWarTimer = timer->GetComponent<ServerTimeCountdownTimerWidget>();
    return root;
}

}  // namespace game
