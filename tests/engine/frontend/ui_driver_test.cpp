/*
 * Drives small scenes through UiDriver and checks which actions it lets through, which it refuses
 * and with what reason. Objects are created in drawing order: a later sibling or a later root lies
 * above an earlier one, so the order of the Create calls decides what an InputBlocker covers.
 * Click counters and component values show whether an action really reached its target. Later
 * tests read the scene back as texts, alpha, element lists and dumps, and the last one sends
 * touches to world points through the main camera. A TestEngine has to exist before the scene is
 * built.
 */
#include "engine/frontend/ui_driver.h"
#include "engine/input/screen.h"

#include "engine/testing/test_engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_blocker.h"
#include "engine/ui/input_field.h"
#include "engine/ui/popup_base.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/engine/frontend/frontend_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::UiDriver;

// A button with a label child that counts its clicks.
engine::Button* MakeButton(const std::string& name, GameObject* parent, int* clicks, const std::string& label = "") {
    auto* o = GameObject::Create(name, parent);
    auto* b = o->AddComponent<engine::Button>();
    if (!label.empty()) GameObject::Create("label", o)->AddComponent<engine::Text>(label);
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
}

// A full-screen pane as the game's notifications show one: it blocks what lies beneath and
// carries its own button.
GameObject* MakePane(const std::string& name, GameObject* parent, int* paneClicks) {
    auto* pane = GameObject::Create(name, parent);
    pane->AddComponent<engine::InputBlocker>();
    // The button is a child of the blocking object and so drawn above it; the pane does not cover
    // its own button.
    MakeButton("HandleRetry", pane, paneClicks);
    return pane;
}

// One scene for the tap test: build adds an overlay around a button that already exists, and the
// last two fields say what a tap on that button must do.
struct BlockCase {
    const char* what;
    // Builds the scene around canvas/HandleBelow (already created); returns nothing.
    std::function<void(GameObject* canvas, int* paneClicks)> build;
    bool belowTaps;
    const char* blockerInReason;  // when refused, the reason names this overlay
};

TEST(UiDriver, TapIsRefusedOnlyUnderAnActiveOverlayDrawnAboveTheButton) {
    const std::vector<BlockCase> cases = {
        {"pane after the button", [](GameObject* c, int* pc) { MakePane("internetConnectionPane", c, pc); }, false,
         "canvas/internetConnectionPane"},
        {"inactive pane", [](GameObject* c, int* pc) { MakePane("internetConnectionPane", c, pc)->SetActive(false); },
         true, ""},
        {"disabled marker",
         [](GameObject* c, int* pc) {
             MakePane("internetConnectionPane", c, pc)->GetComponent<engine::InputBlocker>()->SetEnabled(false);
         },
         true, ""},
        {"pane before the button (drawn beneath it)",
         [](GameObject* c, int* pc) { MakePane("internetConnectionPane", c, pc)->SetAsFirstSibling(); }, true, ""},
        {"loader in a later root",
         [](GameObject*, int*) { GameObject::Create("globalLoader")->AddComponent<engine::InputBlocker>(); }, false,
         "globalLoader"},
        {"dim background of a popup",
         [](GameObject* c, int* pc) {
             auto* popup = GameObject::Create("popupConfirm", c);
             GameObject::Create("dimBackground", popup)->AddComponent<engine::InputBlocker>();
             MakeButton("HandleConfirm", GameObject::Create("content", popup), pc);
         },
         false, "canvas/popupConfirm/dimBackground"},
        {"a root popup of the UI kit, open",
         [](GameObject*, int* pc) {
             // Opening a popup that is itself a root puts the dim background inside it, hence the
             // path popupReward/dimBackground; below a canvas it becomes a sibling of the popup
             // instead.
             auto* popup = GameObject::Create("popupReward");
             MakeButton("HandleTake", popup, pc);
             popup->AddComponent<engine::PopupBase>()->Open();
         },
         false, "popupReward/dimBackground"},
        {"a popup of the UI kit, closed again",
         [](GameObject* c, int* pc) {
             auto* popup = GameObject::Create("popupReward", c);
             MakeButton("HandleTake", popup, pc);
             auto* base = popup->AddComponent<engine::PopupBase>();
             base->Open();
             base->CloseWithoutDestroy();
         },
         true, ""},
        {"overlay whose canvas group lets touches through",
         [](GameObject* c, int* pc) {
             // The group sits on the same object as the blocker, which stays enabled and shown;
             // the raycast flag alone lets the tap through.
             MakePane("fadingPane", c, pc)->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
         },
         true, ""},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        // The engine is made anew for each case, and HandleBelow is created before build runs, so
        // an overlay added under canvas is drawn above the button unless it moves itself to the
        // front of the sibling list.
        engine::testing::TestEngine te;
        auto* canvas = GameObject::Create("canvas");
        int below = 0, pane = 0;
        MakeButton("HandleBelow", canvas, &below);
        tc.build(canvas, &pane);
        UiDriver driver;

        auto r = driver.Tap("HandleBelow");
        EXPECT_EQ(static_cast<bool>(r), tc.belowTaps) << r.reason;
        // The counter catches a tap that reports a refusal but clicks anyway, or reports success
        // without clicking.
        EXPECT_EQ(below, tc.belowTaps ? 1 : 0);
        if (!tc.belowTaps) {
            EXPECT_NE(r.reason.find(tc.blockerInReason), std::string::npos) << r.reason;
        }
    }
}

