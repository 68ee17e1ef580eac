/*
 * Runs the chat popup, which shows one channel at a time and draws its messages as rows borrowed
 * from two pools, one for own messages and one for those of others. The current channel is the
 * shared state: it decides which incoming messages are drawn, which history is asked for, where
 * typed text goes and which title is filled. Opening joins the chat first if needed, then selects
 * Global and asks for its history; a tab click goes through EnableTab to SwitchTo, which does the
 * same for another channel. Changing channel therefore means clearing the rows, setting the
 * channel and asking for history, in that order. The prefab at the end builds the objects and
 * wires the tabs and the send button to these methods.
 */
#include "social/popup_chat.h"

#include "engine/json/enum_names.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "model/notification_type.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "social/chat_message_widget.h"
#include "social/chat_title_wrapper_widget.h"
#include "social/guild_emblem_widget.h"
#include "social/multiplayer_client.h"
#include "ui/object_pool.h"
#include "ui/tab_menu_element_widget.h"
#include "ui/tab_menu_widget.h"
#include "ui/ui_sound_manager.h"

namespace game {
namespace {

// Looks the handler up afresh on each call and gives null while there is no multiplayer client, so
// callers check the result before using it.
ChatRoomHandler* Chat() {
    auto* client = MultiplayerClient::Instance();
    return client ? &client->ChatRoomHandler() : nullptr;
}

ChatMessageWidget* RowOf(engine::GameObject* row) { return row ? row->GetComponent<ChatMessageWidget>() : nullptr; }

}  // namespace

// Fills the pools once. The flag is set before the pools are looked at, so a pool missing on the
// first call is not filled by a later one.
void PopupChat::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    if (auto* pool = chatMessagePool.get()) pool->Initialize();
    if (auto* pool = chatMessageSelfPool.get()) pool->Initialize();
}

bool PopupChat::IsActive() const { return gameObject()->activeSelf(); }

// The range check comes before the cast to size_t, where an index of -1 would turn into a huge
// number and read outside the dots.
void PopupChat::ShowActivityDot(int index) {
    if (index < 0 || index >= static_cast<int>(activityTabDots.size())) return;
    if (auto* dot = activityTabDots[static_cast<size_t>(index)].get()) dot->SetActive(true);
}

void PopupChat::HideActivityDot(int index) {
    if (index < 0 || index >= static_cast<int>(activityTabDots.size())) return;
    if (auto* dot = activityTabDots[static_cast<size_t>(index)].get()) dot->SetActive(false);
}

// Starts the opening without waiting for it. The popup is activated only as the last step of
// OpenAsync, so it may still be hidden when this returns.
void PopupChat::OverrideOpen() { engine::Detach(OpenAsync()); }

engine::Task<> PopupChat::OpenAsync() {
    ChatRoomHandler* chat = Chat();
    if (!chat) co_return;
    if (!chat->IsConnected()) {
        player_feedback::ShowGlobalLoader();
        co_await chat->Join();
        player_feedback::HideGlobalLoader();
        // The client may have changed or gone during the wait, so the pointer taken before it is
        // not reused. When the join did not connect, opening ends here and the popup is not
        // activated.
        chat = Chat();
        if (!chat || !chat->IsConnected()) co_return;
    }
    // Global becomes the channel exactly as its tab would make it, but the tab is only
    // highlighted: running its callback too would ask the Global history a second time.
    if (currentTabType != ChatMessageType::Global) {
        Clear();
        currentTabType = ChatMessageType::Global;
    }
    // With the callbacks off, SwitchTo does not run for this tab, so its dot has to be hidden
    // here.
    HideActivityDot(0);
    if (auto* tabs = tabMenuWidget.get()) {
        const bool callbacks = tabs->callCallbacks;
        tabs->callCallbacks = false;
        tabs->SetTabActive(0);
        // Puts back the earlier value rather than true, so a menu that had its callbacks off keeps
        // them off.
        tabs->callCallbacks = callbacks;
    }
    // Reads the current channel, so it must follow the switch to Global above. It also runs when
    // Global was already current, since closing has cleared the rows.
    AskHistory();
    SetActiveTitleWrapper();
    gameObject()->SetActive(true);
}

void PopupChat::OverrideClose() {
    Clear();
    if (auto* sound = UiSoundManager::Instance()) sound->PlayClose();
    gameObject()->SetActive(false);
}

