/*
 * Builds the scene that the chat tests act on, with no room behind it. A test plays the room's
 * part: it passes lines and histories to the handler, and reads what the views then show through
 * Rows, MiniLines, Dot and ButtonDot. What the screens ask or send ends up in the handler's lists.
 * The order in the constructor matters: the mini chat manager has to stand before the mini chat,
 * because a mini chat enabled without a manager receives no lines.
 */
#pragma once
// The chat screens under test: the own Flameborn character "Aldric", a chat handler that
// records the histories asked and the lines sent (and counts as connected), a hub holding the
// chat popup and the confirm dialog, the mini chat manager with one mini chat of four lines,
// and the chat button.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/frontend/ui_driver.h"
#include "engine/ui/canvas_group.h"
#include "social/chat_message.h"
#include "social/chat_message_widget.h"
#include "social/chat_secondary_button_widget.h"
#include "social/mini_chat_message_widget.h"
#include "social/mini_chat_widget.h"
#include "social/mini_chat_widgets_manager.h"
#include "social/multiplayer_client.h"
#include "social/popup_chat.h"
#include "tests/support/player_fixture.h"
#include "ui/object_pool.h"
#include "ui/popup_confirm_widget.h"
#include "ui/popup_controller.h"

namespace chat_test {

using namespace game;

// The defaulted comparison lets a test compare the whole list of asks with an expected one, order
// included.
struct HistoryAsk {
    ChatMessageType type;
    Guild guild;
    std::string partyId;
    friend bool operator==(const HistoryAsk&, const HistoryAsk&) = default;
};

class RecordingChat : public ChatRoomHandler {
public:
    bool connected = true;
    std::vector<HistoryAsk> histories;
    std::vector<ChatMessage> sent;
    bool IsConnected() const override { return connected; }
    // The ask is only written down. No history comes back until a test calls HandleChatHistory
    // itself.
    void GetChatHistory(ChatMessageType type, Guild guild, std::string partyId) override {
        histories.push_back({type, guild, std::move(partyId)});
    }
    void SendMessage(ChatMessage message) override { sent.push_back(std::move(message)); }
};

class ChatTest : public game::testing::PlayerTest {
protected:
    ChatTest() {
        character->characterName = "Aldric";
        character->guild = Guild::Flameborn;
        character->currentHp = 100;

        auto* client = engine::GameObject::Create("MultiplayerClient")->AddComponent<MultiplayerClient>();
        auto owned = std::make_unique<RecordingChat>();
        // The client takes ownership in the next statement, so the plain pointer is kept first. It
        // is valid only as long as the client holds this handler.
        chat = owned.get();
        client->SetChatRoomHandler(std::move(owned));

        managers = engine::GameObject::Create("Managers")->AddComponent<MiniChatWidgetsManager>();
        auto* hubObject = engine::GameObject::Create("PopupController");
        hub = hubObject->AddComponent<PopupController>();
        popup = PopupChatPrefab(hubObject, "popupChat");
        hub->popupChat = popup;
        hub->confirmWidget = PopupConfirmWidgetPrefab(hubObject)->GetComponent<PopupConfirmWidget>();
        test.Step();
        popup->Initialize();

        miniChat = MiniChatWidgetPrefab(engine::GameObject::Create("Canvas"), 4)->GetComponent<MiniChatWidget>();
        button = ChatSecondaryButtonWidgetPrefab(engine::GameObject::Create("Bar"))->GetComponent<ChatSecondaryButtonWidget>();
        test.Step();
    }

    // The sender's name decides whose line it is: "Aldric" makes it an own line, another name a
    // line from someone else. The guild is Frostveil, unlike the own Flameborn, so the two cannot
    // be mistaken for each other.
    static ChatMessage Line(ChatMessageType type, const std::string& from, const std::string& content) {
        ChatMessage m;
        m.from = from;
        m.to = "";
        m.type = type;
        m.content = content;
        m.guildId = Guild::Frostveil;
        return m;
    }

    // A failed ASSERT leaves this helper but not the test that called it, so the test runs on with
    // a closed popup.
    void Open() {
        popup->OverrideOpen();
        test.Step();
        ASSERT_TRUE(popup->IsActive());
    }

    // The rows on screen, in order, as their contents.
    std::vector<std::string> Rows() const {
        std::vector<std::string> out;
        for (const auto& row : popup->activeMessages)
            out.push_back(row->GetComponent<ChatMessageWidget>()->currentChatMessage.content.value_or(""));
        return out;
    }
    // The index is that of the tab: 0 Global, 1 Guild, 2 Party. Private has no dot.
    bool Dot(int i) const { return popup->ActivityTabDots()[static_cast<size_t>(i)]->activeSelf(); }
    bool ButtonDot() const { return button->newMessageDot->activeSelf(); }
    // Gives one entry for each line widget, oldest at the top. A hidden line reads as "", so
    // unused lines still keep their place in the list.
    std::vector<std::string> MiniLines() const {
        std::vector<std::string> out;
        for (const auto& line : miniChat->messageWidgets) out.push_back(line->gameObject()->activeSelf() ? line->RawText() : "");
        return out;
    }

    engine::UiDriver ui{test.engine()};
    RecordingChat* chat = nullptr;
    MiniChatWidgetsManager* managers = nullptr;
    PopupController* hub = nullptr;
    PopupChat* popup = nullptr;
    MiniChatWidget* miniChat = nullptr;
    ChatSecondaryButtonWidget* button = nullptr;
};

}  // namespace chat_test
