/*
 * Routes what the chat room delivers to the screens. InitMessageHandlers ties each message name to
 * its handler, and both handlers use ActivePopup to decide whether the popup gets the lines before
 * the mini chats do.
 */
#include "social/chat_room_handler.h"

#include "social/mini_chat_widgets_manager.h"
#include "social/popup_chat.h"
#include "ui/popup_controller.h"

namespace game {
namespace {

// Null when the hub or the popup is missing or the popup is closed; the callers treat these alike.
PopupChat* ActivePopup() {
    auto* hub = PopupController::Instance();
    auto* popup = hub ? hub->PopupChat() : nullptr;
    return popup && popup->IsActive() ? popup : nullptr;
}

void ToMiniChats(const ChatMessage& message) {
    if (auto* manager = MiniChatWidgetsManager::Instance()) manager->RenderMessage(message);
}

}  // namespace

void ChatRoomHandler::InitMessageHandlers() {
    Handle<ChatMessage>("chat_message", [this](ChatMessage message) { HandleChatMessage(message); });
    Handle<ChatHistory>("chat_history", [this](ChatHistory history) { HandleChatHistory(history); });
}

void ChatRoomHandler::HandleChatMessage(const ChatMessage& message) {
    if (auto* popup = ActivePopup()) {
        popup->RenderMessage(message);
    } else {
        OnNewMessageWhenPopupIsNotVisible.Invoke();
        const int type = static_cast<int>(message.type);
        // The value comes from the message, so only 0 to 2, the channels with a dot, pass;
        // Private, 3, gets none.
        if (type >= 0 && type <= static_cast<int>(ChatMessageType::Party)) {
            auto* hub = PopupController::Instance();
            if (auto* popup = hub ? hub->PopupChat() : nullptr) popup->ShowActivityDot(type);
        }
    }
    ToMiniChats(message);
}

void ChatRoomHandler::HandleChatHistory(const ChatHistory& history) {
    if (auto* popup = ActivePopup()) {
        for (const auto& message : history.messages) popup->RenderMessage(message);
    }
    for (const auto& message : history.messages) ToMiniChats(message);
}

}  // namespace game
