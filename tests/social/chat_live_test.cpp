// The chat popup and the mini chat against the stand-in server's chat room: what the popup
// asks, and the lines and histories the room delivers.
#include "social/chat_message_widget.h"
#include "social/mini_chat_message_widget.h"
#include "social/mini_chat_widget.h"
#include "social/mini_chat_widgets_manager.h"
#include "social/popup_chat.h"
#include "tests/social/rooms_live_support.h"
#include "ui/object_pool.h"
#include "ui/popup_controller.h"

namespace game::roomslive {
namespace {

// One server serves the whole suite. SetUpTestSuite creates it before the first fixture is
// constructed, which matters because the fixture's constructor passes this pointer to its base.
testsupport::DevServer* chatServer = nullptr;

class ChatLiveTest : public RoomsLiveTest {
protected:
    ChatLiveTest() : RoomsLiveTest(chatServer) {}
    static void SetUpTestSuite() { chatServer = new testsupport::DevServer(); }
    static void TearDownTestSuite() {
        delete chatServer;
        chatServer = nullptr;
    }

    void SetUp() override {
        RoomsLiveTest::SetUp();
        // The party id is part of each history ask, the Global ones included, so the expected
        // payloads below all contain it.
        character->partyId = "p-live";
        auto* hubObject = engine::GameObject::Create("PopupController");
        hubObject->AddComponent<MiniChatWidgetsManager>();
        hub = hubObject->AddComponent<PopupController>();
        popup = PopupChatPrefab(hubObject, "popupChat");
        hub->popupChat = popup;
        te.Step();
        popup->Initialize();
        miniChat = MiniChatWidgetPrefab(engine::GameObject::Create("Canvas"), 4)->GetComponent<MiniChatWidget>();
        te.Step();
    }

    // Keeps just the payloads of history asks, in the order of the session's messages. Chat lines
    // sent in between are left out.
    std::vector<Json> HistoriesAsked(const std::string& session) {
        std::vector<Json> out;
        for (const auto& m : MessagesOf(session))
            if (m["type"] == "chat_history") out.push_back(m["payload"]);
        return out;
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> out;
        for (const auto& row : popup->activeMessages)
            out.push_back(row->GetComponent<ChatMessageWidget>()->currentChatMessage.content.value_or(""));
        return out;
    }

    PopupController* hub = nullptr;
    PopupChat* popup = nullptr;
    MiniChatWidget* miniChat = nullptr;
};

TEST_F(ChatLiveTest, OpeningAsksOneGlobalHistoryAndTheEchoedLineBecomesARow) {
    popup->OverrideOpen();
    ASSERT_TRUE(te.RunUntilReal([&] { return popup->IsActive(); }));
    const std::string session = client->ChatRoomHandler().room->SessionId();
    ASSERT_TRUE(ServerHas(session, 1));

    popup->chatInput->SetText("hello room");
    popup->SendMessage();
    // SendMessage adds no row by itself. The row comes with the room's echo, so the test has to
    // wait for it in real time.
    ASSERT_TRUE(te.RunUntilReal([&] { return !Rows().empty(); })) << "the room echoes the own line";
    EXPECT_EQ(Rows(), (std::vector<std::string>{"hello room"}));
    EXPECT_EQ(popup->chatMessageSelfPool->GetActiveObjects().size(), 1u);
    EXPECT_EQ(popup->activeMessages.back()->GetComponent<ChatMessageWidget>()->timeText->text(), "just now");
    EXPECT_EQ(miniChat->messageWidgets.back()->RawText(),
              "<color=#bda415><b>Aldric</b></color>: <color=#f0f0f0>hello room</color>");

    // Showing the party tab asks for the Party history. Closing and opening again goes back to
    // Global, which asks a third time.
    popup->EnableTab("party");
    popup->OverrideClose();
    popup->OverrideOpen();
    te.Step();
    // Four messages are expected by now: the first Global ask, the line sent, the Party ask and
    // the second Global ask.
    ASSERT_TRUE(ServerHas(session, 4));
    EXPECT_EQ(HistoriesAsked(session),
              (std::vector<Json>{{{"type", "Global"}, {"guildId", "Flameborn"}, {"partyId", "p-live"}},
                                 {{"type", "Party"}, {"guildId", "Flameborn"}, {"partyId", "p-live"}},
                                 {{"type", "Global"}, {"guildId", "Flameborn"}, {"partyId", "p-live"}}}));
    // The history of the reopened Global channel holds the line sent before: one row.
    ASSERT_TRUE(te.RunUntilReal([&] { return !Rows().empty(); }));
    // The condition is never true, so this runs for the full 0.3 seconds. A second copy of the
    // line would have time to arrive before the rows are compared, which is why the result of the
    // wait is not used.
    te.RunUntilReal([] { return false; }, 0.3);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"hello room"}));
}

}  // namespace
}  // namespace game::roomslive
