/*
 * Fills a chat tab's title; emblem and label are each skipped when their reference is unset.
 */
#include "social/chat_title_wrapper_widget.h"

#include "social/guild_emblem_widget.h"

namespace game {

void ChatTitleWrapperWidget::SetInfo(const std::string& label, Guild guild) {
    if (auto* emblem = guildEmblemWidget.get()) emblem->SetInfo(guild);
    if (auto* text = labelText.get()) text->SetText(label);
}

}  // namespace game
