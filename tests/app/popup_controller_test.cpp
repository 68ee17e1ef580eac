/*
 * Drives the popup hub as a player would, by opening its dialogs, tapping and dragging their
 * controls and checking what is shown, played and called back. Tests get a hub from the prefab and
 * step the engine once so that it starts. One confirm dialog serves both plain questions and
 * amount picking, so several tests check what one use leaves behind for the next. Others cover
 * which popup lies on top, which operations make a sound, and which hub becomes the registered
 * instance.
 */
#include "ui/popup_controller.h"

#include "app/popup_controller_prefab.h"
#include "battle/popup_spell_type.h"
#include "economy/popup_reward.h"
#include "economy/popup_select_item_selected_item.h"
#include "model/player_item.h"
#include "ui/ui_inventory_button_type.h"
#include "engine/platform/data_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "social/popup_chat.h"
#include "tests/support/player_fixture.h"
#include "tests/support/shell_fixture.h"
#include "ui/popup_confirm_widget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::PopupController;
using shell_test::ShellTest;

class PopupHubTest : public ShellTest {
protected:
    // Creates the hub without stepping the engine, so it has not started yet. The registration
    // test depends on seeing that moment.
    PopupController* AddHub(engine::GameObject* parent = nullptr) {
        return engine::Instantiate(game::PopupControllerPrefab, parent)->GetComponent<PopupController>();
    }
    // The step lets the hub start, which most tests need before they use it.
    PopupController* StartedHub() {
        auto* hub = AddHub();
        te.Step();
        return hub;
    }
};

TEST_F(PopupHubTest, ConfirmShowsTheTranslatedQuestionAloneAndRunsTheCallbackOnceOnConfirm) {
    AddTranslationManager("pl");
    auto* hub = StartedHub();
    int confirmed = 0;
    // The counter is captured by reference, so the test sees how often the callback ran, not just
    // that it ran.
    hub->Confirm("Are you sure?", [&] { ++confirmed; });
    EXPECT_TRUE(ui.IsShown("confirmWidget"));
    EXPECT_EQ(ui.Text("confirmText"), "Czy na pewno?");
    // The dialog also holds the amount slider and the gold badge, and a plain question must show
    // neither.
    EXPECT_FALSE(ui.IsShown("amountSliderWrapper"));
    EXPECT_FALSE(ui.IsShown("goldBadge"));

    ASSERT_TRUE(ui.Tap("HandleConfirm"));
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(ui.IsShown("confirmWidget"));
}

// A question composed from translated pieces is shown as it is: looked up again, a development
// build would list it as missing.
TEST_F(PopupHubTest, AComposedQuestionIsShownAsItIsAndListedNowhere) {
    AddTranslationManager("pl");
    // Missing translations are listed in development builds, so without this the check for an
    // absent file would prove nothing.
    shell.dev = true;
    auto* hub = StartedHub();
    int confirmed = 0;
    // The TranslatedText type tells the hub that the lookup is already done. A plain string would
    // be looked up as a whole, and the composed sentence has no entry.
    hub->Confirm(game::TranslatedText{game::TranslationManager::Translate("Are you sure?") + " Ember"}, [&] { ++confirmed; });
    EXPECT_EQ(ui.Text("confirmText"), "Czy na pewno? Ember");
    EXPECT_FALSE(engine::DataFolder::Current().ReadText(game::TranslationManager::MissingTranslationsFile));
    ASSERT_TRUE(ui.Tap("HandleConfirm"));
    EXPECT_EQ(confirmed, 1);
}

TEST_F(PopupHubTest, CancellingRunsNoCallbackAndTheNextOpenReplacesIt) {
    auto* hub = StartedHub();
    std::vector<std::string> ran;
    hub->Confirm("First?", [&] { ran.push_back("first"); });
    // The path names the dialog as well, because other popups have an OverrideClose of their own.
    ASSERT_TRUE(ui.Tap("confirmWidget/OverrideClose"));
    EXPECT_FALSE(ui.IsShown("confirmWidget"));
    hub->Confirm("Second?", [&] { ran.push_back("second"); });
    hub->Confirm("Third?", [&] { ran.push_back("third"); });  // replaces the open dialog's
    ASSERT_TRUE(ui.Tap("HandleConfirm"));
    // A single entry shows that cancelling dropped the first callback and that reopening replaced
    // the second instead of queueing it.
    EXPECT_EQ(ran, std::vector<std::string>{"third"});
}

TEST_F(PopupHubTest, ACallbackThatOpensTheDialogAgainHasItClosedByTheSameConfirmation) {
    auto* hub = StartedHub();
    int second = 0;
    // The callback runs before the dialog closes. It puts up "Second?", and then the same
    // confirmation closes the dialog, so the new text is set but hidden and the second callback
    // has not run. A caller that wants a follow-up question has to open it after the confirmation
    // is over.
    hub->Confirm("First?", [&] { hub->Confirm("Second?", [&] { ++second; }); });
    ASSERT_TRUE(ui.Tap("HandleConfirm"));
    EXPECT_FALSE(ui.IsShown("confirmWidget"));
    EXPECT_EQ(ui.Text("confirmText"), "Second?");
    EXPECT_EQ(second, 0);
}