// Draws a message as the newest row, but only if it belongs to the current channel; others are
// dropped here and raise no dot.
void PopupChat::RenderMessage(const ChatMessage& message) {
    if (message.type != currentTabType) return;
    const bool own = message.IsSelfMessage();
    auto* pool = (own ? chatMessageSelfPool : chatMessagePool).get();
    engine::GameObject* row = pool ? pool->GetObject() : nullptr;
    if (!row) return;
    if (auto* container = chatMessagesContainer.get()) {
        row->SetParent(container);
        // A pooled row may keep its old place among the siblings, so it is moved to the end to
        // appear as the newest.
        row->SetAsLastSibling();
    }
    if (auto* widget = RowOf(row)) widget->SetInfo(message);
    activeMessages.emplace_back(row);

    // Trims from the front, where the oldest rows are. With a limit of 50, adding row 51 hands the
    // first one back and leaves 50.
    while (static_cast<int>(activeMessages.size()) > maxMessages) {
        engine::GameObject* oldest = activeMessages.front().get();
        activeMessages.pop_front();
        if (!oldest) continue;
        auto* widget = RowOf(oldest);
        // The row's own message tells which pool it was borrowed from; it must return to that one,
        // as the two pools build different rows.
        const bool oldestOwn = widget && widget->currentChatMessage.IsSelfMessage();
        if (auto* back = (oldestOwn ? chatMessageSelfPool : chatMessagePool).get()) back->ReturnObject(oldest);
    }
}

// An unknown tab name leaves the channel as it is and only refreshes the title.
void PopupChat::EnableTab(const std::string& tab) {
    if (tab == "global")
        SwitchTo(ChatMessageType::Global);
    else if (tab == "guild")
        SwitchTo(ChatMessageType::Guild);
    else if (tab == "party")
        SwitchTo(ChatMessageType::Party);
    SetActiveTitleWrapper();
}

// Choosing the current channel again does nothing, which avoids clearing its rows and asking for
// the same history twice.
void PopupChat::SwitchTo(ChatMessageType type) {
    if (type == currentTabType) return;
    Clear();
    currentTabType = type;
    AskHistory();
    // The channel's number serves as the dot index, so the enum's values must follow the order in
    // which the prefab builds the tabs: global, guild, party.
    HideActivityDot(static_cast<int>(type));
}

// Without a loaded character the request carries no guild and an empty party id. Nothing is drawn
// here; rows appear through RenderMessage.
void PopupChat::AskHistory() {
    const PlayerCharacter* own = PlayerCharacter::Instance();
    if (auto* chat = Chat())
        chat->GetChatHistory(currentTabType, own ? own->guild : Guild::None, own ? own->partyId.value_or("") : "");
}

// The list is emptied together with the pools. If it kept its rows, the trimming in RenderMessage
// could later return a row that is already back in its pool or in use again.
void PopupChat::Clear() {
    activeMessages.clear();
    if (auto* pool = chatMessagePool.get()) pool->ReturnAllObjects();
    if (auto* pool = chatMessageSelfPool.get()) pool->ReturnAllObjects();
}

// Sends the typed text to the current channel. Empty input is ignored, and the guild and party
// refusals return before the input is cleared, so the player keeps the text.
void PopupChat::SendMessage() {
    auto* input = chatInput.get();
    if (!input || input->text().empty()) return;
    const PlayerCharacter* own = PlayerCharacter::Instance();
    if (!own) return;
    if (currentTabType == ChatMessageType::Guild && own->guild == Guild::None) {
        player_feedback::Toast("You are not belong to any guild yet. Advance to 20 level first.", NotificationType::Error);
        return;
    }
    if (currentTabType == ChatMessageType::Party && !own->IsInParty()) {
        player_feedback::Toast("You are not belong to any party yet. Join or create party first.", NotificationType::Error);
        return;
    }
    ChatMessage message;
    message.from = own->characterName;
    message.to = "";
    message.type = currentTabType;
    message.content = input->text();
    // Guild and party id are filled in whatever the channel is; the type set above tells which
    // channel is meant.
    message.guildId = own->guild;
    message.partyId = own->partyId;
    if (auto* chat = Chat()) chat->SendMessage(std::move(message));
    input->SetText("");
}