// Open places the dim background under canvas between HandleBelow and the popup: the reason names
// canvas/dimBackground, and the popup's own button still takes the tap.
TEST(UiDriver, APopupIsUsableAboveItsDimBackground) {
    engine::testing::TestEngine te;
    auto* canvas = GameObject::Create("canvas");
    int below = 0, take = 0;
    MakeButton("HandleBelow", canvas, &below);
    auto* popup = GameObject::Create("popupReward", canvas);
    MakeButton("HandleTake", popup, &take);
    popup->AddComponent<engine::PopupBase>()->Open();
    UiDriver driver;

    EXPECT_EQ(driver.Tap("HandleBelow").reason, "HandleBelow lies under the blocking overlay canvas/dimBackground");
    EXPECT_TRUE(driver.Tap("HandleTake"));
    EXPECT_EQ(take, 1);
    EXPECT_EQ(below, 0);
}

// From bottom to top the siblings are HandleBelow, the pane with HandleRetry, the popup with its
// dim background and HandleConfirm, then HandleOnTop. A shown blocker covers what comes before it
// in that order, so the pane covers HandleBelow and the popup covers HandleRetry too.
TEST(UiDriver, TheOverlaysOwnButtonsAndThoseDrawnAboveItStayUsable) {
    engine::testing::TestEngine te;
    auto* canvas = GameObject::Create("canvas");
    int below = 0, retry = 0, confirm = 0, later = 0;
    MakeButton("HandleBelow", canvas, &below);
    MakePane("internetConnectionPane", canvas, &retry);
    auto* popup = GameObject::Create("popupConfirm", canvas);
    GameObject::Create("dimBackground", popup)->AddComponent<engine::InputBlocker>();
    MakeButton("HandleConfirm", GameObject::Create("content", popup), &confirm);
    MakeButton("HandleOnTop", canvas, &later);
    UiDriver driver;

    // The popup's dim background lies over the pane, so the pane's own button is covered now.
    EXPECT_FALSE(driver.Tap("HandleRetry"));
    EXPECT_TRUE(driver.Tap("HandleConfirm"));
    EXPECT_TRUE(driver.Tap("HandleOnTop"));
    // Hiding the popup hides its dim background with it. The pane is then the topmost blocker,
    // which frees HandleRetry but still covers HandleBelow.
    popup->SetActive(false);
    EXPECT_TRUE(driver.Tap("HandleRetry"));
    EXPECT_FALSE(driver.Tap("HandleBelow"));
    EXPECT_EQ(retry, 1);
    EXPECT_EQ(confirm, 1);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(below, 0);
}

// One way to make a shown, clickable button unusable, with the exact reason Tap has to give for
// it.
struct RefusalCase {
    const char* what;
    std::function<void(GameObject* target)> spoil;
    const char* reason;
};

