/*
 * Checks the chat popup, its rows, the mini chat and the chat button by acting as the room. Lines
 * and histories go in through the recording handler, taps and typing through the UI driver, and
 * the results are read from the widgets. A line reaches the mini chat whether the popup is open or
 * closed; it becomes a row when the popup shows its channel, and it lights dots while the popup is
 * closed. Sending ends in the handler's `sent` list, so an own row appears only after a test feeds
 * the line back. ChatRowTest adds a single row outside the popup and fills it directly through
 * SetInfo.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/time.h"
#include "model/assets_database.h"
#include "ui/game_controller.h"
#include "engine/json/json.h"
#include "engine/testing/log_capture.h"
#include "engine/ui/button.h"
#include "social/chat_guild_battle_result_widget.h"
#include "social/chat_message_party_invite_widget.h"
#include "social/chat_message_widget.h"
#include "social/chat_title_wrapper_widget.h"
#include "social/guild_emblem_widget.h"
#include "social/room_payload.h"
#include "tests/social/chat_fixture.h"
#include "ui/tab_menu_widget.h"

namespace chat_test {
namespace {

using engine::json::Json;

// ---- What the room delivers ----

TEST_F(ChatTest, EachLineReachesTheViewsItsChannelAndThePopupsStateSay) {
    // `dot` is the index of the one tab dot that must be lit. The loop compares `i == c.dot` for
    // all three dots, so -1 expects each of them dark.
    struct Case {
        bool popupOpen;
        ChatMessageType type;
        bool row;
        int dot;  // -1: none
    };
    // Private has no tab of its own, so a closed popup lights no tab dot for it, yet the event and
    // the button's dot still come. With the popup open, a line from a channel that is not shown
    // leaves no trace in the popup at all.
    const std::vector<Case> cases = {
        {false, ChatMessageType::Global, false, 0}, {false, ChatMessageType::Guild, false, 1},
        {false, ChatMessageType::Party, false, 2},  {false, ChatMessageType::Private, false, -1},
        {true, ChatMessageType::Global, true, -1},  {true, ChatMessageType::Guild, false, -1},
        {true, ChatMessageType::Party, false, -1},  {true, ChatMessageType::Private, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.popupOpen ? "open " : "closed ") + std::to_string(static_cast<int>(c.type)));
        if (c.popupOpen) Open();
        int events = 0;
        // The listener refers to `events`, which lives for one round of the loop. It has to be
        // removed before the round ends, or the next line would write to a dead variable.
        const int listener = chat->OnNewMessageWhenPopupIsNotVisible.AddListener([&] { ++events; });
        const std::string text = "line " + std::to_string(static_cast<int>(c.type));
        chat->HandleChatMessage(Line(c.type, "Brenna", text));

        EXPECT_EQ(Rows(), c.row ? std::vector<std::string>{text} : std::vector<std::string>{});
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Dot(i), i == c.dot) << "dot " << i;
        EXPECT_EQ(events, c.popupOpen ? 0 : 1);
        // The button's dot goes with the event and not with the tab dots, so a Private line lights
        // it as well.
        EXPECT_EQ(ButtonDot(), !c.popupOpen);
        EXPECT_EQ(MiniLines().back(), "<color=#bda415><b>Brenna</b></color>: <color=#f0f0f0>" + text + "</color>");

        chat->OnNewMessageWhenPopupIsNotVisible.RemoveListener(listener);
        // Brings the scene back to its start for the next case. Closing returns the rows to their
        // pools, but lit dots stay lit until something hides them, so they are switched off by
        // hand.
        popup->OverrideClose();
        for (auto& dot : popup->activityTabDots) dot->SetActive(false);
        button->newMessageDot->SetActive(false);
    }
}

// A history is old news: while the popup is closed it fills the mini chat but raises no event and
// lights no dot. With the popup open, the same kind of reply becomes rows.
TEST_F(ChatTest, AHistoryReplyWhileClosedReachesOnlyTheMiniChat) {
    int events = 0;
    chat->OnNewMessageWhenPopupIsNotVisible.AddListener([&] { ++events; });
    chat->HandleChatHistory({ChatMessageType::Global,
                             {Line(ChatMessageType::Global, "A", "one"), Line(ChatMessageType::Global, "B", "two")}});
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(Dot(0));
    EXPECT_FALSE(ButtonDot());
    EXPECT_TRUE(Rows().empty());
    // Two messages fill the last two of the four lines, the older one above the newer, so the
    // indexes are 2 and 3.
    const auto lines = MiniLines();
    EXPECT_EQ(lines[2], "<color=#bda415><b>A</b></color>: <color=#f0f0f0>one</color>");
    EXPECT_EQ(lines[3], "<color=#bda415><b>B</b></color>: <color=#f0f0f0>two</color>");

    Open();
    chat->HandleChatHistory({ChatMessageType::Global,
                             {Line(ChatMessageType::Global, "A", "three"), Line(ChatMessageType::Global, "B", "four")}});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"three", "four"}));
}

TEST_F(ChatTest, TheRoomsMessagesAreRegisteredOnJoin) {
    // The payloads as the room sends them: enumerations by name.
    Json line = ToRoomPayload(Line(ChatMessageType::Global, "Brenna", "hi"));
    ChatMessage read;
    // The line is written to JSON and read back before it is handled, so a value that one
    // direction writes and the other cannot read fails here.
    ASSERT_TRUE(ReadRoomPayload(line, read));
    chat->HandleChatMessage(read);
    EXPECT_EQ(MiniLines().back(), "<color=#bda415><b>Brenna</b></color>: <color=#f0f0f0>hi</color>");
    // Whether a line is the player's own is decided by comparing the sender's name with the
    // character's.
    EXPECT_FALSE(Line(ChatMessageType::Global, "Brenna", "").IsSelfMessage());
    EXPECT_TRUE(Line(ChatMessageType::Global, "Aldric", "").IsSelfMessage());
}

// ---- The popup ----

TEST_F(ChatTest, TheTwentyFirstRowGivesTheOldestBackToItsPoolAndTheNewestTwentyStayInOrder) {
    // The popup keeps at most 20 rows, and own lines and other lines come from separate pools. A
    // row that falls out has to return to the pool it came from.
    Open();
    popup->RenderMessage(Line(ChatMessageType::Global, "Aldric", "own 0"));
    // The row object itself is remembered, so the test can later tell that this very object was
    // given back and not another one with the same text.
    engine::GameObject* ownRow = popup->activeMessages.front().get();
    EXPECT_EQ(ownRow->parent(), popup->chatMessagesContainer.get());
    EXPECT_EQ(popup->chatMessageSelfPool->GetActiveObjects().size(), 1u);
    EXPECT_TRUE(popup->chatMessagePool->GetActiveObjects().empty());

    std::vector<std::string> expected;
    // One own row and 20 others make 21, so m20 pushes out "own 0" and m1 to m20 remain.
    for (int i = 1; i <= 20; ++i) {
        popup->RenderMessage(Line(ChatMessageType::Global, "Brenna", "m" + std::to_string(i)));
        expected.push_back("m" + std::to_string(i));
    }
    EXPECT_EQ(Rows(), expected);
    EXPECT_FALSE(ownRow->activeSelf()) << "the own row went back";
    EXPECT_TRUE(popup->chatMessageSelfPool->GetActiveObjects().empty());
    EXPECT_EQ(popup->chatMessageSelfPool->pool.back().get(), ownRow);
    // The rows stand in the container in arrival order.
    auto* container = popup->chatMessagesContainer.get();
    EXPECT_EQ(container->GetChild(container->childCount() - 1), popup->activeMessages.back().get());

    // The front row is now m1. The next line, m21, pushes it out and leaves m2 to m21.
    engine::GameObject* oldest = popup->activeMessages.front().get();
    popup->RenderMessage(Line(ChatMessageType::Global, "Brenna", "m21"));
    EXPECT_EQ(popup->activeMessages.size(), 20u);
    EXPECT_EQ(Rows().front(), "m2");
    EXPECT_EQ(Rows().back(), "m21");
    EXPECT_EQ(popup->chatMessagePool->pool.back().get(), oldest);
    // From here on every new row reuses one given back: no copy is made.
    const size_t copies = popup->chatMessagePool->instantiedObjects.size();
    // Each of these 19 lines gives one row back and takes one, so the pool needs no new objects.
    // After m40 the 20 rows kept are m21 to m40.
    for (int i = 22; i <= 40; ++i) popup->RenderMessage(Line(ChatMessageType::Global, "Brenna", "m" + std::to_string(i)));
    EXPECT_EQ(popup->chatMessagePool->instantiedObjects.size(), copies);
    EXPECT_EQ(Rows().front(), "m21");
}

TEST_F(ChatTest, AGuildLineWhileGlobalIsShownAddsNoRowAndLightsNoDot) {
    Open();
    chat->HandleChatMessage(Line(ChatMessageType::Guild, "Brenna", "guild news"));
    EXPECT_TRUE(Rows().empty());
    // An open popup lights no dot, not even for a tab that is not being shown. The mini chat is
    // then the only place where the line can be seen.
    EXPECT_FALSE(Dot(1));
    EXPECT_EQ(MiniLines().back(), "<color=#bda415><b>Brenna</b></color>: <color=#f0f0f0>guild news</color>");
}

TEST_F(ChatTest, APartyLineWhileClosedLightsThePartyDotUntilThePartyTabIsShown) {
    character->partyId = "p-9";
    chat->HandleChatMessage(Line(ChatMessageType::Party, "Brenna", "ready?"));
    chat->HandleChatMessage(Line(ChatMessageType::Global, "Brenna", "hello"));
    EXPECT_TRUE(Dot(2));
    EXPECT_TRUE(ButtonDot());

    // Opening through the button clears the button's own dot. The tab dots are cleared one at a
    // time, as their tabs are shown.
    button->OpenChat();
    test.Step();
    EXPECT_FALSE(ButtonDot());
    EXPECT_FALSE(Dot(0)) << "opening hides the Global dot";
    EXPECT_TRUE(Dot(2)) << "and only that one";

    popup->EnableTab("party");
    EXPECT_FALSE(Dot(2));
    // The popup is closed while Party is the current tab, yet a new Party line lights its dot
    // again. Opening then shows Global, so both the Guild and the Party dots survive it.
    popup->OverrideClose();
    chat->HandleChatMessage(Line(ChatMessageType::Party, "Brenna", "again"));
    chat->HandleChatMessage(Line(ChatMessageType::Guild, "Brenna", "guild"));
    Open();
    EXPECT_TRUE(Dot(1));
    EXPECT_TRUE(Dot(2));
}

TEST_F(ChatTest, EachChannelsHistoryIsAskedOnceWhenItIsShown) {
    // Set before the popup opens, because each ask carries the character's guild and party
    // whatever the channel is.
    character->partyId = "p-9";
    Open();
    EXPECT_EQ(chat->histories, (std::vector<HistoryAsk>{{ChatMessageType::Global, Guild::Flameborn, "p-9"}}));
    EXPECT_EQ(popup->globalTitleWidget->labelText->text(), "Global chat");

    // The list is cleared before each step, so the comparison covers just the asks that this step
    // caused.
    chat->histories.clear();
    ASSERT_TRUE(ui.Tap("tab1").ok);
    EXPECT_EQ(chat->histories, (std::vector<HistoryAsk>{{ChatMessageType::Guild, Guild::Flameborn, "p-9"}}));
    EXPECT_EQ(ui.Text("popupChat/tabMenuWidget/views/view1/labelText"), "Guild chat [$Flameborn]");
    EXPECT_TRUE(ui.IsShown("popupChat/tabMenuWidget/views/view1/labelText")) << "the current title stays on screen";

    chat->histories.clear();
    // Tapping the tab already shown must not ask again, or the same history would be loaded twice.
    ASSERT_TRUE(ui.Tap("tab1").ok);
    EXPECT_TRUE(chat->histories.empty()) << "the tab shown asks nothing";

    ASSERT_TRUE(ui.Tap("tab2").ok);
    EXPECT_EQ(ui.Text("popupChat/tabMenuWidget/views/view2/labelText"), "Party chat [$p-9]");
    popup->RenderMessage(Line(ChatMessageType::Party, "Brenna", "party row"));
    popup->OverrideClose();
    EXPECT_TRUE(Rows().empty()) << "closing gives every row back";

    chat->histories.clear();
    Open();
    // The popup was closed on Party but opens on Global, and it asks for the history again
    // although it did so earlier. Nothing is kept from one opening to the next.
    EXPECT_EQ(chat->histories, (std::vector<HistoryAsk>{{ChatMessageType::Global, Guild::Flameborn, "p-9"}}));
    EXPECT_EQ(popup->currentTabType, ChatMessageType::Global);
    EXPECT_EQ(popup->tabMenuWidget->GetEnabledTabIndex(), 0);
    EXPECT_TRUE(ui.IsShown("popupChat/tabMenuWidget/views/view0/labelText"));
}

TEST_F(ChatTest, OpeningStaysClosedWhenTheRoomCannotBeJoined) {
    chat->connected = false;
    popup->OverrideOpen();
    // Half a second gives the opening time to go through if it were going to. A check right after
    // the call could pass too early.
    test.RunFor(0.5f);
    EXPECT_FALSE(popup->IsActive());
    EXPECT_TRUE(chat->histories.empty());
}

// ---- Sending ----

TEST_F(ChatTest, SendingRefusesWithoutGuildOrPartyAndOtherwiseSendsThePlainLine) {
    // An own line is checked in this order: empty input is dropped without a message, then the
    // channel's guild or party must exist, and only then is it sent.
    Open();
    popup->SendMessage();
    EXPECT_TRUE(chat->sent.empty()) << "empty input";

    // The fixture sets no party, so with the guild removed as well both channels have to refuse.
    character->guild = Guild::None;
    popup->EnableTab("guild");
    ASSERT_TRUE(ui.Type("chatInput", "for the guild").ok);
    popup->SendMessage();
    // The refused text is still in the input, so the second attempt uses it again on the Party tab
    // without typing.
    popup->EnableTab("party");
    popup->SendMessage();
    // The list holds exactly two messages, which also shows that the empty input above raised
    // none.
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{
                                 "You are not belong to any guild yet. Advance to 20 level first.",
                                 "You are not belong to any party yet. Join or create party first."}));
    for (const auto& toast : Toasts()) EXPECT_EQ(toast.second, engine::ToastType::Error);
    // A refusal keeps the text, so the player can send it later. A successful send below clears
    // it.
    EXPECT_EQ(popup->chatInput->text(), "for the guild");
    EXPECT_TRUE(chat->sent.empty());

    character->guild = Guild::Flameborn;
    character->partyId = "p-9";
    ASSERT_TRUE(ui.Type("chatInput", "hello party").ok);
    ASSERT_TRUE(ui.Tap("SendMessage").ok);
    ASSERT_EQ(chat->sent.size(), 1u);
    // The exact text fixes the names of the enumerations, the empty `to` and the null `data`. The
    // popup leaves the timestamp at 0.
    EXPECT_EQ(engine::json::Dump(ToRoomPayload(chat->sent[0])),
              R"({"from":"Aldric","to":"","type":"Party","subType":"None","content":"hello party","timestamp":0,)"
              R"("guildId":"Flameborn","partyId":"p-9","data":null})");
    EXPECT_EQ(popup->chatInput->text(), "");
    EXPECT_TRUE(Rows().empty()) << "the own line shows when the room echoes it";
    // Feeds the sent line back as the room's echo. The sender's name makes it an own line, so its
    // row comes from the pool for own rows.
    chat->HandleChatMessage(chat->sent[0]);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"hello party"}));
    EXPECT_EQ(popup->chatMessageSelfPool->GetActiveObjects().size(), 1u);
}

// ---- Rows ----

class ChatRowTest : public ChatTest {
protected:
    ChatRowTest() { row = ChatMessageWidgetPrefab(engine::GameObject::Create("rows"), false)->GetComponent<ChatMessageWidget>(); }

    // Builds a line whose meaning lies in `data`. The content is left unset, so text that appears
    // in the row must have come from the data.
    static ChatMessage Special(ChatMessageSubType subType, Json data, const std::string& from = "Brenna") {
        ChatMessage m;
        m.from = from;
        m.subType = subType;
        m.guildId = Guild::Frostveil;
        m.data = std::move(data);
        return m;
    }
    // Tells whether the plain text is shown. Invites and guild war results hide it and show their
    // own widgets in its place.
    bool ContentShown() const { return row->contentText->gameObject()->activeSelf(); }
    ChatMessagePartyInviteWidget* Invite() const { return row->partyInviteWidget.get(); }
    ChatGuildBattleResultWidget* Result() const { return row->guildBattleResultWidget.get(); }

    ChatMessageWidget* row = nullptr;
};

// The text is put together from the rarity's name, a word for the bonus and the item's name, all
// in the rarity's colour. The number after the underscore in the effect does not appear:
// "chainDamageChance_5" gives just "Chained".
TEST_F(ChatRowTest, ARareLootLineNamesRarityBonusAndItemInTheRaritysColour) {
    using game::testing::items::kSword;
    struct Case {
        int rarity;
        std::string effect;
        std::string text;
    };
    // A rarity without a name is shown as its number in grey, as with 9. An empty effect leaves
    // its place empty, which gives two spaces between "Legendary" and "Short Sword".
    const std::vector<Case> cases = {
        {4, "chainDamageChance_5", "Has acquired <color=#FFD800FF>Legendary Chained Short Sword</color>!"},
        {5, "lifeStealPercent_3", "Has acquired <color=#FF7F00FF>Mythic Vampiric Short Sword</color>!"},
        {9, "critChance_2", "Has acquired <color=#7F7F7FFF>9 Deadly Short Sword</color>!"},
        {4, "extraExpPercent_10", "Has acquired <color=#FFD800FF>Legendary Wise Short Sword</color>!"},
        {4, "", "Has acquired <color=#FFD800FF>Legendary  Short Sword</color>!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        row->SetInfo(Special(ChatMessageSubType::RareLoot, {{"itemId", kSword}, {"rarity", c.rarity}, {"rarityEffect", c.effect}}));
        EXPECT_EQ(row->contentText->text(), c.text);
        EXPECT_TRUE(ContentShown());
        EXPECT_FALSE(Invite()->gameObject()->activeSelf());
        EXPECT_FALSE(Result()->gameObject()->activeSelf());
    }
}

TEST_F(ChatRowTest, ARareLootLineOfAnUnknownItemShowsNoItemName) {
    engine::testing::LogCapture log;
    // The rarity is given by name here and by number in the test above; both forms are read. With
    // neither a bonus nor an item name, the two separating spaces remain after "Mythic".
    row->SetInfo(Special(ChatMessageSubType::RareLoot, {{"itemId", 999999}, {"rarity", "Mythic"}, {"rarityEffect", ""}}));
    EXPECT_EQ(row->contentText->text(), "Has acquired <color=#FF7F00FF>Mythic  </color>!");
    EXPECT_TRUE(log.AnyContains("Cannot find item id: 999999"));
}

TEST_F(ChatRowTest, AGuildWarLineShowsWinOrLoseAndThePoints) {
    // The target guild comes as a name here and as a number in the next line, and both have to be
    // accepted.
    row->SetInfo(Special(ChatMessageSubType::GuildWar, {{"targetGuildId", "Flameborn"}, {"warPoints", 12}, {"isWin", true}}));
    EXPECT_FALSE(ContentShown());
    ASSERT_TRUE(Result()->gameObject()->activeSelf());
    EXPECT_EQ(Result()->winLoseText->text(), "Win");
    EXPECT_EQ(Result()->winLoseText->color(), engine::Color(0, 1, 0, 1));
    EXPECT_EQ(Result()->guildWarPointsText->text(), "+12");

    // The same row is filled again, so the text and colour of the win have to be replaced. Points
    // won in a defeat also carry a plus sign.
    row->SetInfo(Special(ChatMessageSubType::GuildWar, {{"targetGuildId", 1}, {"warPoints", 2}, {"isWin", false}}));
    EXPECT_EQ(Result()->winLoseText->text(), "Lose");
    EXPECT_EQ(Result()->winLoseText->color(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(Result()->guildWarPointsText->text(), "+2");

    // Rows are reused from a pool, so a plain line must hide the result widget that the line
    // before it had shown.
    row->SetInfo(Line(ChatMessageType::Global, "Brenna", "plain again"));
    EXPECT_FALSE(Result()->gameObject()->activeSelf());
    EXPECT_TRUE(ContentShown());
}

// Holds one common monster and one boss, which is enough to see that names are joined with a comma
// and that the boss alone is red.
Json Invitation(bool isActive) {
    return {{"partyId", "p-42"},
            {"isActive", isActive},
            {"encounter", Json::array({{{"uniqId", "a"}, {"monsterName", "Fire Devil"}, {"isBoss", false}, {"isAlive", true}},
                                       {{"uniqId", "b"}, {"monsterName", "Cyclops"}, {"isBoss", true}, {"isAlive", true}}})}};
}

TEST_F(ChatRowTest, AnInviteListsItsMonstersAndOffersTheJoinOnlyWhileOpenAndNotOwn) {
    // The join button needs an open invite from somebody else. The badge depends on the invite
    // alone, so a closed invite shows it for the sender too.
    struct Case {
        std::string from;
        bool isActive;
        bool button;
        bool badge;
    };
    // Covers the four combinations of own or other sender and open or closed invite. One row
    // serves them all, so each case also has to undo the state of the one before.
    for (const auto& c : std::vector<Case>{{"Brenna", true, true, false},
                                           {"Aldric", true, false, false},
                                           {"Brenna", false, false, true},
                                           {"Aldric", false, false, true}}) {
        SCOPED_TRACE(c.from + (c.isActive ? " active" : " closed"));
        row->SetInfo(Special(ChatMessageSubType::PartyInvite, Invitation(c.isActive), c.from));
        EXPECT_FALSE(ContentShown());
        ASSERT_TRUE(Invite()->gameObject()->activeSelf());
        EXPECT_EQ(Invite()->enemiesText->text(), "Fire Devil, <color=red>Cyclops</color>");
        EXPECT_EQ(Invite()->partyIdText->text(), "p-42");
        EXPECT_EQ(Invite()->partyId, "p-42");
        EXPECT_EQ(Invite()->button->activeSelf(), c.button);
        EXPECT_EQ(Invite()->notActiveBadge->activeSelf(), c.badge);
    }
}

// Data arrives from other clients, so a line that cannot be read has to fall back to its content
// and must not fail or show a half-filled widget.
TEST_F(ChatRowTest, ASpecialLineWithoutReadableDataShowsAsAPlainLine) {
    struct Case {
        ChatMessageSubType subType;
        Json data;
    };
    // The cases are missing data, a field of the wrong type, an array where an object is needed,
    // text in place of the monster list, and a kind of line that has no name.
    const std::vector<Case> cases = {
        {ChatMessageSubType::RareLoot, nullptr},
        {ChatMessageSubType::RareLoot, {{"itemId", "not a number"}}},
        {ChatMessageSubType::GuildWar, Json::array({1, 2})},
        {ChatMessageSubType::PartyInvite, {{"encounter", "none"}}},
        {static_cast<ChatMessageSubType>(7), {{"x", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::json::Dump(c.data));
        auto message = Special(c.subType, c.data);
        message.content = "as typed";
        row->SetInfo(message);
        EXPECT_TRUE(ContentShown());
        EXPECT_EQ(row->contentText->text(), "as typed");
        EXPECT_FALSE(Invite()->gameObject()->activeSelf());
        EXPECT_FALSE(Result()->gameObject()->activeSelf());
        // The mini chat formats the same message on its own path, so it needs the same fallback as
        // the row.
        EXPECT_EQ(MiniChatMessageWidget::FormatMessage(message),
                  "<color=#bda415><b>Brenna</b></color>: <color=#f0f0f0>as typed</color>");
    }
    // With neither data nor content, the row shows an empty text. This also clears the "as typed"
    // left over from the last case.
    auto noContent = Special(ChatMessageSubType::GuildWar, nullptr);
    row->SetInfo(noContent);
    EXPECT_EQ(row->contentText->text(), "");
}

// Each "<" in a player's text is wrapped in noparse tags, so the text component shows it and does
// not read a tag. The ">" can stay, since it opens nothing. The rule covers the content, the
// sender's name and the monster names of an invite.
TEST_F(ChatRowTest, PlayersTextsCannotMarkUpTheirLines) {
    auto message = Line(ChatMessageType::Global, "<b>Boss</b>", "<b>x</b>");
    row->SetInfo(message);
    EXPECT_EQ(row->contentText->text(), "<noparse><</noparse>b>x<noparse><</noparse>/b>");
    EXPECT_EQ(row->senderText->text(), "<noparse><</noparse>b>Boss<noparse><</noparse>/b>");
    EXPECT_EQ(MiniChatMessageWidget::FormatMessage(message),
              "<color=#bda415><b><noparse><</noparse>b>Boss<noparse><</noparse>/b></b></color>: <color=#f0f0f0>"
              "<noparse><</noparse>b>x<noparse><</noparse>/b></color>");
    auto invite = Invitation(true);
    // A common monster whose name tries to look like a boss. The tag in its name has to appear as
    // text, while the red that the game adds for the real boss still works.
    invite["encounter"][0]["monsterName"] = "<color=red>Fake";
    row->SetInfo(Special(ChatMessageSubType::PartyInvite, invite));
    EXPECT_EQ(Invite()->enemiesText->text(), "<noparse><</noparse>color=red>Fake, <color=red>Cyclops</color>");
}

TEST_F(ChatRowTest, TheRowShowsTheSendersGuildEmblem) {
    auto* assets = engine::GameObject::Create("assets")->AddComponent<AssetsDatabase>();
    // The list is filled before Initialize is called. It holds just Frostveil, the guild of the
    // line, so the emblem cannot come from the player's own guild, Flameborn.
    assets->guildAssets = {GuildAsset{Guild::Frostveil, "Frostveil", "Ice", "bg_ice", "emblem_ice"}};
    assets->Initialize();
    row->SetInfo(Line(ChatMessageType::Global, "Brenna", "x"));
    EXPECT_EQ(row->guildEmblemWidget->emblem->sprite(), "emblem_ice");
}

// ---- The age of a line ----

TEST(ChatTimestampTest, AgesReadAsTheirBands) {
    // The current time is fixed, so the ages below are exact to the millisecond and do not depend
    // on when the test runs.
    const auto now = engine::DateTime::FromUnixTimeMilliseconds(1'800'000'000'000);
    engine::FakeClock clock(now);
    engine::ScopedClock scoped(clock);
    const int64_t nowMs = 1'800'000'000'000;
    constexpr int64_t s = 1000, min = 60 * s, h = 60 * min;
    // The edges matter most here: exactly 12 hours still reads "12 hr 0 min ago", and one
    // millisecond more reads "> 12h". An age of 65 minutes splits into 1 hr and 5 min. Stamps in
    // the future read "just now". For the smallest int64, a plain `now - stamp` would overflow, so
    // that case has to give its text without such a subtraction.
    const std::vector<std::pair<int64_t, std::string>> cases = {
        {nowMs - 59 * s, "just now"},
        {nowMs - 61 * s, "1 min ago"},
        {nowMs - 59 * min - 59 * s, "59 min ago"},
        {nowMs - h - 5 * min, "1 hr 5 min ago"},
        {nowMs - 12 * h, "12 hr 0 min ago"},
        {nowMs - 12 * h - 1, "> 12h"},
        {nowMs - 12 * h - min, "> 12h"},
        {nowMs + 5 * min, "just now"},
        {0, "> 12h"},
        {-1, "> 12h"},
        {std::numeric_limits<int64_t>::max(), "just now"},
        {std::numeric_limits<int64_t>::min(), "> 12h"},
    };
    for (const auto& [stamp, text] : cases) {
        SCOPED_TRACE(stamp);
        EXPECT_EQ(ChatMessageWidget::FormatTimestamp(stamp), text);
    }
}

// ---- Joining from an invite ----

TEST_F(ChatRowTest, JoiningAsksFirstThenSetsAndPostsThePartyAndLoadsTheLobby) {
    auto* game = engine::GameObject::Create("GameController")->AddComponent<GameController>();
    // Joining loads another scene. The controller has to survive that load.
    engine::DontDestroyOnLoad(game->gameObject());
    bool lobbyBuilt = false;
    // Stands in for the real lobby scene: its builder just sets the flag, which shows that the
    // scene was loaded.
    test.engine().RegisterScene("PartyScene", [&] { lobbyBuilt = true; });
    test.Step();
    row->SetInfo(Special(ChatMessageSubType::PartyInvite, Invitation(true)));

    // 10 HP is below the 20 needed, so the check must stop the join before the question is asked.
    character->currentHp = 10;
    Invite()->HandleJoinToParty();
    EXPECT_FALSE(hub->confirmWidget->gameObject()->activeSelf()) << "no question while the character cannot fight";
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"You need at least 20 HP to start battle!"}));

    character->currentHp = 100;
    character->playerInventory.weaponEqItem = Stack(game::testing::items::kSword);
    // The popup is opened so that the check after the confirmation can see the join close it.
    Open();
    // Tapped as a script taps it: the row's object named `button`.
    auto* join = Invite()->gameObject()->Find("button");
    ASSERT_NE(join, nullptr);
    ASSERT_TRUE(join->GetComponent<engine::Button>()->Click());
    ASSERT_TRUE(hub->confirmWidget->gameObject()->activeSelf());
    EXPECT_EQ(hub->confirmWidget->confirmText->text(), "Are you sure to join to the party?");
    // The party id and the closed popup are checked at once, without running the engine. The scene
    // and the request are checked after the wait.
    hub->confirmWidget->HandleConfirm();
    EXPECT_EQ(character->partyId, "p-42");
    EXPECT_FALSE(popup->IsActive());
    // Loading a scene takes further frames, so the engine runs until the flag is set, for two
    // seconds at most.
    EXPECT_TRUE(test.RunUntil([&] { return lobbyBuilt; }, 2.0f));
    // The whole list is compared, so the party id has to be posted exactly once.
    EXPECT_EQ(BodiesOf("/character/party-id"), (std::vector<Json>{{{"characterId", "c1"}, {"partyId", "p-42"}}}));
}

// ---- The mini chat and the button ----

TEST_F(ChatTest, EveryKindOfLineHasItsMiniChatFormat) {
    using game::testing::items::kSword;
    auto special = [](ChatMessageSubType subType, Json data) {
        ChatMessage m;
        m.from = "Brenna";
        m.subType = subType;
        m.guildId = Guild::Frostveil;
        m.data = std::move(data);
        return m;
    };
    // Each special line begins with its own coloured tag. In a guild war line, the name in
    // brackets is the sender's guild, Frostveil, and not the target from the data. The plain
    // Private line has no tag and looks like a line of any other channel.
    const std::vector<std::pair<ChatMessage, std::string>> cases = {
        {special(ChatMessageSubType::RareLoot, {{"itemId", kSword}, {"rarity", 4}, {"rarityEffect", "critChance_3"}}),
         "<color=#a414cc>[RARE LOOT]</color> <color=#bda415><b>Brenna</b></color>: Has acquired "
         "<color=#FFD800FF>Legendary Deadly Short Sword</color>!"},
        {special(ChatMessageSubType::GuildWar, {{"targetGuildId", 1}, {"warPoints", 22}, {"isWin", true}}),
         "<color=#ff5555>[GUILD WAR]</color> <color=#bda415><b>Brenna</b></color> (Frostveil): "
         "<color=#24cf11>Win</color> +22 war points"},
        {special(ChatMessageSubType::GuildWar, {{"targetGuildId", 1}, {"warPoints", 2}, {"isWin", false}}),
         "<color=#ff5555>[GUILD WAR]</color> <color=#bda415><b>Brenna</b></color> (Frostveil): "
         "<color=#9c1d06>Lose</color> +2 war points"},
        {special(ChatMessageSubType::PartyInvite, Invitation(true)),
         "<color=#00ffff>[PARTY]</color> <color=#bda415><b>Brenna</b></color>: Fire Devil, <color=red>Cyclops</color>"},
        {Line(ChatMessageType::Private, "Brenna", "psst"),
         "<color=#bda415><b>Brenna</b></color>: <color=#f0f0f0>psst</color>"},
    };
    // Each text is checked twice: once from the formatting function and once as the line on
    // screen, since the widget could show something else than the function returns.
    for (const auto& [message, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(MiniChatMessageWidget::FormatMessage(message), text);
        miniChat->RenderMessage(message);
        EXPECT_EQ(MiniLines().back(), text);
    }
}

TEST_F(ChatTest, FourLinesShowTheLastFourMessagesNewestLast) {
    EXPECT_EQ(MiniLines(), (std::vector<std::string>{"", "", "", ""}));
    // Six messages go into four lines. The first two are pushed out, and 3 to 6 remain, with 6 at
    // the bottom.
    for (int i = 1; i <= 6; ++i) managers->RenderMessage(Line(ChatMessageType::Global, "B", std::to_string(i)));
    std::vector<std::string> expected;
    for (int i = 3; i <= 6; ++i) expected.push_back("<color=#bda415><b>B</b></color>: <color=#f0f0f0>" + std::to_string(i) + "</color>");
    EXPECT_EQ(MiniLines(), expected);
}

TEST_F(ChatTest, TheMiniChatFadesInForANewLineAndBackFiveSecondsLater) {
    auto alpha = [&] { return miniChat->canvasGroup->alpha(); };
    // Half transparent is the resting state. The mini chat returns to it after each fade.
    EXPECT_FLOAT_EQ(alpha(), 0.5f);
    // Game time runs slow: the fade does not follow it.
    engine::Time::SetTimeScale(0.25f);
    chat->HandleChatMessage(Line(ChatMessageType::Global, "B", "1"));
    // A quarter of a second in, the fade is under way and the alpha lies between its two ends. At
    // 0.52 seconds in all it must have reached 1.
    test.RunFor(0.25f);
    EXPECT_GT(alpha(), 0.5f);
    EXPECT_LT(alpha(), 1.0f);
    test.RunFor(0.27f);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    test.RunFor(3.5f);
    // 4 s after the first: a new line restarts the wait.
    chat->HandleChatMessage(Line(ChatMessageType::Global, "B", "2"));
    // Without a restart, the wait begun by the first line would have run out by now and the chat
    // would be fading.
    test.RunFor(4.0f);
    EXPECT_FLOAT_EQ(alpha(), 1.0f) << "8 s after the first line, 4 s after the second";
    // This is 5.6 seconds after the second line: time for the wait of five seconds and for the
    // fade back to 0.5.
    test.RunFor(1.6f);
    EXPECT_FLOAT_EQ(alpha(), 0.5f);
    // The time scale is static, so it is put back before the rest of the test and for the tests
    // that follow.
    engine::Time::SetTimeScale(1.0f);

    Open();
    chat->HandleChatMessage(Line(ChatMessageType::Global, "B", "3"));
    // This is long enough for a full fade, so an alpha that is still 0.5 means none was started.
    // The text is updated all the same.
    test.RunFor(0.6f);
    EXPECT_FLOAT_EQ(alpha(), 0.5f) << "no fade while the popup is open";
    EXPECT_EQ(MiniLines().back(), "<color=#bda415><b>B</b></color>: <color=#f0f0f0>3</color>");
}

TEST_F(ChatTest, AMiniChatReceivesOnlyWhileEnabledAndNeedsTheManager) {
    miniChat->gameObject()->SetActive(false);
    managers->RenderMessage(Line(ChatMessageType::Global, "B", "unseen"));
    // A line that came while the mini chat was disabled is lost; enabling it does not bring the
    // line back.
    miniChat->gameObject()->SetActive(true);
    EXPECT_EQ(MiniLines().back(), "");
    EXPECT_EQ(managers->widgets.size(), 1u);
    // Goes off and on once more: each enabling registers the widget, so the one before must have
    // been removed or be recognised.
    miniChat->gameObject()->SetActive(false);
    miniChat->gameObject()->SetActive(true);
    EXPECT_EQ(managers->widgets.size(), 1u) << "registered once";

    // The step lets the destruction take effect before the next mini chat is created, so that one
    // finds no manager.
    engine::Destroy(managers->gameObject());
    test.Step();
    engine::testing::LogCapture log;
    auto* orphan = MiniChatWidgetPrefab(engine::GameObject::Create("Other"), 2)->GetComponent<MiniChatWidget>();
    test.Step();
    EXPECT_TRUE(log.AnyContains("Mini chat enabled without a mini chat manager; it receives no lines"));
    // With the manager gone, the handler must still accept a line without failing. The new mini
    // chat simply stays empty.
    chat->HandleChatMessage(Line(ChatMessageType::Global, "B", "x"));
    EXPECT_EQ(orphan->messageWidgets.back()->RawText(), "");
}

TEST_F(ChatTest, TheButtonStopsListeningWhenDisabled) {
    button->gameObject()->SetActive(false);
    chat->HandleChatMessage(Line(ChatMessageType::Global, "B", "x"));
    // The count is 0, so the button was the event's last listener and has let go of it. A listener
    // left behind would light the dot of a disabled button.
    EXPECT_EQ(chat->OnNewMessageWhenPopupIsNotVisible.ListenerCount(), 0u);
    EXPECT_FALSE(ButtonDot());
}

}  // namespace
}  // namespace chat_test
