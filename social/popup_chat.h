#pragma once
#include <array>
#include <deque>
#include <string>

#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/ui/input_field.h"
#include "social/chat_message.h"
#include "social/chat_message_type.h"
#include "ui/game_popup.h"

namespace game {

class ObjectPool;
class TabMenuWidget;
class ChatTitleWrapperWidget;

// The chat: the newest rows of one channel (Global, Guild or Party), the line to send and a
// dot per tab for lines that arrived while it was closed.
class PopupChat : public GamePopup {
public:
    engine::Ref<ObjectPool> chatMessagePool;
    engine::Ref<ObjectPool> chatMessageSelfPool;
    // Parent of the rows; new rows are appended last.
    engine::Ref<engine::GameObject> chatMessagesContainer;
    engine::Ref<engine::InputField> chatInput;
    // Tabs 0 Global, 1 Guild, 2 Party.
    engine::Ref<TabMenuWidget> tabMenuWidget;
    engine::Ref<ChatTitleWrapperWidget> globalTitleWidget;
    engine::Ref<ChatTitleWrapperWidget> guildTitleWidget;
    engine::Ref<ChatTitleWrapperWidget> partyTitleWidget;
    // Indexed by the channel's value.
    std::array<engine::Ref<engine::GameObject>, 3> activityTabDots;
    int maxMessages = 20;
    // The rows on screen, oldest first.
    std::deque<engine::Ref<engine::GameObject>> activeMessages;
    ChatMessageType currentTabType = ChatMessageType::Global;

    const std::array<engine::Ref<engine::GameObject>, 3>& ActivityTabDots() const { return activityTabDots; }
    // Lights the dot of channel `index` (0 to 2); any other index lights nothing.
    void ShowActivityDot(int index);

    // Both row pools, once.
    void Initialize();
    bool isInitialized = false;

    // Joins the chat room when needed and opens on the Global channel, asking its history once.
    // Stays closed when the room cannot be joined.
    void OverrideOpen() override;
    // Every row back to its pool, the close sound, hidden.
    void OverrideClose() override;
    bool IsActive() const;
    // Adds a row when the line belongs to the channel shown; more than `maxMessages` rows give
    // the oldest back to its pool.
    void RenderMessage(const ChatMessage& message);
    // "global", "guild" or "party"; another channel clears the rows and asks its history.
    void EnableTab(const std::string& tab);
    // Sends the typed line on the channel shown; the row appears when the room echoes it.
    void SendMessage();
    void Clear();
    void SetActiveTitleWrapper();

private:
    engine::Task<> OpenAsync();
    // Makes `type` the channel shown: rows cleared when it changes, its history asked, its dot hidden.
    void SwitchTo(ChatMessageType type);
    void AskHistory();
    void HideActivityDot(int index);
};

// The chat popup with its pools, tabs, titles, dots, input and buttons, hidden.
PopupChat* PopupChatPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
