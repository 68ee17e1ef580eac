/*
 * Drives single UI components through the calls that stand for user input or for game code, and
 * checks their state and the events they send. Each test makes its own engine, adds components to
 * game objects, and collects what the listeners or the log subscriber hear in a local list or
 * counter. Setters that notify are set against their silent counterparts, and parent objects are
 * used where a component's behaviour depends on the hierarchy above it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/testing/test_engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace {

using engine::GameObject;
using Type = engine::InputField::ContentType;

// One row of input and its expected result. A limit of 0 means no limit. The stored and shown
// texts differ only for the masked types, Pin and Password.
struct FilterCase {
    Type type;
    int limit;
    std::string input;
    std::string stored;
    std::string shown;
};

// The filter drops characters that don't fit and keeps the rest: an integer keeps a leading minus
// but loses a later one, a decimal keeps its first dot, and Pin loses the minus too. Masking
// counts characters, so "pąss" shows four stars although it takes five bytes in UTF-8.
TEST(InputField, ContentTypeAndLimitFilterWhatIsStoredAndShown) {
    engine::testing::TestEngine te;
    auto* field = GameObject::Create("priceInput")->AddComponent<engine::InputField>();
    const std::vector<FilterCase> cases = {
        {Type::Standard, 0, "Hi there!", "Hi there!", "Hi there!"},
        {Type::Standard, 4, "abcdef", "abcd", "abcd"},
        {Type::Standard, 3, "żółw", "żół", "żół"},  // limit counts characters, not bytes
        {Type::IntegerNumber, 0, "-12a3-4", "-1234", "-1234"},
        {Type::IntegerNumber, 3, "98765", "987", "987"},
        {Type::DecimalNumber, 0, "1.2.3", "1.23", "1.23"},
        {Type::Alphanumeric, 0, "ab c_1ż", "abc1", "abc1"},
        {Type::Pin, 0, "-12x34", "1234", "****"},
        {Type::Password, 0, "pąss", "pąss", "****"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        // One field serves all the rows, so the limit of the previous row is lifted before the
        // type changes, and the row's own limit is in place before its text goes in.
        field->SetCharacterLimit(0);
        field->SetContentType(c.type);
        field->SetCharacterLimit(c.limit);
        field->SetText(c.input);
        EXPECT_EQ(field->text(), c.stored);
        EXPECT_EQ(field->displayText(), c.shown);
        // The label gives the masked text, so reading it doesn't reveal a password.
        EXPECT_EQ(field->Label(), c.shown);
    }
}

// Typing sends the change first and the end of the edit second; both listeners write to one list
// so that this order is checked. SetText with an equal value sends nothing, and
// SetTextWithoutNotify changes the text silently. A field that isn't interactable refuses typing
// and keeps its text.
TEST(InputField, TypingNotifiesChangeThenEndOfEditAndRespectsInteractable) {
    engine::testing::TestEngine te;
    auto* field = GameObject::Create("loginInput")->AddComponent<engine::InputField>();
    std::vector<std::string> events;
    field->onValueChanged.AddListener([&](const std::string& t) { events.push_back("change:" + t); });
    field->onEndEdit.AddListener([&](const std::string& t) { events.push_back("end:" + t); });

    EXPECT_TRUE(field->Type("bob"));
    field->SetText("bob");  // no change, no event
    field->SetTextWithoutNotify("x");
    EXPECT_EQ(events, (std::vector<std::string>{"change:bob", "end:bob"}));

    field->SetInteractable(false);
    EXPECT_FALSE(field->Type("eve"));
    EXPECT_EQ(field->text(), "x");
}

// A click is refused, and its listeners stay silent, when a canvas group above the button, the
// button itself or its inactive object blocks it. Each block is lifted before the next one is
// tried, so every refusal has a single cause.
TEST(Button, ClickRunsListenersOnlyWhenInteractable) {
    engine::testing::TestEngine te;
    auto* panel = GameObject::Create("panel");
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    auto* go = GameObject::Create("HandleContinue", panel);
    auto* button = go->AddComponent<engine::Button>();
    GameObject::Create("label", go)->AddComponent<engine::Text>("Continue");
    int clicks = 0;
    int id = button->onClick.AddListener([&] { ++clicks; });
    // The label comes from the text component on the button's child object.
    EXPECT_EQ(button->Label(), "Continue");

    EXPECT_TRUE(button->Click());
    group->SetInteractable(false);
    EXPECT_FALSE(button->Click());
    group->SetInteractable(true);
    button->SetInteractable(false);
    EXPECT_FALSE(button->Click());
    button->SetInteractable(true);
    go->SetActive(false);
    EXPECT_FALSE(button->Click());
    go->SetActive(true);
    EXPECT_EQ(clicks, 1);

    // AddListener returns the id needed here to remove one listener. The next click then adds only
    // 10 to the 1 already counted, which gives 11.
    button->onClick.RemoveListener(id);
    button->onClick.AddListener([&] { clicks += 10; });
    button->Click();
    EXPECT_EQ(clicks, 11);
    button->onClick.RemoveAllListeners();
    button->Click();
    EXPECT_EQ(clicks, 11);
}

// A listener that throws must not break the code that clicked, so the exception ends up in the log
// with its message.
TEST(Button, ListenerExceptionIsLoggedNotThrown) {
    engine::testing::TestEngine te;
    auto* button = GameObject::Create("b")->AddComponent<engine::Button>();
    std::vector<engine::LogEntry> logs;
    int sub = engine::Log::Subscribe([&](const engine::LogEntry& e) { logs.push_back(e); });
    button->onClick.AddListener([] { throw std::runtime_error("boom"); });
    EXPECT_NO_THROW(button->Click());
    engine::Log::Unsubscribe(sub);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].type, engine::LogType::Exception);
    EXPECT_EQ(logs[0].message, "boom");
}

// The toggle starts on, so setting it on again is no change. The click turns it off and is heard,
// the silent setter turns it back on unheard, and the last call turns it off again, which gives
// two entries of false.
TEST(Toggle, HearsOnlyRealChanges) {
    engine::testing::TestEngine te;
    auto* toggle = GameObject::Create("soundToggle")->AddComponent<engine::Toggle>(true);
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    toggle->SetIsOn(true);
    toggle->Click();
    toggle->SetIsOnWithoutNotify(true);
    toggle->SetIsOn(false);
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));
    EXPECT_FALSE(toggle->isOn());
}

// Alphas multiply up the hierarchy, 0.5 * 0.5 = 0.25, and one group that doesn't block raycasts is
// enough to let them through to nothing below it. Ignoring parents leaves the inner 0.5 alone,
// while disabling the inner group also cancels its ignore flag and brings the outer 0.5 back.
TEST(CanvasGroup, NestedGroupsCombineUnlessIgnoringParents) {
    engine::testing::TestEngine te;
    auto* outer = GameObject::Create("outer");
    auto* inner = GameObject::Create("inner", outer);
    auto* leaf = GameObject::Create("leaf", inner);
    auto* og = outer->AddComponent<engine::CanvasGroup>();
    auto* ig = inner->AddComponent<engine::CanvasGroup>();
    og->SetAlpha(0.5f);
    ig->SetAlpha(0.5f);
    og->SetBlocksRaycasts(false);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(leaf), 0.25f);
    EXPECT_FALSE(engine::CanvasGroup::AllowsRaycasts(leaf));
    ig->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(leaf), 0.5f);
    EXPECT_TRUE(engine::CanvasGroup::AllowsRaycasts(leaf));
    ig->SetEnabled(false);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(leaf), 0.5f);  // outer only
}

// Values out of range are clamped and not refused: 1.5 becomes 1 and -1 becomes 0.
TEST(Image, FillAmountStaysInUnitRange) {
    engine::testing::TestEngine te;
    auto* image = GameObject::Create("icon")->AddComponent<engine::Image>("sword");
    image->SetFillAmount(1.5f);
    EXPECT_EQ(image->fillAmount(), 1);
    image->SetFillAmount(-1);
    EXPECT_EQ(image->fillAmount(), 0);
    EXPECT_EQ(image->sprite(), "sword");
}

}  // namespace