TEST(UiDriver, TapSaysWhyItRefused) {
    const std::vector<RefusalCase> cases = {
        {"switched off", [](GameObject* t) { t->SetActive(false); }, "HandleGo is not shown"},
        {"parent switched off", [](GameObject* t) { t->parent()->SetActive(false); }, "HandleGo is not shown"},
        {"not interactable", [](GameObject* t) { t->GetComponent<engine::Button>()->SetInteractable(false); },
         "HandleGo is not interactable"},
        {"inert canvas group",
         [](GameObject* t) { t->parent()->AddComponent<engine::CanvasGroup>()->SetInteractable(false); },
         "HandleGo is not interactable"},
        {"button removed", [](GameObject* t) { t->GetComponent<engine::Button>()->SetEnabled(false); },
         "HandleGo is not interactable"},
        {"destroyed", [](GameObject* t) { engine::Destroy(t); }, "no object HandleGo"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        engine::testing::TestEngine te;
        int clicks = 0;
        // The button hangs below a panel because two of the cases spoil the parent rather than the
        // button itself.
        auto* b = MakeButton("HandleGo", GameObject::Create("panel"), &clicks);
        tc.spoil(b->gameObject());
        te.Step();
        auto r = UiDriver().Tap("HandleGo");
        EXPECT_FALSE(r);
        EXPECT_EQ(r.reason, tc.reason);
        EXPECT_FALSE(r.lasting) << "the screen may yet move on";
        EXPECT_EQ(clicks, 0);
    }
    engine::testing::TestEngine te;
    GameObject::Create("title")->AddComponent<engine::Text>("Hello");
    // The object is found and shown but has the wrong components, so trying again cannot help. A
    // missing name is not lasting, as such an object may still be created.
    auto onText = UiDriver().Tap("title");
    EXPECT_EQ(onText.reason, "title is neither a button nor a toggle");
    EXPECT_TRUE(onText.lasting) << "no wait turns a text into a button";
    auto missing = UiDriver().Tap("nothing");
    EXPECT_EQ(missing.reason, "no object nothing");
    EXPECT_FALSE(missing.lasting);
}

// Three buttons share one name, the middle one under an inactive row. An index counts from 1 over
// the shown matches only, so 2 means rowB, and 3 is refused though FindAll reports three objects.
TEST(UiDriver, IndexAndPathPickAmongObjectsOfTheSameName) {
    engine::testing::TestEngine te;
    auto* list = GameObject::Create("list");
    int a = 0, hidden = 0, b = 0;
    MakeButton("HandleSelect", GameObject::Create("rowA", list), &a);
    MakeButton("HandleSelect", GameObject::Create("rowHidden", list, false), &hidden);
    MakeButton("HandleSelect", GameObject::Create("rowB", list), &b);
    UiDriver driver;

    EXPECT_EQ(driver.FindAll("HandleSelect").size(), 3u);
    EXPECT_TRUE(driver.Tap("HandleSelect", 2));  // the second shown one
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(driver.Tap("HandleSelect", 3));
    EXPECT_TRUE(driver.Tap("rowA/HandleSelect"));
    EXPECT_TRUE(driver.Tap("list/rowB/HandleSelect"));
    // Find also returns hidden objects, which fits the reason checked next: the button exists and
    // is merely not shown.
    EXPECT_EQ(driver.Find("rowHidden/HandleSelect")->parent()->name(), "rowHidden");
    EXPECT_EQ(driver.Tap("rowHidden/HandleSelect").reason, "rowHidden/HandleSelect is not shown");
    EXPECT_EQ(driver.FindShown("B/HandleSelect"), nullptr);  // path parts are whole names
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(hidden, 0);
}

TEST(UiDriver, TypeDragAndToggleActAsAPlayerWould) {
    engine::testing::TestEngine te;
    auto* canvas = GameObject::Create("canvas");
    auto* login = GameObject::Create("loginInput", canvas)->AddComponent<engine::InputField>();
    std::string ended;
    login->onEndEdit.AddListener([&](const std::string& t) { ended = t; });
    auto* amount = GameObject::Create("amountSlider", canvas)->AddComponent<engine::Slider>();
    // With a maximum of 10 and whole numbers on, the drag to 7.4 below ends at 7.
    amount->SetMaxValue(10);
    amount->SetWholeNumbers(true);
    auto* remember = GameObject::Create("rememberToggle", canvas)->AddComponent<engine::Toggle>();
    UiDriver driver;

    EXPECT_TRUE(driver.Type("loginInput", "bob"));
    // Type also ends the edit: the onEndEdit listener has run with the full text by the time the
    // call returns.
    EXPECT_EQ(ended, "bob");
    EXPECT_EQ(driver.Text("loginInput"), "bob");
    EXPECT_TRUE(driver.Drag("amountSlider", 7.4f));
    EXPECT_EQ(amount->value(), 7);
    EXPECT_TRUE(driver.Tap("rememberToggle"));
    EXPECT_TRUE(remember->isOn());

    // A read-only field may be opened again, so this refusal is not lasting, while typing into a
    // slider can never work and its refusal is.
    login->SetReadOnly(true);
    auto readOnly = driver.Type("loginInput", "eve");
    EXPECT_EQ(readOnly.reason, "loginInput is not interactable or read-only");
    EXPECT_FALSE(readOnly.lasting);
    auto notAField = driver.Type("amountSlider", "x");
    EXPECT_EQ(notAField.reason, "amountSlider is not an input field");
    EXPECT_TRUE(notAField.lasting);
    // The loader is a root created after canvas, so it covers the whole canvas. Drag and Tap are
    // refused, and the last two checks prove that neither control changed.
    GameObject::Create("globalLoader")->AddComponent<engine::InputBlocker>();
    EXPECT_FALSE(driver.Drag("amountSlider", 1));
    EXPECT_FALSE(driver.Tap("rememberToggle"));
    EXPECT_EQ(amount->value(), 7);
    EXPECT_TRUE(remember->isOn());
}

TEST(UiDriver, ReadsTextsVisibilityAndAlpha) {
    engine::testing::TestEngine te;
    auto* panel = GameObject::Create("panel");
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.5f);
    int clicks = 0;
    MakeButton("HandleBuy", panel, &clicks, "Buy");
    auto* icon = GameObject::Create("icon", panel)->AddComponent<engine::Image>("coin");
    icon->SetColor({1, 1, 1, 0.5f});
    GameObject::Create("goldLabel", GameObject::Create("hiddenBox", nullptr, false))->AddComponent<engine::Text>("100");
    UiDriver driver;

    EXPECT_EQ(driver.Text("HandleBuy"), "Buy");  // a button's label
    EXPECT_EQ(driver.Text("goldLabel"), "100");  // readable while hidden
    EXPECT_FALSE(driver.IsShown("goldLabel"));
    EXPECT_TRUE(driver.IsShown("icon"));
    // The icon's own alpha is multiplied by that of the group above it: 0.5 * 0.5 = 0.25. The
    // button has only the group's 0.5, and an object under an inactive parent counts as 0.
    EXPECT_FLOAT_EQ(driver.Alpha("icon"), 0.25f);
    EXPECT_FLOAT_EQ(driver.Alpha("HandleBuy"), 0.5f);
    EXPECT_EQ(driver.Alpha("goldLabel"), 0);
    EXPECT_TRUE(driver.AnyShownTextContains("Bu"));
    EXPECT_FALSE(driver.AnyShownTextContains("100"));
}

