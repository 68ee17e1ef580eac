#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/frontend/ui_driver.h"
#include "engine/testing/test_engine.h"
#include "engine/ui/button.h"
#include "engine/ui/input_blocker.h"

namespace {

using engine::GameObject;

// An overlay kept across scene loads (created before the scene it must cover) still covers
// the buttons of the scene loaded after it.
TEST(KeptOverlayTest, OverlayKeptAcrossLoadsCoversTheNextScene) {
    engine::testing::TestEngine test;
    auto* overlay = GameObject::Create("battleSceneLoader");
    overlay->AddComponent<engine::InputBlocker>();
    engine::DontDestroyOnLoad(overlay);
    test.engine().RegisterScene("Next", [] { GameObject::Create("HandlePlay")->AddComponent<engine::Button>(); });
    test.engine().LoadScene("Next");
    test.Step();

    engine::UiDriver ui(test.engine());
    EXPECT_FALSE(ui.Tap("HandlePlay").ok);
    overlay->SetActive(false);
    EXPECT_TRUE(ui.Tap("HandlePlay").ok);
}

}  // namespace
