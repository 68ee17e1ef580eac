#include "engine/frontend/screen_printer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/testing/test_engine.h"
#include "engine/ui/button.h"
#include "engine/ui/input_blocker.h"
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

    // A text that is no element's label is not part of the screen's signature.
    GameObject::Create("title", canvas)->AddComponent<engine::Text>("Shop");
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
              "toggle autoToggle \"\" off (disabled)\n");

    // New toasts alone are a change; each is printed once.
    engine::ToastFeed::Post("Connected!", engine::ToastType::Normal);
    EXPECT_EQ(Next(printer, out),
              "== Shop\n"
              "toast Normal: Connected!\n"
              "button HandleBuy \"Sold out\"\n"
              "slider amountSlider \"2.5\"\n"
              "toggle autoToggle \"\" off (disabled)\n");

    GameObject::Create("globalLoader")->AddComponent<engine::InputBlocker>();
    EXPECT_EQ(Next(printer, out), "== Shop\n");
}

}  // namespace