// HandleCovered comes before the blocker and is left out; what follows dim lies above it. The
// switched-off button takes no number, so "Second" becomes HandleSelect[2] and not [3], and it is
// listed although it is not interactable.
TEST(UiDriver, ShownElementsLeaveOutWhatIsHiddenOrCoveredAndNumberRepeatedNames) {
    engine::testing::TestEngine te;
    auto* canvas = GameObject::Create("canvas");
    int n = 0;
    MakeButton("HandleCovered", canvas, &n, "Covered");
    GameObject::Create("dim", canvas)->AddComponent<engine::InputBlocker>();
    MakeButton("HandleSelect", canvas, &n, "First");
    MakeButton("HandleSelect", canvas, &n, "Off")->gameObject()->SetActive(false);
    MakeButton("HandleSelect", canvas, &n, "Second")->SetInteractable(false);
    auto* pass = GameObject::Create("passwordInput", canvas)->AddComponent<engine::InputField>();
    pass->SetContentType(engine::InputField::ContentType::Password);
    // A password is listed masked, one star per character: six letters give six stars.
    pass->SetText("secret");
    GameObject::Create("musicToggle", canvas)->AddComponent<engine::Toggle>(true);

    std::vector<std::string> got;
    for (const auto& e : UiDriver().ShownElements())
        got.push_back(e.name + "=" + e.label + (e.interactable ? "" : "!") + (e.on ? "+" : ""));
    // The blocking overlay on top is listed too (here without a message).
    EXPECT_EQ(got, (std::vector<std::string>{"dim=", "HandleSelect=First", "HandleSelect[2]=Second!",
                                             "passwordInput=******", "musicToggle=+"}));
}

