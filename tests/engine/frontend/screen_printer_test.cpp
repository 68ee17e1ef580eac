#include "engine/frontend/screen_printer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/frontend/ui_driver.h"
#include "engine/testing/test_engine.h"
#include "engine/ui/board_view.h"
#include "engine/ui/button.h"
#include "engine/ui/input_blocker.h"
#include "engine/ui/popup_base.h"
#include "engine/ui/selection_mark.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toast_feed.h"
#include "engine/ui/toggle.h"

namespace {

using engine::GameObject;

// Returns what one PrintIfChanged printed (empty when it printed nothing).
std::string Next(engine::frontend::ScreenPrinter& printer, std::ostringstream& out) {
    out.str("");
    printer.PrintIfChanged();
    return out.str();
}

TEST(ScreenPrinter, PrintsTheScreenOnlyWhenItChanged) {
    engine::testing::TestEngine te;
    te.engine().RegisterScene("Shop", [] {});
    te.engine().LoadScene("Shop");
    te.Step();
    engine::ToastFeed::Post("posted before the printer started", engine::ToastType::Normal);
    auto* canvas = GameObject::Create("canvas");
    auto* buy = GameObject::Create("HandleBuy", canvas)->AddComponent<engine::Button>();
    auto* price = GameObject::Create("price", buy->gameObject())->AddComponent<engine::Text>("Buy\n10 gold");
    auto* amount = GameObject::Create("amountSlider", canvas)->AddComponent<engine::Slider>();
    amount->SetMaxValue(10);
    amount->SetValue(2.5f);
    GameObject::Create("autoToggle", canvas)->AddComponent<engine::Toggle>()->SetInteractable(false);
    std::ostringstream out;
    engine::frontend::ScreenPrinter printer(te.engine(), out);

    EXPECT_EQ(Next(printer, out),
              "== Shop\n"
              "button HandleBuy \"Buy\\n10 gold\"\n"
              "slider amountSlider \"2.5\"\n"
              "toggle autoToggle \"\" off (disabled)\n");
    EXPECT_EQ(Next(printer, out), "");

    // A text beside the elements is part of the screen too.
    GameObject::Create("title", canvas)->AddComponent<engine::Text>("Shop");
    EXPECT_EQ(Next(printer, out),
              "== Shop\n"
              "button HandleBuy \"Buy\\n10 gold\"\n"
              "slider amountSlider \"2.5\"\n"
              "toggle autoToggle \"\" off (disabled)\n"
              "text title \"Shop\"\n");
    EXPECT_EQ(Next(printer, out), "");

    price->SetText("Sold out");
    engine::ToastFeed::Post("Not enough gold.", engine::ToastType::Warning);
    engine::ToastFeed::Post("odd", static_cast<engine::ToastType>(5));
    EXPECT_EQ(Next(printer, out),
              "== Shop\n"
              "toast Warning: Not enough gold.\n"
              "toast 5: odd\n"
              "button HandleBuy \"Sold out\"\n"
              "slider amountSlider \"2.5\"\n"
              "toggle autoToggle \"\" off (disabled)\n"
              "text title \"Shop\"\n");

    // New toasts alone are a change; each is printed once.
    engine::ToastFeed::Post("Connected!", engine::ToastType::Normal);
    EXPECT_EQ(Next(printer, out),
              "== Shop\n"
              "toast Normal: Connected!\n"
              "button HandleBuy \"Sold out\"\n"
              "slider amountSlider \"2.5\"\n"
              "toggle autoToggle \"\" off (disabled)\n"
              "text title \"Shop\"\n");

    // Whatever the loader covers is out of reach and out of sight.
    GameObject::Create("globalLoader")->AddComponent<engine::InputBlocker>();
    EXPECT_EQ(Next(printer, out), "== Shop\noverlay globalLoader \"\"\n");
}

// A list row as the game builds one: a button with two text lines and a check image that is
// shown on the chosen row only.
GameObject* MakeRow(GameObject* list, const std::string& upper, const std::string& bottom, bool chosen) {
    auto* row = GameObject::Create("ToggleBoxWidget", list);
    row->AddComponent<engine::Button>();
    GameObject::Create("checkImage", row, chosen)->AddComponent<engine::SelectionMark>();
    GameObject::Create("unCheckImage", row, !chosen);
    GameObject::Create("textUpper", row)->AddComponent<engine::Text>(upper);
    GameObject::Create("textBottom", row)->AddComponent<engine::Text>(bottom);
    return row;
}

// A full-screen pane with its message and one button of its own.
GameObject* MakePane(GameObject* parent, const std::string& name, const std::string& message) {
    auto* pane = GameObject::Create(name, parent, false);
    pane->AddComponent<engine::InputBlocker>();
    GameObject::Create("text", pane)->AddComponent<engine::Text>(message);
    auto* retry = GameObject::Create("RetryConnection", pane);
    retry->AddComponent<engine::Button>();
    GameObject::Create("label", retry)->AddComponent<engine::Text>("Retry");
    return pane;
}

TEST(ScreenPrinter, ShowsTheTextsBesideTheControlsAndTheMessageOfAnOverlayOrPopup) {
    engine::testing::TestEngine te;
    te.engine().RegisterScene("AccountManagerScene", [] {});
    te.engine().LoadScene("AccountManagerScene");
    te.Step();
    auto* canvas = GameObject::Create("Canvas");
    auto* bar = GameObject::Create("UiTopBar", canvas);
    GameObject::Create("totalGoldText", bar)->AddComponent<engine::Text>("120");
    GameObject::Create("capText", bar)->AddComponent<engine::Text>("35/474oz");
    GameObject::Create("emptyText", bar)->AddComponent<engine::Text>("");
    GameObject::Create("hiddenText", bar, false)->AddComponent<engine::Text>("not shown");
    GameObject::Create("HandleOpenStore", bar)->AddComponent<engine::Button>();
    auto* list = GameObject::Create("toggleGroupWidget", canvas);
    auto* noItems = GameObject::Create("noItemsLabel", list, false);
    noItems->AddComponent<engine::Text>("You have no characters yet.");
    GameObject* rows[] = {MakeRow(list, "Druid level 1", "Leafwhisper", true),
                          MakeRow(list, "Knight level 3", "Ironside", false)};
    GameObject::Create("musicToggle", canvas)->AddComponent<engine::Toggle>(true);
    auto* pane = MakePane(canvas, "internetConnectionPane", "No internet connection.");
    auto* confirm = GameObject::Create("confirmWidget", canvas, false);
    auto* popup = confirm->AddComponent<engine::PopupBase>();
    popup->animationDuration = 0;
    GameObject::Create("confirmText", confirm)->AddComponent<engine::Text>("Are you sure to delete Ironside character?");
    GameObject::Create("hint", confirm)->AddComponent<engine::Text>("It cannot be undone.");
    auto* yes = GameObject::Create("HandleConfirm", confirm);
    yes->AddComponent<engine::Button>();
    yes->AddComponent<engine::Text>("Confirm");
    std::ostringstream out;
    engine::frontend::ScreenPrinter printer(te.engine(), out);

    EXPECT_EQ(Next(printer, out),
              "== AccountManagerScene\n"
              "text totalGoldText \"120\"\n"
              "text capText \"35/474oz\"\n"
              "button HandleOpenStore \"\"\n"
              "button ToggleBoxWidget \"Druid level 1\" \"Leafwhisper\" selected\n"
              "button ToggleBoxWidget[2] \"Knight level 3\" \"Ironside\"\n"
              "toggle musicToggle \"\" on\n");

    // The pane covers the screen: its message and its own button are what is left.
    pane->SetActive(true);
    EXPECT_EQ(Next(printer, out),
              "== AccountManagerScene\n"
              "overlay internetConnectionPane \"No internet connection.\"\n"
              "button RetryConnection \"Retry\"\n");

    // A popup's dim background covers the screen but is no overlay of its own: the popup
    // is listed with its question; its further texts follow as texts.
    pane->SetActive(false);
    confirm->SetActive(true);
    popup->Open();
    ASSERT_NE(popup->DimBackground(), nullptr);
    popup->DimBackground()->AddComponent<engine::InputBlocker>();
    EXPECT_EQ(Next(printer, out),
              "== AccountManagerScene\n"
              "popup confirmWidget \"Are you sure to delete Ironside character?\"\n"
              "text hint \"It cannot be undone.\"\n"
              "button HandleConfirm \"Confirm\"\n");

    popup->CloseWithoutDestroy();
    confirm->SetActive(false);
    for (auto* row : rows) engine::Destroy(row);
    noItems->SetActive(true);
    te.Step();
    EXPECT_EQ(Next(printer, out),
              "== AccountManagerScene\n"
              "text totalGoldText \"120\"\n"
              "text capText \"35/474oz\"\n"
              "button HandleOpenStore \"\"\n"
              "text noItemsLabel \"You have no characters yet.\"\n"
              "toggle musicToggle \"\" on\n");
}

TEST(ScreenPrinter, ACountdownDoesNotReprintTheScreenEverySecondButNewsDoes) {
    engine::testing::TestEngine te;
    te.engine().RegisterScene("LoaderScene", [] {});
    te.engine().LoadScene("LoaderScene");
    te.Step();
    auto* canvas = GameObject::Create("Canvas");
    auto* timer = GameObject::Create("countdownText", canvas)->AddComponent<engine::Text>("00:10");
    auto* gold = GameObject::Create("totalGoldText", canvas)->AddComponent<engine::Text>("100");
    std::ostringstream out;
    engine::frontend::ScreenPrinter printer(te.engine(), out);
    ASSERT_NE(Next(printer, out), "");

    // Each second the timer counts down; the printer looks every frame, as the runner does.
    std::string printed;
    for (int second = 9; second >= 5; --second) {
        te.RunFor(1.0f);
        timer->SetText("00:0" + std::to_string(second));
        printed += Next(printer, out);
        te.Step();
        printed += Next(printer, out);
    }
    // The first change may be news; after it the timer is seen to tick.
    EXPECT_EQ(printed,
              "== LoaderScene\n"
              "text countdownText \"00:09\"\n"
              "text totalGoldText \"100\"\n");

    // Anything else that changes prints the screen with the timer as it stands.
    gold->SetText("130");
    EXPECT_EQ(Next(printer, out),
              "== LoaderScene\n"
              "text countdownText \"00:05\"\n"
              "text totalGoldText \"130\"\n");
    // A ticking text that says something new, not only new digits, is news too.
    te.RunFor(1.0f);
    timer->SetText("Ready!");
    EXPECT_EQ(Next(printer, out),
              "== LoaderScene\n"
              "text countdownText \"Ready!\"\n"
              "text totalGoldText \"130\"\n");
    // Once a text has been still for a while, its next change is news again.
    te.RunFor(2.0f);
    EXPECT_EQ(Next(printer, out), "");
    gold->SetText("131");
    te.RunFor(2.0f);
    EXPECT_NE(Next(printer, out), "");
    timer->SetText("00:30");
    EXPECT_NE(Next(printer, out), "");
}

TEST(ScreenPrinter, PrintsABoardLineByLineAfterTheElementsAndReprintsWhenItChanges) {
    engine::testing::TestEngine te;
    te.engine().RegisterScene("Battle", [] {});
    te.engine().LoadScene("Battle");
    te.Step();
    auto* canvas = GameObject::Create("canvas");
    auto* boardObject = GameObject::Create("battleBoard", canvas);
    auto* board = boardObject->AddComponent<engine::BoardView>("turn 1\n a @ Knight HP 20/20");
    // Drawn after the board, yet listed before it: boards come after every element.
    GameObject::Create("HandleLeave", canvas)->AddComponent<engine::Button>();
    std::ostringstream out;
    engine::frontend::ScreenPrinter printer(te.engine(), out);

    EXPECT_EQ(Next(printer, out),
              "== Battle\n"
              "button HandleLeave \"\"\n"
              "board battleBoard\n"
              "turn 1\n"
              " a @ Knight HP 20/20\n");
    EXPECT_EQ(Next(printer, out), "");
    // Being a text, what it shows is found, a single line of it too.
    EXPECT_TRUE(engine::UiDriver(te.engine()).AnyShownTextContains("Knight HP 20/20"));

    // Only digits change, twice within a second: a board is no countdown, each change is news.
    for (const char* hp : {"turn 1\n a @ Knight HP 19/20", "turn 1\n a @ Knight HP 18/20"}) {
        te.RunFor(0.1f);
        board->SetText(hp);
        EXPECT_EQ(Next(printer, out),
                  std::string("== Battle\nbutton HandleLeave \"\"\nboard battleBoard\n") + hp + "\n");
    }

    // An inactive board prints nothing, and its going is a change of the screen.
    boardObject->SetActive(false);
    EXPECT_EQ(Next(printer, out), "== Battle\nbutton HandleLeave \"\"\n");
    board->SetText("turn 2");
    EXPECT_EQ(Next(printer, out), "");
    EXPECT_FALSE(engine::UiDriver(te.engine()).AnyShownTextContains("turn"));
    // A board under a blocker is not seen either.
    boardObject->SetActive(true);
    GameObject::Create("loader")->AddComponent<engine::InputBlocker>();
    EXPECT_EQ(Next(printer, out), "== Battle\noverlay loader \"\"\n");
}

}  // namespace
