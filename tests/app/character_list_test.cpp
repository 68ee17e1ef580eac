/*
 * Drives the character list screen against a fake server: filling the list, selecting, playing,
 * deleting and opening the creation scene. The list is requested when the screen is built, so its
 * reply has to be set before that, which Open does. Selection decides which id the play and delete
 * requests carry, and a deletion is followed by a second list request, whether or not it
 * succeeded. Replies are held back where a test has to see the loader during a request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/account_manager.h"
#include "engine/json/json.h"
#include "model/base_formulas.h"
#include "model/player_character.h"
#include "social/guild_emblem_widget.h"
#include "tests/app/login_test_support.h"
#include "ui/popup_confirm_widget.h"
#include "ui/popup_controller.h"
#include "ui/toggle_box_widget.h"
#include "ui/toggle_group_widget.h"

namespace {

using game::AccountManager;

constexpr const char* kListRoute = "POST /character/characters-list";

// A full record of a new character, as the server returns it.
std::string Record(const std::string& id, const std::string& name, const std::string& prof) {
    // The playing test needs a record that loads. The unreadable case further down sends just an
    // id and a class in place of all these fields.
    return R"({"id":")" + id + R"(","characterName":")" + name + R"(","partyId":"","prof":")" + prof +
           R"(","tutorialStep":"FirstScreen","gender":"","hairIndex":2,"hairColorIndex":5,"exp":0,"currentHp":150,)"
           R"("currentMana":35,"guild":"None","lastLocation":0,"skills":{},"battleBarItems":[],"spells":[],)"
           R"("playerInventory":{"characterId":")" + id + R"(","items":[]},"playerTavern":{},"complatedQuest":[],)"
           R"("timeEntry":[],"playerHuntingTask":{},"playerMapProgression":{"completedMaps":[]},)"
           R"("playerDailyTask":{"currentTask":"None"},"playerCollectTask":{},"playerBattleConfig":{}})";
}

// A short entry with the fields the list tests use. There is no level in it: the screen works it
// out from the experience, so 0 shows as level 1.
std::string Summary(const std::string& id, const std::string& name, const std::string& prof, int exp,
                    const std::string& guild) {
    return R"({"id":")" + id + R"(","characterName":")" + name + R"(","prof":")" + prof +
           R"(","exp":)" + std::to_string(exp) + R"(,"guild":")" + guild + R"("})";
}

class CharacterListTest : public logintest::ScreenTest {
protected:
    CharacterListTest() {
        SignIn("acc-1");
        controller->itemDbReady = controller->monsterDbReady = controller->spellDbReady = true;
        // Answered by default because entering the game posts to this route; tests count its calls
        // to tell whether the game was entered.
        server.Ok("POST /character/last-active", "[]");
    }

    // Opens the list and waits until it has been filled.
    AccountManager* Open(const std::string& list) {
        // Set before the scene is built, since opening the screen sends the request.
        server.Ok(kListRoute, list);
        game::BuildAccountManagerScene();
        te.Step();
        auto* screen = engine::Engine::Current()->Find("AccountManager")->GetComponent<AccountManager>();
        Settle();
        return screen;
    }
    // The rows in list order, skipping references that are gone. The pointers are borrowed from
    // the group, so fetch them again after the list has been reloaded.
    std::vector<game::ToggleBoxWidget*> Boxes(AccountManager* screen) {
        std::vector<game::ToggleBoxWidget*> boxes;
        for (auto& b : screen->toggleGroupWidget->Widgets())
            if (b) boxes.push_back(b.get());
        return boxes;
    }
    // Null while there is no popup controller.
    game::PopupConfirmWidget* Confirm() {
        auto* hub = game::PopupController::Instance();
        return hub ? hub->confirmWidget.get() : nullptr;
    }
};

TEST_F(CharacterListTest, ListsTheAccountsCharactersWithTheFirstSelected) {
    // The experience that completes level 3, so a character with exactly this much must already
    // show level 4.
    const int level4 = game::BaseFormulas().ExpToNextLevel(3);
    // Open would wait until the list is filled, so this test builds the scene itself and checks
    // the loader while the reply is held.
    server.Hold(kListRoute);
    server.Ok(kListRoute, "[" + Summary("c1", "Thorn", "Druid", 0, "None") + "," +
                              Summary("c2", "Ember", "Sorcerer", level4, "Frostveil") + "]");
    game::BuildAccountManagerScene();
    te.Step();
    te.RunFor(0.2f);
    EXPECT_TRUE(LoaderShown());
    server.Release(kListRoute);
    Settle();
    auto* screen = engine::Engine::Current()->Find("AccountManager")->GetComponent<AccountManager>();

    EXPECT_FALSE(LoaderShown());
    EXPECT_EQ(engine::json::Json::parse(server.LastBody(kListRoute)), (engine::json::Json{{"accountId", "acc-1"}}));
    const auto boxes = Boxes(screen);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->textUpper->text(), "Druid level 1");
    EXPECT_EQ(boxes[0]->textBottom->text(), "Thorn");
    EXPECT_EQ(boxes[1]->textUpper->text(), "Sorcerer level 4");
    EXPECT_EQ(boxes[1]->textBottom->text(), "Ember");
    EXPECT_TRUE(boxes[0]->isSelected);
    EXPECT_FALSE(boxes[1]->isSelected);
    // Both rows have an emblem widget, including the character whose guild is "None".
    for (auto* box : boxes) EXPECT_TRUE(box->gameObject()->GetComponentInChildren<game::GuildEmblemWidget>(true));
    EXPECT_FALSE(ui.IsShown("noItemsLabel"));
    EXPECT_EQ(screen->GetSelectedCharacterEntity()->id, "c1");
    // Tap counts matching widgets from 1, so 2 is the second row, which is boxes[1].
    ASSERT_TRUE(ui.Tap("ToggleBoxWidget", 2));
    EXPECT_EQ(screen->GetSelectedCharacterEntity()->id, "c2");
}

// The pattern around the class name and the level is translated, then filled, and so are the pieces
// of the delete question around the name; choosing a language rewrites the list at once. No
// composed text (with a name or a level in it) is listed as missing.
TEST_F(CharacterListTest, ListTextsAreTranslatedPieceByPieceAndFollowALanguageChoice) {
    const int level4 = game::BaseFormulas().ExpToNextLevel(3);
    auto* manager = UseLanguage("pl");
    auto* screen = Open("[" + Summary("c1", "Thorn", "Druid", 0, "None") + "," +
                        Summary("c2", "Ember", "Knight", level4, "None") + "]");
    const auto boxes = Boxes(screen);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->textUpper->text(), "Druid, poziom 1");
    EXPECT_EQ(boxes[1]->textUpper->text(), "Knight, poziom 4");

    // The boxes fetched earlier are read again after the choice: the rows are rewritten in place,
    // and the selection stays on the first.
    manager->HandleChangeLanguage("br");
    EXPECT_EQ(boxes[0]->textUpper->text(), "Druid, nível 1");
    EXPECT_EQ(boxes[1]->textUpper->text(), "Knight, nível 4");
    EXPECT_EQ(boxes[1]->textBottom->text(), "Ember");
    EXPECT_TRUE(boxes[0]->isSelected);

    ASSERT_TRUE(ui.Tap("ToggleBoxWidget", 2));
    ASSERT_TRUE(ui.Tap("HandleDelete"));
    EXPECT_EQ(Confirm()->confirmText->text(), "Tem certeza de que deseja excluir o personagem Ember?");
    // A name or digit in this list would mean that a finished sentence had been looked up as a
    // whole. Such keys differ for each character and could not be translated.
    for (const auto& text : MissingTranslations()) {
        EXPECT_EQ(text.find("Ember"), std::string::npos) << text;
        EXPECT_EQ(text.find_first_of("0123456789"), std::string::npos) << text;
    }
}

TEST_F(CharacterListTest, ACharacterWithTheLargestExperienceIsListedAtTheLastLevel) {
    // The largest 32-bit signed value. The level has to stop at the last one, 352, without running
    // on or overflowing.
    auto* screen = Open("[" + Summary("c1", "Thorn", "Knight", 2147483647, "None") + "]");
    const auto boxes = Boxes(screen);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->textUpper->text(), "Knight level 352");
}

TEST_F(CharacterListTest, EmptyAccountAsksForACharacterFirst) {
    Open("[]");
    EXPECT_TRUE(ui.IsShown("noItemsLabel"));
    ASSERT_TRUE(ui.Tap("HandlePlay"));
    Settle();
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"Create character first."});
    EXPECT_EQ(Toasts()[0].type, engine::ToastType::Error);
    EXPECT_FALSE(LoaderShown());
    // The missing selection is caught before a request is sent.
    EXPECT_EQ(server.Count("GET /character/get-character/"), 0);
    // With nothing selected there is no character to name in the question, so the confirmation
    // stays hidden.
    ASSERT_TRUE(ui.Tap("HandleDelete"));
    EXPECT_FALSE(Confirm()->gameObject()->activeSelf());
}

TEST_F(CharacterListTest, PlayLoadsTheSelectedCharacterAndEntersTheGame) {
    Open("[" + Summary("c1", "Thorn", "Druid", 0, "None") + "," + Summary("c2", "Ember", "Sorcerer", 0, "None") + "]");
    // Only the second character has a reply set, so asking for the wrong id would not load Ember.
    server.Ok("GET /character/get-character/c2", Record("c2", "Ember", "Sorcerer"));
    server.Hold("GET /character/get-character/c2");
    ASSERT_TRUE(ui.Tap("ToggleBoxWidget", 2));
    ASSERT_TRUE(ui.Tap("HandlePlay"));
    te.RunFor(0.2f);
    EXPECT_TRUE(LoaderShown());
    server.Release("GET /character/get-character/c2");
    // The character is waited for first and the scene after it, since the loader has to be gone
    // once the character is loaded.
    ASSERT_TRUE(RunUntil([] { return game::PlayerCharacter::Instance() != nullptr; }));

    const auto* character = game::PlayerCharacter::Instance();
    EXPECT_EQ(character->characterId, "c2");
    EXPECT_EQ(character->characterName, "Ember");
    EXPECT_EQ(character->prof, game::CharacterProf::Sorcerer);
    EXPECT_FALSE(LoaderShown());
    ASSERT_TRUE(RunUntil([this] { return Scene() == "MainInterfaceScene"; }));
    Settle();
    // Reported once, for the character that was chosen and not the first in the list.
    ASSERT_EQ(server.Count("POST /character/last-active"), 1);
    EXPECT_EQ(engine::json::Json::parse(server.LastBody("POST /character/last-active"))["characterId"], "c2");
    EXPECT_TRUE(ToastTexts().empty());
}

// A character the server cannot give, or gives unreadable, is not entered; the screen stays
// usable.
TEST_F(CharacterListTest, UnloadableCharacterStaysOnTheList) {
    struct Case {
        const char* name;
        int status;
        std::string reply;
        std::string toast;
    };
    // The first case fails by status and shows the server's own message. The second arrives with
    // status 200 but its record is incomplete, so the screen supplies the message.
    const Case cases[] = {
        {"refused", 404, R"({"success":false,"message":"Character not found: c1","data":null})",
         "Character not found: c1"},
        {"unreadable", 200, logintest::FakeServer::Envelope(R"({"id":"c1","prof":"Druid"})"),
         "The character could not be loaded."},
    };
    // Opened once for both cases: the second tap on play also shows that the screen still works
    // after the first failure.
    Open("[" + Summary("c1", "Thorn", "Druid", 0, "None") + "]");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toastCursor = engine::ToastFeed::NextSeq();
        server.Set("GET /character/get-character/c1", c.status, c.reply);
        ASSERT_TRUE(ui.Tap("HandlePlay"));
        Settle();
        EXPECT_EQ(ToastTexts(), std::vector<std::string>{c.toast});
        EXPECT_FALSE(LoaderShown());
        // A second more, so that a late scene change would be caught before the checks.
        te.RunFor(1.0f);
        EXPECT_EQ(Scene(), "");
        EXPECT_EQ(server.Count("POST /character/last-active"), 0);
    }
}

TEST_F(CharacterListTest, DeleteAsksFirstThenReloadsTheList) {
    auto* screen = Open("[" + Summary("c1", "Thorn", "Druid", 0, "None") + "," +
                        Summary("c2", "Ember", "Sorcerer", 0, "None") + "]");
    ASSERT_TRUE(ui.Tap("ToggleBoxWidget", 2));
    ASSERT_TRUE(ui.Tap("HandleDelete"));
    ASSERT_TRUE(Confirm()->gameObject()->activeSelf());
    EXPECT_EQ(Confirm()->confirmText->text(), "Are you sure to delete Ember character?");

    // Cancelled: nothing is deleted.
    ASSERT_TRUE(ui.Tap("confirmWidget/OverrideClose"));
    Settle();
    EXPECT_EQ(server.Count("DELETE /character/delete/c2"), 0);

    server.Ok("DELETE /character/delete/c2", "null");
    server.Hold("DELETE /character/delete/c2");
    ASSERT_TRUE(ui.Tap("HandleDelete"));
    // Replaced before confirming, because the list is requested again once the deletion has been
    // answered.
    server.Ok(kListRoute, "[" + Summary("c1", "Thorn", "Druid", 0, "None") + "]");
    ASSERT_TRUE(ui.Tap("HandleConfirm"));
    EXPECT_TRUE(LoaderShown());
    te.RunFor(0.2f);
    EXPECT_TRUE(LoaderShown());
    server.Release("DELETE /character/delete/c2");
    Settle();
    EXPECT_EQ(server.Count("DELETE /character/delete/c2"), 1);
    // One request from opening and one from the reload; the cancelled attempt added none.
    EXPECT_EQ(server.Count(kListRoute), 2);
    EXPECT_FALSE(LoaderShown());
    // Fetched again, because the reload changed the rows.
    const auto boxes = Boxes(screen);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->textBottom->text(), "Thorn");
    // The selected character is gone, so the selection falls back to the first row.
    EXPECT_TRUE(boxes[0]->isSelected);
}

TEST_F(CharacterListTest, RefusedDeleteStillReloadsTheList) {
    auto* screen = Open("[" + Summary("c1", "Thorn", "Druid", 0, "None") + "]");
    server.Refuse("DELETE /character/delete/c1", 500, "fault");
    ASSERT_TRUE(ui.Tap("HandleDelete"));
    ASSERT_TRUE(ui.Tap("HandleConfirm"));
    Settle();
    // The server still has the character, so the reload brings it back and selects it again.
    EXPECT_EQ(server.Count(kListRoute), 2);
    EXPECT_FALSE(LoaderShown());
    ASSERT_EQ(Boxes(screen).size(), 1u);
    EXPECT_TRUE(Boxes(screen)[0]->isSelected);
}

// Two characters may share a name: the one the player picked is the one acted on.
TEST_F(CharacterListTest, NamesakesAreToldApartByTheirPlaceInTheList) {
    auto* screen = Open("[" + Summary("c1", "Twin", "Knight", 0, "None") + "," +
                        Summary("c2", "Twin", "Archer", 0, "None") + "]");
    ASSERT_TRUE(ui.Tap("ToggleBoxWidget", 2));
    // A search by name would stop at c1, so getting c2 shows that the position decides.
    EXPECT_EQ(screen->GetSelectedCharacterEntity()->id, "c2");
    server.Ok("DELETE /character/delete/c2", "null");
    ASSERT_TRUE(ui.Tap("HandleDelete"));
    EXPECT_EQ(Confirm()->confirmText->text(), "Are you sure to delete Twin character?");
    ASSERT_TRUE(ui.Tap("HandleConfirm"));
    Settle();
    // The question reads the same for both twins, so the id in the request is what proves the
    // right one was deleted.
    EXPECT_EQ(server.Count("DELETE /character/delete/c2"), 1);
    EXPECT_EQ(server.Count("DELETE /character/delete/c1"), 0);
}

TEST_F(CharacterListTest, NewCharacterOpensTheCreationScene) {
    Open("[]");
    ASSERT_TRUE(ui.Tap("HandleCreateNewCharacter"));
    ASSERT_TRUE(RunUntil([this] { return Scene() == "CreateCharacterScene"; }));
}

TEST_F(CharacterListTest, UnavailableListSaysWhyAndLiftsTheLoader) {
    // Open would set a successful reply, so the scene is built directly here. The server's message
    // is shown as it came.
    server.Refuse(kListRoute, 500, "fault");
    game::BuildAccountManagerScene();
    te.Step();
    Settle();
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"fault"});
    EXPECT_EQ(Toasts()[0].type, engine::ToastType::Error);
    EXPECT_FALSE(LoaderShown());
}

}  // namespace
