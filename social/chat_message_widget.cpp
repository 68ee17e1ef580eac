/*
 * Turns a ChatMessage into one visible chat row. SetInfo first writes the line as plain text and
 * hides both special panels, then the sub-type may replace the text or swap it for the guild-war
 * or invite panel. A swap needs data that reads as its record, so a failed read falls back to the
 * plain text. The prefabs build the objects and set the references SetInfo fills; an unset
 * reference is skipped.
 */
#include "social/chat_message_widget.h"

#include <fmt/format.h>

#include "engine/core/date_time.h"
#include "engine/ui/image.h"
#include "social/chat_guild_battle_result_widget.h"
#include "social/chat_guild_war_message_data.h"
#include "social/chat_message_data.h"
#include "social/chat_message_party_invite_widget.h"
#include "social/chat_party_invite_message_data.h"
#include "social/chat_rare_loot_message_data.h"
#include "social/chat_rare_loot_text.h"
#include "social/chat_rich_text.h"
#include "social/guild_emblem_widget.h"

namespace game {
namespace {

void SetLabel(const engine::Ref<engine::Text>& label, std::string text) {
    if (auto* l = label.get()) l->SetText(std::move(text));
}

// Takes null, so callers can pass an unset panel without a check.
void ShowObject(const engine::Component* component, bool show) {
    if (component) component->gameObject()->SetActive(show);
}

}  // namespace

std::string ChatMessageWidget::FormatTimestamp(int64_t timestampMs) {
    constexpr int64_t kMinute = 60'000;
    constexpr int64_t kHour = 60 * kMinute;
    const int64_t nowMs =
        (engine::DateTime::UtcNow().Ticks() - engine::DateTime::kUnixEpochTicks) / engine::TimeSpan::kTicksPerMillisecond;
    // Compared before subtracting: a stamp far in the past must not overflow the age.
    if (timestampMs >= nowMs) return "just now";
    if (timestampMs < nowMs - 12 * kHour) return "> 12h";
    const int64_t age = nowMs - timestampMs;
    // Whole hours, then the whole minutes of the rest: an age of 5,430,000 ms is 1 hour plus
    // 1,830,000 ms, shown as 1 hr 30 min ago. Exactly 12 hours still lands here, as 12 hr 0 min
    // ago.
    if (age >= kHour) return fmt::format("{0} hr {1} min ago", age / kHour, age % kHour / kMinute);
    if (age >= kMinute) return fmt::format("{0} min ago", age / kMinute);
    // Less than a minute old: 59,999 ms still ends here.
    return "just now";
}

void ChatMessageWidget::SetInfo(const ChatMessage& message) {
    currentChatMessage = message;
    auto* invite = partyInviteWidget.get();
    auto* result = guildBattleResultWidget.get();
    // A row may be filled again with another kind of line, so a panel left open by the earlier one
    // must be closed first.
    ShowObject(invite, false);
    ShowObject(result, false);
    SetLabel(senderText, EscapeRichText(message.from));
    SetLabel(contentText, EscapeRichText(message.content.value_or("")));
    SetLabel(timeText, FormatTimestamp(message.timestamp));

    bool showContent = true;
    switch (message.subType) {
        case ChatMessageSubType::RareLoot:
            if (auto data = ReadChatMessageData<ChatRareLootMessageData>(message)) {
                const auto text = ChatRareLootText::From(*data);
                // Overwrites the plain text written above. The colour covers the rarity, prefix
                // and item name, not the words before them or the exclamation mark.
                SetLabel(contentText, fmt::format(fmt::runtime("{0} <color=#{1}>{2} {3} {4}</color>!"), text.acquired,
                                                  text.colorHex, text.rarityName, text.bonusPrefix, text.itemName));
            }
            break;
        case ChatMessageSubType::GuildWar:
            // Needs both a readable record and a panel; if either is missing, showContent stays
            // true and the text label remains.
            if (auto data = ReadChatMessageData<ChatGuildWarMessageData>(message); data && result) {
                showContent = false;
                ShowObject(result, true);
                if (auto* label = result->winLoseText.get()) {
                    label->SetText(data->isWin ? "Win" : "Lose");
                    label->SetColor(data->isWin ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1));
                }
                SetLabel(result->guildWarPointsText, fmt::format("+{0}", data->warPoints));
            }
            break;
        case ChatMessageSubType::PartyInvite:
            // Checked here although the panel reads the data again: its SetInfo returns early on
            // unreadable data, which would put an empty or earlier invite on show.
            if (ReadChatMessageData<ChatPartyInviteMessageData>(message) && invite) {
                showContent = false;
                ShowObject(invite, true);
                invite->SetInfo(message);
            }
            break;
        default:
            break;
    }
    // Set both ways, since an earlier special line may have hidden the label.
    if (auto* label = contentText.get()) label->gameObject()->SetActive(showContent);
    if (auto* emblem = guildEmblemWidget.get()) emblem->SetInfo(message.guildId);
}

engine::GameObject* ChatMessageWidgetPrefab(engine::GameObject* parent, bool self) {
    auto* root = engine::GameObject::Create(self ? "ChatMessageSelfWidget" : "ChatMessageWidget", parent);
    auto* row = root->AddComponent<ChatMessageWidget>();
    root->AddComponent<engine::Image>(self ? "chat_row_self_bg" : "chat_row_bg");
    // Own rows get no emblem; the reference stays unset and SetInfo passes over it.
    if (!self) {
        auto* emblem = GuildEmblemWidgetPrefab(root);
        emblem->SetName("guildEmblemWidget");
        row->guildEmblemWidget = emblem->GetComponent<GuildEmblemWidget>();
    }
    row->senderText = engine::GameObject::Create("senderText", root)->AddComponent<engine::Text>();
    row->contentText = engine::GameObject::Create("contentText", root)->AddComponent<engine::Text>();
    row->timeText = engine::GameObject::Create("timeText", root)->AddComponent<engine::Text>();
    auto* invite = ChatMessagePartyInviteWidgetPrefab(root);
    invite->SetActive(false);
    row->partyInviteWidget = invite->GetComponent<ChatMessagePartyInviteWidget>();
    auto* result = ChatGuildBattleResultWidgetPrefab(root);
    result->SetActive(false);
    row->guildBattleResultWidget = result->GetComponent<ChatGuildBattleResultWidget>();
    return root;
}

engine::GameObject* ChatGuildBattleResultWidgetPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("guildBattleResultWidget", parent);
    auto* widget = root->AddComponent<ChatGuildBattleResultWidget>();
    widget->winLoseText = engine::GameObject::Create("winLoseText", root)->AddComponent<engine::Text>();
    widget->guildWarPointsText = engine::GameObject::Create("guildWarPointsText", root)->AddComponent<engine::Text>();
    return root;
}

}  // namespace game