// Hides all three title objects before filling the current one, so none is left over from the
// previous channel.
void PopupChat::SetActiveTitleWrapper() {
    for (auto* title : {globalTitleWidget.get(), guildTitleWidget.get(), partyTitleWidget.get()}) {
        if (title) title->gameObject()->SetActive(false);
    }
    const PlayerCharacter* own = PlayerCharacter::Instance();
    const Guild guild = own ? own->guild : Guild::None;
    switch (currentTabType) {
        case ChatMessageType::Global:
            if (auto* t = globalTitleWidget.get()) t->SetInfo("Global chat", Guild::None);
            break;
        case ChatMessageType::Guild:
            if (auto* t = guildTitleWidget.get()) t->SetInfo("Guild chat [$" + engine::json::EnumName(guild) + "]", guild);
            break;
        case ChatMessageType::Party:
            if (auto* t = partyTitleWidget.get())
                t->SetInfo("Party chat [$" + (own ? own->partyId.value_or("") : std::string()) + "]", Guild::None);
            break;
        default:
            break;
    }
}

namespace {

// A title whose label and emblem live in the tab's view, which the tab menu shows; the
// widget's own object only holds the component.
ChatTitleWrapperWidget* BuildTitle(engine::GameObject* holderParent, engine::GameObject* view, const std::string& name,
                                   bool withEmblem) {
    auto* holder = engine::GameObject::Create(name, holderParent, false);
    auto* title = holder->AddComponent<ChatTitleWrapperWidget>();
    if (withEmblem) {
        auto* emblem = GuildEmblemWidgetPrefab(view);
        emblem->SetName("guildEmblemWidget");
        title->guildEmblemWidget = emblem->GetComponent<GuildEmblemWidget>();
    }
    title->labelText = engine::GameObject::Create("labelText", view)->AddComponent<engine::Text>();
    return title;
}

ObjectPool* BuildPool(engine::GameObject* parent, const std::string& name, bool self) {
    auto* pool = engine::GameObject::Create(name, parent)->AddComponent<ObjectPool>();
    pool->initialSize = 5;
    // The flag is captured by value because the pool keeps this function and can call it after
    // BuildPool has returned.
    pool->templateObject = [self](engine::GameObject* p) { return ChatMessageWidgetPrefab(p, self); };
    return pool;
}

}  // namespace

PopupChat* PopupChatPrefab(engine::GameObject* parent, const std::string& name) {
    auto* popup = BuildPopup<PopupChat>(parent, name);
    auto* root = popup->gameObject();
    // The listeners below hold this reference instead of the raw pointer and test it on each
    // click, so a click after the popup is gone does nothing.
    engine::Ref<PopupChat> self(popup);

    auto* tabsObject = TabMenuWidgetPrefab(root, 3, true, true);
    tabsObject->SetName("tabMenuWidget");
    auto* tabs = tabsObject->GetComponent<TabMenuWidget>();
    popup->tabMenuWidget = tabs;
    // The position here ties together the callback, the dot and the view of a tab, and the names
    // must match those EnableTab compares with.
    const char* tabNames[] = {"global", "guild", "party"};
    for (size_t i = 0; i < 3; ++i) {
        std::string tab = tabNames[i];
        tabs->callbacks[i].AddListener([self, tab] {
            if (auto* p = self.get()) p->EnableTab(tab);
        });
        auto* tabObject = tabs->tabs[i]->gameObject();
        auto* dot = engine::GameObject::Create("activityTabDot" + std::to_string(i), tabObject, false);
        dot->AddComponent<engine::Image>("chat_new_message_dot");
        popup->activityTabDots[i] = dot;
    }
    auto* titles = engine::GameObject::Create("titles", root);
    popup->globalTitleWidget = BuildTitle(titles, tabs->views[0].get(), "globalTitleWidget", false);
    popup->guildTitleWidget = BuildTitle(titles, tabs->views[1].get(), "guildTitleWidget", true);
    popup->partyTitleWidget = BuildTitle(titles, tabs->views[2].get(), "partyTitleWidget", false);

    auto* scroll = engine::GameObject::Create("scroll", root);
    scroll->AddComponent<engine::ScrollRect>();
    popup->chatMessagesContainer = engine::GameObject::Create("chatMessagesContainer", scroll);
    popup->chatMessagePool = BuildPool(root, "chatMessagePool", false);
    popup->chatMessageSelfPool = BuildPool(root, "chatMessageSelfPool", true);

    auto* input = engine::GameObject::Create("chatInput", root)->AddComponent<engine::InputField>();
    input->SetPlaceholder("Message...");
    popup->chatInput = input;
    engine::GameObject::Create("SendMessage", root)->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* p = self.get()) p->SendMessage();
    });
    return popup;
}

}  // namespace game
