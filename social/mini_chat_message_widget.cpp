/*
 * Turns a chat message into one line of rich text and shows it in a label. The subtype picks the
 * layout, and a special message whose data cannot be read falls back to the plain layout. The
 * finished markup can be read back and handed to another line, which lets a chat move its lines
 * without keeping the messages.
 */
#include "social/mini_chat_message_widget.h"

#include <fmt/format.h>

#include "engine/json/enum_names.h"
#include "social/chat_guild_war_message_data.h"
#include "social/chat_message_data.h"
#include "social/chat_message_party_invite_widget.h"
#include "social/chat_party_invite_message_data.h"
#include "social/chat_rare_loot_message_data.h"
#include "social/chat_rare_loot_text.h"
#include "social/chat_rich_text.h"
#include "ui/translation_manager.h"

namespace game {

std::string MiniChatMessageWidget::FormatMessage(const ChatMessage& message) {
    // The name is escaped before it goes between the tags, so markup typed into a name is not
    // taken for formatting of the line.
    const std::string sender = "<color=#bda415><b>" + EscapeRichText(message.from) + "</b></color>";
    switch (message.subType) {
        case ChatMessageSubType::RareLoot:
            if (auto data = ReadChatMessageData<ChatRareLootMessageData>(message)) {
                const auto loot = ChatRareLootText::From(*data);
                // With fmt::runtime the placeholders are checked only when the line runs, and one
                // without an argument throws. Keep the numbers and the argument list in step by
                // hand.
                return fmt::format(fmt::runtime("{0}{1}: {2} <color=#{3}>{4} {5} {6}</color>!"),
                                   "<color=#a414cc>[RARE LOOT]</color> ", sender, loot.acquired, loot.colorHex,
                                   loot.rarityName, loot.bonusPrefix, loot.itemName);
            }
            break;
        case ChatMessageSubType::GuildWar:
            if (auto data = ReadChatMessageData<ChatGuildWarMessageData>(message)) {
                // The two layouts differ only in the colour of the result word. Points carry a
                // plus either way, so a lost war worth 5 reads "+5 war points".
                const char* format = data->isWin ? "{0}{1} ({2}): <color=#24cf11>{3}</color> +{4} war points"
                                                 : "{0}{1} ({2}): <color=#9c1d06>{3}</color> +{4} war points";
                return fmt::format(fmt::runtime(format), "<color=#ff5555>[GUILD WAR]</color> ", sender,
                                   engine::json::EnumName(message.guildId),
                                   TranslationManager::Translate(data->isWin ? "Win" : "Lose"), data->warPoints);
            }
            break;
        case ChatMessageSubType::PartyInvite:
            if (auto data = ReadChatMessageData<ChatPartyInviteMessageData>(message)) {
                return "<color=#00ffff>[PARTY]</color> " + sender + ": " +
                       ChatMessagePartyInviteWidget::EnemiesText(data->encounter);
            }
            break;
        default:
            break;
    }
    // Ordinary messages end here, as do special ones whose data gave nothing. Missing content
    // leaves just the sender and the colon.
    return sender + ": <color=#f0f0f0>" + EscapeRichText(message.content.value_or("")) + "</color>";
}

void MiniChatMessageWidget::SetMessage(const std::optional<ChatMessage>& message) {
    if (!message) {
        SetRawText("");
        return;
    }
    if (auto* label = text.get()) label->SetText(FormatMessage(*message));
    gameObject()->SetActive(true);
}

void MiniChatMessageWidget::SetRawText(const std::string& rawText) {
    if (auto* label = text.get()) label->SetText(rawText);
    // Empty text hides the object, so passing on the text of an unused line keeps the receiving
    // line hidden too.
    gameObject()->SetActive(!rawText.empty());
}

const std::string& MiniChatMessageWidget::RawText() const {
    // Static because the method returns a reference, which would dangle if it pointed to a local
    // string.
    static const std::string empty;
    auto* label = text.get();
    return label ? label->text() : empty;
}

}  // namespace game
