#include "social/mini_chat_widgets_manager.h"

#include <algorithm>

#include "social/mini_chat_widget.h"

namespace game {

void MiniChatWidgetsManager::Register(MiniChatWidget* widget) {
    if (!widget) return;
    for (const auto& w : widgets)
        if (w.get() == widget) return;
    widgets.emplace_back(widget);
}

void MiniChatWidgetsManager::Unregister(MiniChatWidget* widget) {
    std::erase_if(widgets, [widget](const engine::Ref<MiniChatWidget>& w) { return !w || w.get() == widget; });
}

void MiniChatWidgetsManager::RenderMessage(const ChatMessage& message) {
    // A copy: a widget may leave the list while the line is handed round.
    const auto listed = widgets;
    for (const auto& w : listed)
        if (auto* widget = w.get()) widget->RenderMessage(message);
}

}  // namespace game