TEST(UiDriver, DumpShowsNamesActiveFlagsAndTexts) {
    engine::testing::TestEngine te;
    auto* canvas = GameObject::Create("canvas");
    int n = 0;
    MakeButton("HandleLogin", canvas, &n, "Log in");
    GameObject::Create("loader", canvas, false)->AddComponent<engine::InputBlocker>();
    auto* hidden = GameObject::Create("panel", canvas, false);
    GameObject::Create("title", hidden)->AddComponent<engine::Text>("Shop");
    // Two spaces of indent stand for one level of depth, and component types follow the bar, with
    // a text's content quoted. Only an object that is itself switched off is marked: title under
    // the inactive panel carries no mark.
    EXPECT_EQ(UiDriver().Dump(),
              "canvas\n"
              "  HandleLogin | Button\n"
              "    label | Text \"Log in\"\n"
              "  loader (inactive) | InputBlocker\n"
              "  panel (inactive)\n"
              "    title | Text \"Shop\"\n");
    // With true, an inactive object is dropped together with its children, so the panel takes its
    // title along.
    EXPECT_EQ(UiDriver().Dump(true),
              "canvas\n"
              "  HandleLogin | Button\n"
              "    label | Text \"Log in\"\n");
}

TEST(UiDriver, TapWorldTouchesTheWorldPointThroughTheMovedMainCamera) {
    engine::testing::TestEngine te;
    // The resolution is static state that outlives this test, so the last line sets 1080 by 1920
    // for whatever runs next.
    engine::Screen::SetResolution(1000, 2000);
    auto* recorder = GameObject::Create("recorder")->AddComponent<frontend_test::WorldTouchRecorder>();
    engine::UiDriver driver;
    auto refused = driver.TapWorld(4, 7);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.reason, "there is no main camera");

    auto* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 6;
    // The camera stands away from the origin, so a conversion that ignored its position would
    // miss: (4, 7) lies 1.5 to the right of its centre and 2 below.
    cameraObject->transform().SetPosition({2.5f, 9, -10});
    // A button elsewhere on the screen is not under a world touch.
    GameObject::Create("HandleMenu")->AddComponent<engine::Button>();
    for (auto [x, y] : std::vector<std::pair<float, float>>{{4, 7}, {-0.5f, 12.25f}}) {
        ASSERT_TRUE(driver.TapWorld(x, y));
        // The first step delivers the press, which the recorder notes as a world point; the second
        // delivers the release, which adds no point, so two taps leave two entries.
        te.Step();
        ASSERT_FALSE(recorder->worldPoints.empty());
        EXPECT_NEAR(recorder->worldPoints.back().x, x, 1e-3);
        EXPECT_NEAR(recorder->worldPoints.back().y, y, 1e-3);
        te.Step();  // the release
    }
    EXPECT_EQ(recorder->worldPoints.size(), 2u);
    EXPECT_EQ(recorder->overUi, 0);

    // A shown blocker over the screen takes the touch; a hidden one does not.
    auto* pane = GameObject::Create("maintenancePane");
    pane->AddComponent<engine::InputBlocker>();
    refused = driver.TapWorld(4, 7);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.reason, "the blocking overlay maintenancePane lies over the screen");
    EXPECT_FALSE(refused.lasting);
    pane->SetActive(false);
    EXPECT_TRUE(driver.TapWorld(4, 7));
    engine::Screen::SetResolution(1080, 1920);
}

}  // namespace
