/*
 * Keeps the chat button's new-message dot in step with the chat room. OnStart hides the dot and
 * subscribes to the handler's event, each event turns the dot on, and opening the chat turns it
 * off. The subscription id in listener_ is kept until the widget is disabled or destroyed.
 */
#include "social/chat_secondary_button_widget.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "social/multiplayer_client.h"
#include "ui/popup_controller.h"

namespace game {

void ChatSecondaryButtonWidget::OnStart() {
    if (auto* dot = newMessageDot.get()) dot->SetActive(false);
    auto* client = MultiplayerClient::Instance();
    if (!client) return;
    // The event belongs to the client's handler, not to this widget, so the callback checks a Ref
    // instead of using a raw pointer.
    engine::Ref<ChatSecondaryButtonWidget> self(this);
    listener_ = client->ChatRoomHandler().OnNewMessageWhenPopupIsNotVisible.AddListener([self] {
        if (auto* w = self.get()) w->ShowNewMessageDot();
    });
}

void ChatSecondaryButtonWidget::Unsubscribe() {
    // Zero means no subscription. Disabling and destroying both come here, so a second call must
    // do nothing.
    if (listener_ == 0) return;
    if (auto* client = MultiplayerClient::Instance())
        client->ChatRoomHandler().OnNewMessageWhenPopupIsNotVisible.RemoveListener(listener_);
    listener_ = 0;
}

void ChatSecondaryButtonWidget::ShowNewMessageDot() {
    if (auto* dot = newMessageDot.get()) dot->SetActive(true);
}

void ChatSecondaryButtonWidget::OpenChat() {
    if (auto* dot = newMessageDot.get()) dot->SetActive(false);
    if (auto* hub = PopupController::Instance()) hub->ShowChatPopup();
}

engine::GameObject* ChatSecondaryButtonWidgetPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("ChatSecondaryButtonWidget", parent);
    auto* widget = root->AddComponent<ChatSecondaryButtonWidget>();
    auto* button = engine::GameObject::Create("OpenChat", root);
    button->AddComponent<engine::Image>("chat_button");
    engine::Ref<ChatSecondaryButtonWidget> self(widget);
    button->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* w = self.get()) w->OpenChat();
    });
    auto* dot = engine::GameObject::Create("newMessageDot", root);
    dot->AddComponent<engine::Image>("chat_new_message_dot");
    widget->newMessageDot = dot;
    return root;
}

}  // namespace game