TEST_F(PopupHubTest, TheAmountPickersSliderTextAndGoldBadgeFollowTheSlider) {
    AddTranslationManager("pl");
    auto* hub = StartedHub();
    std::vector<int> amounts;
    hub->SelectAmount(
        1, 100, [&](int amount) { amounts.push_back(amount); }, "");
    // The badge takes the price of one piece and shows price times amount: 250g at 1, 3,000g at 12
    // and 25,000g at 100.
    hub->EnableGoldBadge(250);
    EXPECT_EQ(ui.Text("confirmText"), "Select amount:");  // not translated here
    auto* slider = ui.Find("slider")->GetComponent<engine::Slider>();
    EXPECT_EQ(slider->minValue(), 1);
    EXPECT_EQ(slider->maxValue(), 100);
    EXPECT_EQ(slider->value(), 1);
    EXPECT_EQ(ui.Text("sliderText"), "1");
    EXPECT_EQ(ui.Text("goldText"), "250g");

    ASSERT_TRUE(ui.Drag("slider", 12));
    EXPECT_EQ(ui.Text("sliderText"), "12");
    EXPECT_EQ(ui.Text("goldText"), "3,000g");
    // 11.6 becomes 12, so the value is rounded; cutting off the fraction would have given 11.
    ASSERT_TRUE(ui.Drag("slider", 11.6f));  // whole numbers only
    EXPECT_EQ(ui.Text("sliderText"), "12");
    // A drag beyond the end stops at the maximum of 100, and the text and the badge follow the
    // limited value.
    ASSERT_TRUE(ui.Drag("slider", 500));
    EXPECT_EQ(ui.Text("sliderText"), "100");
    EXPECT_EQ(ui.Text("goldText"), "25,000g");

    ASSERT_TRUE(ui.Tap("HandleConfirm"));
    // The callback gets the final amount once, on confirmation; the values passed on the way are
    // not reported.
    EXPECT_EQ(amounts, std::vector<int>{100});
    EXPECT_FALSE(ui.IsShown("confirmWidget"));
}

TEST_F(PopupHubTest, AnAmountPromptIsTheCallersAndAPlainConfirmAfterItHidesSliderAndBadge) {
    auto* hub = StartedHub();
    hub->SelectAmount(
        5, 9, [](int) {}, "How many to sell?");
    EXPECT_EQ(ui.Text("confirmText"), "How many to sell?");
    EXPECT_EQ(ui.Text("sliderText"), "5");
    // Turns the badge on so that the plain question after it has something to hide.
    hub->EnableGoldBadge(10);
    hub->Confirm("Sure?", [] {});
    EXPECT_FALSE(ui.IsShown("amountSliderWrapper"));
    EXPECT_FALSE(ui.IsShown("goldBadge"));
    // The slider moving now (it is hidden) does not bring the badge back.
    ui.Find("slider")->GetComponent<engine::Slider>()->SetValue(7);
    EXPECT_FALSE(ui.IsShown("goldBadge"));
}

TEST_F(PopupHubTest, TheDimBackgroundBlocksWhatIsBeneathButNotTheDialog) {
    engine::GameObject::Create("HandleSell")->AddComponent<engine::Button>();
    auto* hub = StartedHub();
    // Shows that the button can be tapped while no dialog is open, so the failed tap below is due
    // to the dim background.
    ASSERT_TRUE(ui.Tap("HandleSell"));
    hub->Confirm("Sure?", [] {});
    EXPECT_FALSE(ui.Tap("HandleSell"));
    ASSERT_TRUE(ui.Tap("confirmWidget/OverrideClose"));
    // Runs one frame after closing, before the button beneath is tried again.
    te.Step();
    EXPECT_TRUE(ui.Tap("HandleSell"));
}

// The picker is opened from the item popup's embed slot, and its slots open the item popup
// again: whichever was asked for last covers the other and can be tapped.
TEST_F(PopupHubTest, TheItemPopupAndTheBagPickerEachOpenAboveTheOther) {
    auto* hub = StartedHub();
    auto item = std::make_shared<game::PlayerItem>();
    item->SetGameItem(game::testing::MakeItem(7000, "Pebble", 10));
    item->qty = 1;

    hub->ShowInventoryItemPopup(item, game::UiInventoryButtonType::Inventory);
    // Opened second, so the picker has to lie above the item popup, whose close button can then no
    // longer be reached.
    hub->ShowSelectItemPopup([](game::PopupSelectItemSelectedItem) {}, true);
    EXPECT_FALSE(ui.Tap("inventoryItemPopupWidget/OverrideClose")) << "the picker covers the item popup";

    int picked = 0;
    // Opens the picker again with a counting callback, then puts the item popup over it in its
    // SelectItem form, the one whose select button is tapped next.
    hub->ShowSelectItemPopup([&](game::PopupSelectItemSelectedItem) { ++picked; }, true);
    hub->ShowInventoryItemPopup(item, game::UiInventoryButtonType::SelectItem);
    ASSERT_TRUE(ui.Tap("selectItemButton")) << "the picker's dim must not cover the item popup";
    te.Step();
    // The tap in the item popup ends in the callback given to the picker, so the two popups work
    // together while one covers the other.
    EXPECT_EQ(picked, 1);

    // The confirm dialog still covers both.
    hub->ShowInventoryItemPopup(item, game::UiInventoryButtonType::Inventory);
    hub->Confirm("Sure?", [] {});
    EXPECT_FALSE(ui.Tap("inventoryItemPopupWidget/OverrideClose"));
    EXPECT_TRUE(ui.Tap("confirmWidget/OverrideClose"));
}

TEST_F(PopupHubTest, OnlySomeOperationsPlayThePopupSound) {
    AddSoundManager();
    auto* hub = StartedHub();
    struct Case {
        const char* name;
        std::function<void()> call;
        bool sound;
    };
    // The calls pass null or empty data where they can, since only the sound of opening matters.
    // This also requires that each of these operations accepts such arguments.
    const std::vector<Case> cases = {
        {"Confirm", [&] { hub->Confirm("x", nullptr); }, true},
        {"SelectAmount", [&] { hub->SelectAmount(1, 2, nullptr, ""); }, true},
        {"EnableGoldBadge", [&] { hub->EnableGoldBadge(3); }, false},
        {"ShowInventoryItemPopup",
         [&] { hub->ShowInventoryItemPopup(nullptr, game::UiInventoryButtonType::Inventory); }, true},
        {"ShowSpellPopup", [&] { hub->ShowSpellPopup(nullptr, game::PopupSpellType::Spellbook); }, true},
        {"ShowEncounterPopup", [&] { hub->ShowEncounterPopup(nullptr, nullptr); }, true},
        {"ShowGenericItemsPopup", [&] { hub->ShowGenericItemsPopup({}, nullptr); }, true},
        {"ShowHuntingTaskPopup", [&] { hub->ShowHuntingTaskPopup(); }, false},
        {"ShowPopupReward", [&] { hub->ShowPopupReward({}); }, false},
        {"ShowGuildAssigmentPopup", [&] { hub->ShowGuildAssigmentPopup(game::Guild::Frostveil); }, false},
        {"ShowTutorialPopup", [&] { hub->ShowTutorialPopup(); }, false},
        {"ShowChatPopup", [&] { hub->ShowChatPopup(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list of played clips is cleared before each call, so a sound from an earlier case is
        // not counted for this one.
        engine::Audio::ClearPlayed();
        c.call();
        // The whole list is compared, so a clip played twice fails just as a missing one does.
        EXPECT_EQ(PlayedClips(), c.sound ? std::vector<std::string>{"ui_popup"} : std::vector<std::string>{});
    }
}

TEST_F(PopupHubTest, ClosingAPopupPlaysTheCloseSoundAndKeepsItForTheNextUse) {
    AddSoundManager();
    auto* hub = StartedHub();
    hub->ShowPopupReward({});
    EXPECT_TRUE(hub->IsPopupRewardActive());
    engine::Audio::ClearPlayed();
    hub->PopupReward()->OverrideClose();
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"ui_close"});
    EXPECT_FALSE(hub->IsPopupRewardActive());
    // Half a second of frames gives a delayed removal the time to happen, so finding the popup
    // afterwards shows that closing only hides it.
    te.RunFor(0.5f);
    ASSERT_NE(hub->PopupReward(), nullptr);
    hub->ShowPopupReward({});
    EXPECT_TRUE(hub->IsPopupRewardActive());
}

TEST_F(PopupHubTest, TheHubRegistersAtStartAndOnlyTheFirstLivingOneInitialisesTheChat) {
    auto* first = AddHub();
    // Registration waits for the hub's start, so code that runs earlier must expect a null
    // instance.
    EXPECT_EQ(PopupController::Instance(), nullptr);  // not while the scene wakes
    auto* second = AddHub();
    te.Step();
    // Both hubs start in the same step and the first one keeps the place. The second neither
    // replaces it nor initialises its chat.
    EXPECT_EQ(PopupController::Instance(), first);
    EXPECT_TRUE(first->PopupChat()->isInitialized);
    EXPECT_FALSE(second->PopupChat()->isInitialized);

    // The new scene's hub gets its own name so that it can be told from the two before it.
    te.engine().RegisterScene("Next", [this] { AddHub()->gameObject()->SetName("nextHub"); });
    te.engine().LoadScene("Next");
    te.Step();
    ASSERT_NE(PopupController::Instance(), nullptr);
    // Once the old scene is gone its hub no longer holds the place, so the new one registers and
    // initialises its own chat.
    EXPECT_EQ(PopupController::Instance()->gameObject()->name(), "nextHub");
    EXPECT_TRUE(PopupController::Instance()->PopupChat()->isInitialized);
}

}  // namespace
